#pragma once

#include <cstddef>
#include <string_view>

namespace Girderdesk {

// The lines of a text one at a time, as views into it: LF, CR LF and a lone
// CR end a line, and a final line end adds no empty line (as splitLines).
class LineCursor {
public:
    explicit LineCursor(std::string_view text);

    // The next line; false after the last one.
    bool next(std::string_view& line);

    // The number (from 1) of the line last returned.
    std::size_t number() const { return count; }

private:
    std::string_view text;
    std::size_t pos = 0;
    // The next CR and LF at or after pos (npos: none), each searched once.
    std::size_t cr;
    std::size_t lf;
    std::size_t count = 0;
};

} // namespace Girderdesk
