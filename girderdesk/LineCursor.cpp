/*
 * Cuts a text into views of its lines, ended by CR, LF or CRLF, without copying.
 */
#include "girderdesk/LineCursor.h"

#include <algorithm>

namespace Girderdesk {

LineCursor::LineCursor(std::string_view text) : text(text), cr(text.find('\r')), lf(text.find('\n')) {}

bool LineCursor::next(std::string_view& line)
{
    if (pos >= text.size())
        return false;
    // Each terminator is searched again only once passed, so text lacking one kind isn't rescanned
    // for every line.
    if (cr < pos)
        cr = text.find('\r', pos);
    if (lf < pos)
        lf = text.find('\n', pos);
    const std::size_t end = std::min(cr, lf);
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
    } else {
        line = text.substr(pos, end - pos);
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    ++count;
    return true;
}

} // namespace Girderdesk
