#include "core/Text.h"

#include <cerrno>
#include <iconv.h>
#include <pthread.h>
#include <new>
#include <stdexcept>
#include <utility>

namespace Spanwork {

bool utf8PassThrough = true;

namespace {

const iconv_t noDescriptor = reinterpret_cast<iconv_t>(-1);

// Opened when the library loads and never closed: they keep glibc's GBK
// module loaded, so that a thread's iconv_open later fails only for want of
// memory. Never used to convert, so nothing shares their state.
const iconv_t pinnedDescriptors[2] = {iconv_open("UTF-8", "GBK"), iconv_open("GBK", "UTF-8")};

bool gbkAvailable() { return pinnedDescriptors[0] != noDescriptor && pinnedDescriptors[1] != noDescriptor; }

// The iconv descriptors of one thread, opened on first use and reset before
// each text, so a conversion costs no open and close. Plain data, so that a
// thread's first conversion registers no destructor (which glibc cannot do
// without memory, and then ends the process); they are closed when the
// thread ends through closingKey instead. A failed open is not kept: the
// next conversion tries again. A descriptor not open is null (iconv_open
// never gives null), so that the thread's data needs no initialising code.
struct ThreadDescriptors {
    iconv_t toUtf8;
    iconv_t toGbk;
    bool closedAtExit;
};

thread_local ThreadDescriptors descriptors = {nullptr, nullptr, false};

void closeDescriptors(void* value)
{
    auto* d = static_cast<ThreadDescriptors*>(value);
    for (iconv_t* cd : {&d->toUtf8, &d->toGbk})
        if (*cd) {
            iconv_close(*cd);
            *cd = nullptr;
        }
}

struct ClosingKey {
    pthread_key_t key;
    bool made;
    ClosingKey() : made(pthread_key_create(&key, closeDescriptors) == 0) {}
    ~ClosingKey()
    {
        if (made)
            pthread_key_delete(key);
    }
    ClosingKey(const ClosingKey&) = delete;
    ClosingKey& operator=(const ClosingKey&) = delete;
};

// Made when the library loads; read-only after.
const ClosingKey closingKey;

// The thread's descriptor for one direction. Out of memory is std::bad_alloc,
// never a text converted to nothing.
iconv_t descriptor(iconv_t ThreadDescriptors::*which, const char* to, const char* from)
{
    ThreadDescriptors& d = descriptors;
    if (d.*which)
        return d.*which;
    const iconv_t cd = iconv_open(to, from);
    if (cd == noDescriptor) {
        if (errno == ENOMEM || gbkAvailable())
            throw std::bad_alloc();
        throw std::runtime_error(std::string("no conversion from ") + from + " to " + to +
                                 " is available (glibc's GBK module is missing)");
    }
    if (!d.closedAtExit && closingKey.made) {
        if (pthread_setspecific(closingKey.key, &d) != 0) {
            iconv_close(cd);
            throw std::bad_alloc();
        }
        d.closedAtExit = true;
    }
    d.*which = cd;
    return cd;
}

iconv_t toUtf8Descriptor() { return descriptor(&ThreadDescriptors::toUtf8, "UTF-8", "GBK"); }

iconv_t toGbkDescriptor() { return descriptor(&ThreadDescriptors::toGbk, "GBK", "UTF-8"); }

// The length of the text before its first NUL.
std::size_t lengthToNul(const std::string& text)
{
    const std::size_t nul = text.find('\0');
    return nul == std::string::npos ? text.size() : nul;
}

bool isAscii(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    return true;
}

// A lead byte of a 4-byte UTF-8 sequence: a character beyond U+FFFF. Code
// page 936 has none of them, yet glibc drops the tag characters U+E0000 to
// U+E007F silently instead of failing.
bool hasFourByteLead(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0xF0)
            return true;
    return false;
}

// Runs the whole text through the descriptor into a growing buffer, then
// flushes any shift state (none for these encodings, but iconv asks for it).
// On failure the text is empty and error/failedAt say where it stopped.
StrictConversion runIconv(iconv_t cd, const char* data, std::size_t size)
{
    StrictConversion result;
    std::string output(size * 2 + 16, '\0');
    char* in = const_cast<char*>(data);
    std::size_t inLeft = size;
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
        result.failedAt = static_cast<std::size_t>(in - data);
        return result;
    }
    for (;;) {
        char* out = &output[used];
        std::size_t outLeft = output.size() - used;
        const std::size_t r = iconv(cd, nullptr, nullptr, &out, &outLeft);
        used = output.size() - outLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno != E2BIG) {
            result.error = EILSEQ;
            result.failedAt = size;
            return result;
        }
        output.resize(output.size() * 2);
    }
    output.resize(used);
    result.text = std::move(output);
    return result;
}

// Converts the text up to its first NUL with glibc's iconv, directly between
// the two encodings and without touching the process locale. Any failure
// (a sequence the source encoding lacks, a character the target lacks, a text
// cut inside a character) gives the empty text, never a partial one.
// glibc's GBK table rejects the user-defined areas (AAA1-AFFE, F8A1-FEFE,
// A140-A7A0) that Windows maps to private-use characters; such texts give the
// empty text here.
std::string convert(iconv_t (*descriptorOf)(), const std::string& text, std::size_t length)
{
    if (length == 0)
        return std::string();
    // Both encodings agree on ASCII.
    if (isAscii(text.data(), length))
        return text.substr(0, length);

    iconv_t cd = descriptorOf();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = length;
    // A short text converts into a buffer on the stack, without allocating.
    // Both encodings are stateless, so it needs no flush (the long path below
    // keeps the one iconv asks for).
    {
        char buffer[256];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            return std::string(buffer, sizeof buffer - outLeft);
        if (errno != E2BIG)
            return std::string(); // EILSEQ or EINVAL
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return runIconv(cd, text.data(), length).text;
}

} // namespace

// Converts directly between the two encodings with glibc's iconv, without
// touching the process locale. Never a partial result.
StrictConversion convertStrict(const std::string& text, const char* from, const char* to)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        StrictConversion result;
        result.error = EINVAL;
        return result;
    }
    StrictConversion result = runIconv(cd, text.data(), text.size());
    iconv_close(cd);
    return result;
}

std::string gbkToUtf8(const std::string& text) { return convert(toUtf8Descriptor, text, lengthToNul(text)); }

std::string utf8ToGbk(const std::string& text)
{
    const std::size_t length = lengthToNul(text);
    if (hasFourByteLead(text.data(), length))
        return std::string();
    return convert(toGbkDescriptor, text, length);
}

std::string string_to_utf8(const std::string& text)
{
    if (utf8PassThrough && isValidUtf8(text))
        return text.substr(0, lengthToNul(text));
    return gbkToUtf8(text);
}

std::string utf8_to_string(const std::string& text)
{
    if (utf8PassThrough && isValidUtf8(text))
        return utf8ToGbk(text);
    return text;
}

std::string heldText(const std::string& text)
{
    if (!utf8PassThrough || !isValidUtf8(text))
        return text;
    const std::size_t length = lengthToNul(text);
    if (isAscii(text.data(), length))
        return text.substr(0, length);
    std::string local = utf8ToGbk(text);
    // No code page 936 form, or one that string_to_utf8 would pass on as
    // UTF-8 of other characters: the UTF-8 is what writes back unchanged.
    if (local.empty() || isValidUtf8(local))
        return text.substr(0, length);
    return local;
}

bool fileKeepsText(const std::string& text)
{
    // Most texts are plain ASCII; a NUL would cut the text.
    if (text.find('\0') == std::string::npos && isAscii(text.data(), text.size()))
        return true;
    return string_to_utf8(text) == text && !utf8_to_string(text).empty();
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
