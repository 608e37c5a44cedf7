#pragma once

#include <string>

namespace Spanwork {

// True when the text is well-formed UTF-8 up to its end or its first NUL.
// The empty text is not valid. Shortest forms only; no surrogates; at most
// U+10FFFF. Inline so that the desktop tool validates exactly as the library.
inline bool isValidUtf8(const std::string& text)
{
    if (text.empty())
        return false;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead == 0)
            return true;
        unsigned long value;
        int extra;
        if (lead < 0x80) {
            value = lead;
            extra = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            value = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            value = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            value = lead & 0x07;
            extra = 3;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n)
                return false;
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            value = value * 64 + (c & 0x3F);
        }
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        const int needed = value < 0x80 ? 0 : value < 0x800 ? 1 : value < 0x10000 ? 2 : 3;
        if (needed != extra)
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace Spanwork
