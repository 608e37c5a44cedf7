#include "core/Text.h"

#include <cerrno>
#include <iconv.h>

namespace Spanwork {

bool utf8PassThrough = true;

namespace {

// Converts the text up to its first NUL with glibc's iconv, directly between
// the two encodings and without touching the process locale. Any failure
// (a sequence the source encoding lacks, a character the target lacks, a text
// cut inside a character) gives the empty text, never a partial one.
// glibc's GBK table rejects the user-defined areas (AAA1-AFFE, F8A1-FEFE,
// A140-A7A0) that Windows maps to private-use characters; such texts give the
// empty text here.
std::string convert(const char* to, const char* from, const std::string& text)
{
    const std::string input = text.substr(0, text.find('\0'));
    if (input.empty())
        return std::string();

    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string();

    std::string output(input.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t used = 0;
    bool ok = true;
    for (;;) {
        char* out = &output[used];
        std::size_t outLeft = output.size() - used;
        const std::size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        used = output.size() - outLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
            continue;
        }
        ok = false; // EILSEQ or EINVAL
        break;
    }
    if (ok) {
        // Flush any shift state (none for these encodings, but iconv asks for it).
        for (;;) {
            char* out = &output[used];
            std::size_t outLeft = output.size() - used;
            const std::size_t r = iconv(cd, nullptr, nullptr, &out, &outLeft);
            used = output.size() - outLeft;
            if (r != static_cast<std::size_t>(-1))
                break;
            if (errno != E2BIG) {
                ok = false;
                break;
            }
            output.resize(output.size() * 2);
        }
    }
    iconv_close(cd);
    if (!ok)
        return std::string();
    output.resize(used);
    return output;
}

} // namespace

std::string gbkToUtf8(const std::string& text) { return convert("UTF-8", "GBK", text); }

std::string utf8ToGbk(const std::string& text) { return convert("GBK", "UTF-8", text); }

std::string string_to_utf8(const std::string& text)
{
    if (utf8PassThrough && isValidUtf8(text)) {
        std::string cut = text.substr(0, text.find('\0'));
        // Code page 936 bytes may happen to form UTF-8 ("细砂" is CF B8 C9 B0).
        // When that UTF-8 reading has no code page 936 form it would read back
        // as the empty text, so such a text is taken as code page 936.
        if (!cut.empty() && utf8ToGbk(cut).empty()) {
            std::string converted = gbkToUtf8(cut);
            if (!converted.empty())
                return converted;
        }
        return cut;
    }
    return gbkToUtf8(text);
}

std::string utf8_to_string(const std::string& text)
{
    if (utf8PassThrough && isValidUtf8(text))
        return utf8ToGbk(text);
    return text;
}

bool hasAsciiCharacter(const std::string& text, char c)
{
    if (isValidUtf8(text))
        return text.find(c) != std::string::npos;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (text[i] == c)
            return true;
        i += (byte >= 0x81 && byte <= 0xFE) ? 2 : 1;
    }
    return false;
}

bool checkTUF8(bool on)
{
    const bool previous = utf8PassThrough;
    utf8PassThrough = on;
    return previous;
}

// The build must hold library texts in code page 936: two bytes per character.
static_assert(sizeof("截面") == 5, "Spancore sources must be compiled with -fexec-charset=GBK");

} // namespace Spanwork
