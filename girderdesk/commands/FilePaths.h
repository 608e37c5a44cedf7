#pragma once

#include <system_error>

#include <QString>
#include <QStringList>

// Paths as the commands propose and take them.
namespace Girderdesk {

// The path with ".suffix" added when its file name has no suffix.
QString withDefaultSuffix(const QString& path, const QString& suffix);

// The folder as an absolute path, or where it no longer exists the nearest
// folder above it that does: a file dialog shown a folder that is missing
// opens elsewhere and takes the path for a name.
QString existingFolder(const QString& folder);

// A file name made of a text (a project name): each character a file name
// cannot hold ('/', '\', ':', '*', '?', '"', '<', '>', '|', a control
// character) becomes '_'.
QString fileNameFrom(const QString& text);

// stem + "." + suffix, the stem cut where it must be, at a character as the
// user sees one, so that the name takes no more bytes, as the file system is
// given them, than a name in folder may hold.
QString fittingFileName(const QString& folder, const QString& stem, const QString& suffix);

// The folders a command makes on its way to its file, removed again when it
// ends as far as they are still empty: those that hold the file stay. Also
// where the process ends by exit() before the command does (Qt ends it so
// when its display's connection breaks): the folders made and not yet
// removed are then removed as far as they are empty.
class MadeFolders {
public:
    MadeFolders() = default;
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;
    ~MadeFolders();

    // Makes the folder and the missing ones above it; false where one of them
    // cannot be made, with the system's cause where it refused (none where a
    // file stands in the way).
    bool make(const QString& folder, std::error_code* cause = nullptr);

private:
    QStringList made;
};

} // namespace Girderdesk
