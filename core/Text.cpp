#include "core/Text.h"

#include <cerrno>
#include <iconv.h>
#include <utility>

namespace Spanwork {

bool utf8PassThrough = true;

// Converts directly between the two encodings with glibc's iconv, without
// touching the process locale. Never a partial result.
StrictConversion convertStrict(const std::string& text, const char* from, const char* to)
{
    StrictConversion result;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.error = EINVAL;
        return result;
    }

    std::string output(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t used = 0;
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
        result.error = errno == EINVAL ? EINVAL : EILSEQ;
        result.failedAt = static_cast<std::size_t>(in - text.data());
        break;
    }
    // Flush any shift state (none for these encodings, but iconv asks for it).
    while (result.error == 0) {
        char* out = &output[used];
        std::size_t outLeft = output.size() - used;
        const std::size_t r = iconv(cd, nullptr, nullptr, &out, &outLeft);
        used = output.size() - outLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno != E2BIG) {
            result.error = EILSEQ;
            result.failedAt = text.size();
            break;
        }
        output.resize(output.size() * 2);
    }
    iconv_close(cd);
    if (result.error == 0) {
        output.resize(used);
        result.text = std::move(output);
    }
    return result;
}

namespace {

// The text up to its first NUL, converted; any failure gives the empty text.
// glibc's GBK table rejects the user-defined areas (AAA1-AFFE, F8A1-FEFE,
// A140-A7A0) that Windows maps to private-use characters; such texts give the
// empty text here.
std::string convert(const char* to, const char* from, const std::string& text)
{
    const std::string input = text.substr(0, text.find('\0'));
    if (input.empty())
        return std::string();
    StrictConversion result = convertStrict(input, from, to);
    return std::move(result.text);
}

} // namespace

std::string gbkToUtf8(const std::string& text) { return convert("UTF-8", "GBK", text); }

std::string utf8ToGbk(const std::string& text) { return convert("GBK", "UTF-8", text); }

std::string string_to_utf8(const std::string& text)
{
    if (utf8PassThrough && isValidUtf8(text))
        return text;
    return gbkToUtf8(text);
}

std::string utf8_to_string(const std::string& text)
{
    if (utf8PassThrough && isValidUtf8(text))
        return utf8ToGbk(text);
    return text;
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
