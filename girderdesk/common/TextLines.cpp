/*
 * Copies a LineCursor's lines into owned strings and steps through a text sequence by sequence to
 * check its UTF-8.
 */
#include "girderdesk/common/TextLines.h"

#include <string_view>

#include "core/Utf8.h"
#include "girderdesk/common/LineCursor.h"

namespace Girderdesk {

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line))
        lines.emplace_back(line);
    return lines;
}

bool isUtf8Text(const std::string& bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t value;
        const std::size_t length = Spanwork::utf8SequenceAt(bytes, i, value);
        // Length 0 marks a malformed sequence, and returning here also keeps the loop from
        // standing still.
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace Girderdesk
