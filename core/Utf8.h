#pragma once

#include <string>

namespace Spanwork {

// The length of the well-formed UTF-8 sequence that starts at byte i (1 to
// 4), with its code point in value; 0 when no valid sequence starts there.
// Shortest forms only; no surrogates; at most U+10FFFF.
inline std::size_t utf8SequenceAt(const std::string& text, std::size_t i, char32_t& value)
{
    const std::size_t n = text.size();
    if (i >= n)
        return 0;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t extra;
    char32_t v;
    if (lead < 0x80) {
        v = lead;
        extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        v = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        v = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        v = lead & 0x07;
        extra = 3;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        if (i + k >= n)
            return 0;
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        v = v * 64 + (c & 0x3F);
    }
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    const std::size_t needed = v < 0x80 ? 0 : v < 0x800 ? 1 : v < 0x10000 ? 2 : 3;
    if (needed != extra)
        return 0;
    value = v;
    return extra + 1;
}

// True when the text is well-formed UTF-8 up to its end or its first NUL.
// The empty text is not valid. Inline so that the desktop tool validates
// exactly as the library.
inline bool isValidUtf8(const std::string& text)
{
    if (text.empty())
        return false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\0')
            return true;
        char32_t value;
        const std::size_t length = utf8SequenceAt(text, i, value);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Appends the UTF-8 form of the code point.
inline void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace Spanwork
