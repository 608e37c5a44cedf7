#include "girderdesk/commands/FilePaths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace Girderdesk {

namespace {

// The folders made and not yet removed, by their file system names, oldest
// first, for the process's exit.
std::vector<std::string>& left()
{
    static std::vector<std::string> folders;
    return folders;
}

// At exit(), before the list itself goes (made first): the folders removed,
// newest first, as far as they are empty.
void removeLeft()
{
    for (auto folder = left().crbegin(); folder != left().crend(); ++folder)
        ::rmdir(folder->c_str());
    left().clear();
}

void leave(const QString& folder)
{
    std::vector<std::string>& folders = left();
    static const bool atExit = std::atexit(removeLeft) == 0;
    (void)atExit;
    folders.push_back(QFile::encodeName(folder).toStdString());
}

// A folder its command has removed, or kept for the file it holds.
void taken(const QString& folder)
{
    const std::string name = QFile::encodeName(folder).toStdString();
    std::vector<std::string>& folders = left();
    for (auto f = folders.end(); f != folders.begin();)
        if (*--f == name) {
            folders.erase(f);
            return;
        }
}

} // namespace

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

MadeFolders::~MadeFolders()
{
    for (auto folder = made.crbegin(); folder != made.crend(); ++folder) {
        QDir().rmdir(*folder);
        taken(*folder);
    }
}

bool MadeFolders::make(const QString& folder, std::error_code* cause)
{
    QStringList missing;
    for (QString f = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(f);
         f = QFileInfo(f).absolutePath()) {
        missing.prepend(f);
        if (QFileInfo(f).absolutePath() == f)
            break;
    }
    for (const QString& f : missing) {
        if (::mkdir(QFile::encodeName(f).constData(), 0777) != 0) {
            if (cause)
                *cause = std::error_code(errno, std::generic_category());
            return false;
        }
        made << f;
        leave(f);
    }
    return QFileInfo(folder).isDir();
}

} // namespace Girderdesk
