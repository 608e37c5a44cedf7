#include "girderdesk/commands/FilePaths.h"

#include <climits>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace Girderdesk {

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString existingFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString above = QFileInfo(path).absolutePath();
        if (above == path)
            return QDir::currentPath();
        path = above;
    }
    return path;
}

QString fileNameFrom(const QString& text)
{
    QString name = text;
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name;
}

QString fittingFileName(const QString& folder, const QString& stem, const QString& suffix)
{
    long most = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (most <= 0)
        most = NAME_MAX;
    const QString tail = QLatin1Char('.') + suffix;
    const auto fits = [&](int length) { return QFile::encodeName(stem.left(length) + tail).size() <= most; };
    if (fits(stem.size()))
        return stem + tail;
    // The name grows with every character: the first that does not fit ends it.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stem);
    int keep = 0;
    for (int at = characters.toNextBoundary(); at > 0 && fits(at); at = characters.toNextBoundary())
        keep = at;
    return stem.left(keep) + tail;
}

} // namespace Girderdesk
