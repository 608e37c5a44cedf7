#pragma once

#include <string>
#include <vector>

// Pieces of text cut at every byte that occurs in delimiters. Every delimiter
// ends a piece, an empty one too, and the last piece is always kept: "a,"
// gives "a" and "". The empty text gives the empty list.
std::vector<std::string> splitByDelimiters(const std::string& text, const std::string& delimiters);
