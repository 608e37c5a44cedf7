#pragma once

#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/Export.h"

namespace Spanwork {

// Raises std::domain_error naming the key path (for example
// "beams[2].nodes[5].beginDist") of the first NaN or infinity in the
// document: the JSON library would write it as null, which no reader accepts.
SPANCORE_API void checkFinite(const nlohmann::json& document);

// The text of a document as the system writes it: indent 4, non-ASCII raw,
// CR LF line ends and one final CR LF. Raises std::domain_error for a number
// that is not finite (checkFinite) and the library's type error 316 for a
// text that is not valid UTF-8, its text followed by " at " and the path of
// the first such text (for a key, of its object).
SPANCORE_API std::string jsonFileText(const nlohmann::json& document);

// Raised when the new file is in place but the folder that names it could
// not be synced: the file is written, yet a crash may still bring back the
// previous one. The code is the errno of the failed sync.
class SPANCORE_API FileNotDurable : public std::system_error {
public:
    using std::system_error::system_error;
};

// Raised, with EINVAL, when the path names a FIFO, a device, a socket or
// anything else that is neither a regular file nor a folder (EISDIR).
class SPANCORE_API NotRegularFile : public std::system_error {
public:
    using std::system_error::system_error;
};

// Raised when the folder cannot take the new file (it may not be written,
// is read-only or full), also where the file itself could be written: the
// folder is the cause. folder() names it as the file system does (for a
// link, the folder of the file the link leads to); the code is the errno of
// the refusal.
class SPANCORE_API FolderRefused : public std::system_error {
public:
    FolderRefused(int error, const std::string& folder, const std::string& what)
        : std::system_error(error, std::generic_category(), what), folder_(folder)
    {
    }
    const std::string& folder() const noexcept { return folder_; }

private:
    std::string folder_;
};

// Writes a document to a file in the form jsonFileText gives. The text is
// serialised straight into a new file in the target's folder, made unnamed
// (O_TMPFILE), so that a process killed while saving leaves nothing behind.
// Once complete and synced, it takes a new name at once, or replaces the file
// there: it is named beside it (the target's name, cut to what a name may
// hold, a number and ".tmp") and renamed over it, and the folder is synced
// (a folder that cannot be opened for that is left as it is). Only a kill in
// the instant between that naming and the rename leaves the complete new
// file under its temporary name. Where the file system has no unnamed files
// (or /proc is missing), the new file is made under the temporary name from
// the start, and a process killed while saving leaves it, possibly cut off,
// beside the old file; the old file is whole either way. A failure on the
// way, a number that is not finite (std::domain_error, as checkFinite) or a
// text that is not valid UTF-8 included, removes the new file, so the
// previous file is never damaged. Every open, write or rename failure raises
// std::system_error naming the path; a folder that cannot take the new file
// raises FolderRefused naming the folder and the path; a fault of the
// document is raised before any such failure. A folder sync that fails after
// the rename raises FileNotDurable (a std::system_error) naming the path: the
// file is written. Only a regular file is replaced, one the caller may open
// for writing (else the errno that opening gives); a link to one is followed
// and stays. The file that replaces another keeps its mode, its owner and
// group where the process may set them (the super-user may), and its
// extended attributes (access control lists among them) as far as the file
// system and the process's rights allow; a file with further hard links
// becomes a file of its own. A path that names anything else, itself or
// through links, raises NotRegularFile (a folder EISDIR), a link that leads
// nowhere or loops its errno, and nothing is touched. A path that is valid
// UTF-8 is used as it is; a code page 936 path is converted to UTF-8 first.
SPANCORE_API void writeJsonFile(const std::string& path, const nlohmann::json& document);

// Writes any text the same way.
SPANCORE_API void writeTextFile(const std::string& path, const std::string& text);

// Reads a file as one JSON value by the rules of the library's stream parser
// (a UTF-8 byte-order mark is accepted, text after the first value ignored),
// parsed as it is read, so that the text is never held whole. A file that
// cannot be opened or read raises std::system_error naming the path; parse
// errors raise the library's parse error (with line and column); running
// out of memory raises std::bad_alloc, the half-built tree released.
SPANCORE_API nlohmann::json readJsonFile(const std::string& path);

// Releases a document, leaving null, without allocating: the JSON library's
// own destructor first gathers the values still to free in a list it
// allocates, which ends the process where memory has run out.
SPANCORE_API void releaseJson(nlohmann::json& document) noexcept;

// The path handed to the file system: UTF-8 as it is, code page 936 converted.
SPANCORE_API std::string fileSystemPath(const std::string& path);

} // namespace Spanwork
