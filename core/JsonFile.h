#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/Export.h"

namespace Spanwork {

// The text of a document as the system writes it: indent 4, non-ASCII raw,
// CR LF line ends and one final CR LF. Raises the library's type error 316
// for a text that is not valid UTF-8.
std::string jsonFileText(const nlohmann::json& document);

// Writes a document to a file. The whole text is made first and then replaces
// the file through a temporary file beside it, so a failure never damages the
// previous file. Every open, write or rename failure raises std::system_error
// naming the path. A path that is valid UTF-8 is used as it is; a code page
// 936 path is converted to UTF-8 first.
void writeJsonFile(const std::string& path, const nlohmann::json& document);

// Writes any text the same way.
void writeTextFile(const std::string& path, const std::string& text);

// Reads a file as one JSON value with the library's stream parser (a UTF-8
// byte-order mark is accepted, text after the first value ignored). A file
// that cannot be opened or read raises std::system_error naming the path;
// parse errors raise the library's parse error.
nlohmann::json readJsonFile(const std::string& path);

// The path handed to the file system: UTF-8 as it is, code page 936 converted.
std::string fileSystemPath(const std::string& path);

} // namespace Spanwork
