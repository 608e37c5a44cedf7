/*
 * Cuts a text into lines and tests whether bytes are valid UTF-8, each in a single pass.
 */
#include "girderdesk/TextLines.h"

#include "core/Utf8.h"

namespace Girderdesk {

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            // Skips the LF of a CR LF pair: "a\r\n\r\nb" gives three lines, where counting both
            // characters would give five.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    // "a\n" gives one line, and an empty text gives none.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

bool isUtf8Text(const std::string& bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t value;
        const std::size_t length = Spanwork::utf8SequenceAt(bytes, i, value);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace Girderdesk
