/*
 * Cuts text in one pass over its bytes; a multi-byte character in delimiters would cut at each of
 * its bytes, not as a whole.
 */
#include "sections/Delimiters.h"

std::vector<std::string> splitByDelimiters(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    std::string piece;
    for (char c : text) {
        if (delimiters.find(c) != std::string::npos) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    return pieces;
}
