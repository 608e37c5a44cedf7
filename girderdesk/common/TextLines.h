#pragma once

#include <string>
#include <vector>

// Line splitting and validation shared by the tool's file readers.
namespace Girderdesk {

// The lines of a LineCursor: line ends LF, CR LF and CR; a final line end
// adds no empty line.
std::vector<std::string> splitLines(const std::string& text);

// Well-formed UTF-8 from the first byte to the last; a NUL is a character like
// any other and the empty text is valid.
bool isUtf8Text(const std::string& bytes);

} // namespace Girderdesk
