#pragma once

#include <QString>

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

} // namespace Girderdesk
