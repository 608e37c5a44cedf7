#include "girderdesk/commands/FilePaths.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace Girderdesk
