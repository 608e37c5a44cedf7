#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Girderdesk {

// The lines of a text one at a time, as views into it: LF, CR LF and a lone
// CR end a line, and a final line end adds no empty line (splitLines
// collects them). A large drawing has millions of short lines, so the line
// ends are found 64 bytes at a time.
class LineCursor {
public:
    explicit LineCursor(std::string_view text);

    // The next line; false after the last one.
    bool next(std::string_view& line);

    // The number (from 1) of the line last returned.
    std::size_t number() const { return count; }

    // Whether the line last returned holds ASCII bytes only.
    bool ascii() const;

private:
    static const std::size_t block = 64;

    // The masks of the 64 bytes from base on.
    void load(std::size_t from);

    std::string_view text;
    std::size_t start = 0; // of the line last returned
    std::size_t pos = 0;   // where the next line starts
    std::size_t base = 0;
    std::uint64_t pending = 0; // CR and LF bytes of the block not yet taken
    std::uint64_t high = 0;    // bytes from 0x80 on
    std::size_t count = 0;
};

inline bool LineCursor::next(std::string_view& line)
{
    if (pos >= text.size())
        return false;
    if (pos >= base + block)
        load(pos);
    start = pos;
    for (;;) {
        while (pending) {
            const std::size_t end = base + static_cast<unsigned>(__builtin_ctzll(pending));
            pending &= pending - 1;
            // The LF of a CR LF, taken with its CR.
            if (end < start)
                continue;
            line = std::string_view(text.data() + start, end - start);
            pos = end + 1;
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
            ++count;
            return true;
        }
        if (base + block >= text.size())
            break;
        load(base + block);
    }
    // The last line has no line end.
    line = std::string_view(text.data() + start, text.size() - start);
    pos = text.size();
    ++count;
    return true;
}

inline bool LineCursor::ascii() const
{
    const std::size_t end = std::min(pos, text.size());
    if (start >= base) {
        // The line lies in the block loaded.
        const unsigned from = static_cast<unsigned>(start - base), to = static_cast<unsigned>(end - base);
        const std::uint64_t below = to >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << to) - 1;
        return ((high >> from) << from & below) == 0;
    }
    for (std::size_t k = start; k < end; ++k)
        if (static_cast<unsigned char>(text[k]) >= 0x80)
            return false;
    return true;
}

} // namespace Girderdesk
