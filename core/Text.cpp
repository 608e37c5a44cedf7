#include "core/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <strings.h>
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

// Code page 936's user-defined area, which Windows maps onto the private-use
// characters from U+E000 on and glibc's GBK leaves out. Three blocks, taken
// in this order, each row by row and each row in trail-byte order:
//   AAA1-AFFE: rows AA-AF, trails A1-FE: 6 x 94 = 564, U+E000-U+E233;
//   F8A1-FEFE: rows F8-FE, trails A1-FE: 7 x 94 = 658, U+E234-U+E4C5;
//   A140-A7A0: rows A1-A7, trails 40-7E and 80-A0 (7F is never a trail
//              byte): 7 x 96 = 672, U+E4C6-U+E765.
// 564 + 658 + 672 = 1,894 pairs, U+E000 + 1,893 = U+E765.
struct UserBlock {
    unsigned char firstLead, lastLead, firstTrail, lastTrail;
    char32_t first;
};

constexpr UserBlock userBlocks[] = {
    {0xAA, 0xAF, 0xA1, 0xFE, 0xE000},
    {0xF8, 0xFE, 0xA1, 0xFE, 0xE234},
    {0xA1, 0xA7, 0x40, 0xA0, 0xE4C6},
};
constexpr char32_t lastUserCharacter = 0xE765;

// The trails of a row before trail, 7F left out.
constexpr unsigned trailIndex(const UserBlock& b, unsigned trail)
{
    return trail - b.firstTrail - (b.firstTrail <= 0x7F && trail > 0x7F ? 1 : 0);
}

constexpr unsigned rowLength(const UserBlock& b) { return trailIndex(b, b.lastTrail) + 1; }

static_assert(userBlocks[0].first + 6 * rowLength(userBlocks[0]) == userBlocks[1].first, "564 pairs");
static_assert(userBlocks[1].first + 7 * rowLength(userBlocks[1]) == userBlocks[2].first, "658 pairs");
static_assert(userBlocks[2].first + 7 * rowLength(userBlocks[2]) == lastUserCharacter + 1, "672 pairs");

// The private-use character of a user-defined pair, or 0.
char32_t userCharacter(unsigned char lead, unsigned char trail)
{
    for (const UserBlock& b : userBlocks)
        if (lead >= b.firstLead && lead <= b.lastLead && trail >= b.firstTrail && trail <= b.lastTrail &&
            trail != 0x7F)
            return b.first + (lead - b.firstLead) * rowLength(b) + trailIndex(b, trail);
    return 0;
}

// The user-defined pair of a private-use character; false for any other.
bool userPair(char32_t c, unsigned char& lead, unsigned char& trail)
{
    for (const UserBlock& b : userBlocks) {
        const unsigned row = rowLength(b);
        const unsigned pairs = (b.lastLead - b.firstLead + 1u) * row;
        if (c < b.first || c - b.first >= pairs)
            continue;
        const unsigned offset = static_cast<unsigned>(c - b.first);
        unsigned t = b.firstTrail + offset % row;
        if (b.firstTrail <= 0x7F && t >= 0x7F)
            ++t;
        lead = static_cast<unsigned char>(b.firstLead + offset / row);
        trail = static_cast<unsigned char>(t);
        return true;
    }
    return false;
}

// Which side of a conversion is code page 936, whose user-defined pairs the
// runner converts itself; the other side is UTF-8.
enum class UserArea { None, FromGbk, ToGbk };

// A user-defined character of a text: where it starts, its length there and
// its form in the other encoding.
struct UserCharacter {
    std::size_t at = 0;
    std::size_t length = 0;
    char form[3] = {};
    std::size_t formLength = 0;
};

// The user-defined character at data[i], if it is one.
bool userCharacterAt(UserArea area, const char* data, std::size_t size, std::size_t i, UserCharacter& found)
{
    const auto byte = [data](std::size_t k) { return static_cast<unsigned char>(data[k]); };
    if (area == UserArea::FromGbk) {
        const char32_t c = i + 1 < size ? userCharacter(byte(i), byte(i + 1)) : 0;
        if (c == 0)
            return false;
        // U+E000 to U+E765: three bytes, EE 80 80 to EE 9D A5.
        found.form[0] = static_cast<char>(0xE0 | (c >> 12));
        found.form[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        found.form[2] = static_cast<char>(0x80 | (c & 0x3F));
        found.formLength = 3;
        found.length = 2;
    } else if (area == UserArea::ToGbk) {
        if (byte(i) != 0xEE || i + 2 >= size || (byte(i + 1) & 0xC0) != 0x80 || (byte(i + 2) & 0xC0) != 0x80)
            return false;
        const char32_t c = 0xE000 + ((byte(i + 1) & 0x3Fu) << 6) + (byte(i + 2) & 0x3Fu);
        unsigned char lead = 0;
        unsigned char trail = 0;
        if (!userPair(c, lead, trail))
            return false;
        found.form[0] = static_cast<char>(lead);
        found.form[1] = static_cast<char>(trail);
        found.formLength = 2;
        found.length = 3;
    } else {
        return false;
    }
    found.at = i;
    return true;
}

// The first user-defined character from pos on, stepping over whole
// characters the way iconv reads them; false with at where the text ends or
// where the bytes are no character of its encoding (iconv tells from there
// how they end: its own way of reading them, and the error, count).
bool nextUserCharacter(UserArea area, const std::string& text, std::size_t size, std::size_t pos, UserCharacter& next)
{
    const char* data = text.data();
    std::size_t i = pos;
    while (i < size) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (userCharacterAt(area, data, size, i, next))
            return true;
        std::size_t length = 0;
        if (area == UserArea::FromGbk) {
            // A lead byte and a trail byte; glibc reads 80 alone.
            const unsigned char t = i + 1 < size ? static_cast<unsigned char>(data[i + 1]) : 0;
            if (b == 0x80)
                length = 1;
            else if (b <= 0xFE && t >= 0x40 && t != 0x7F && t != 0xFF)
                length = 2;
        } else {
            char32_t c = 0;
            length = utf8SequenceAt(text, i, c);
            if (i + length > size)
                length = 0;
        }
        if (length == 0)
            break;
        i += length;
    }
    next.at = i;
    return false;
}

// Puts the character's form into output at used, growing output where it
// does not fit, and notes that the text held a user-defined character.
// Inline: it runs once a character in texts of many.
inline void putUserCharacter(const UserCharacter& c, std::string& output, std::size_t& used, StrictConversion& result)
{
    if (output.size() - used < c.formLength)
        output.resize(output.size() * 2 + c.formLength);
    std::memcpy(&output[used], c.form, c.formLength);
    used += c.formLength;
    result.userDefined = true;
}

// Converts data[from, to) into output at used; stops after a character
// iconv refused that it converts itself, one of the user-defined area.
// Returns where it stopped, to when all is converted; npos on failure, with
// error and failedAt set.
std::size_t convertPiece(iconv_t cd, const std::string& text, std::size_t from, std::size_t to, UserArea area,
                         std::string& output, std::size_t& used, StrictConversion& result)
{
    char* in = const_cast<char*>(text.data()) + from;
    std::size_t inLeft = to - from;
    while (inLeft > 0) {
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
        const std::size_t at = static_cast<std::size_t>(in - text.data());
        UserCharacter c;
        if (errno == EILSEQ && userCharacterAt(area, text.data(), to, at, c)) {
            putUserCharacter(c, output, used, result);
            return at + c.length;
        }
        result.error = errno == EINVAL ? EINVAL : EILSEQ;
        result.failedAt = at;
        return std::string::npos;
    }
    return to;
}

// Runs the text through the descriptor into a growing buffer, then flushes
// any shift state (none for these encodings, but iconv asks for it). On
// failure the text is empty and error/failedAt say where it stopped.
//
// iconv starts again after each character it refuses, and glibc then reads
// again what it had read of the text: once a user-defined character is met,
// the rest goes to iconv in the pieces between them, and they are converted
// here, so that a text of many costs what any other text does.
StrictConversion runIconv(iconv_t cd, const std::string& text, std::size_t size, UserArea area)
{
    StrictConversion result;
    std::string output(size * 2 + 16, '\0');
    std::size_t used = 0;
    std::size_t pos = convertPiece(cd, text, 0, size, area, output, used, result);
    bool pieces = true;
    while (pos != std::string::npos && pos < size) {
        if (!pieces) {
            pos = convertPiece(cd, text, pos, size, area, output, used, result);
            continue;
        }
        UserCharacter c;
        const bool found = nextUserCharacter(area, text, size, pos, c);
        if (c.at > pos) {
            pos = convertPiece(cd, text, pos, c.at, area, output, used, result);
            if (pos != c.at)
                continue; // failed
        }
        if (!found) {
            // The end, or bytes iconv is to tell about: on as before.
            pieces = false;
            continue;
        }
        putUserCharacter(c, output, used, result);
        pos = c.at + c.length;
    }
    if (pos == std::string::npos)
        return result;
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
// the two encodings and without touching the process locale, the
// user-defined area converted as the code page has it. Any failure (a
// sequence the source encoding lacks, a character the target lacks, a text
// cut inside a character) gives the empty text, never a partial one.
std::string convert(iconv_t (*descriptorOf)(), UserArea area, const std::string& text, std::size_t length)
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
        if (errno == EINVAL)
            return std::string();
        // Too long for the buffer, or a character iconv refused that may be
        // of the user-defined area: from the start, through the runner.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return runIconv(cd, text, length, area).text;
}

bool namesGbk(const char* code) { return strcasecmp(code, "GBK") == 0 || strcasecmp(code, "CP936") == 0; }

bool namesUtf8(const char* code) { return strcasecmp(code, "UTF-8") == 0 || strcasecmp(code, "UTF8") == 0; }

} // namespace

// Converts directly between the two encodings with glibc's iconv, without
// touching the process locale, the user-defined area of code page 936
// converted as the code page has it. Never a partial result.
StrictConversion convertStrict(const std::string& text, const char* from, const char* to)
{
    const UserArea area = namesGbk(from) && namesUtf8(to)   ? UserArea::FromGbk
                          : namesUtf8(from) && namesGbk(to) ? UserArea::ToGbk
                                                            : UserArea::None;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        StrictConversion result;
        result.error = EINVAL;
        return result;
    }
    StrictConversion result = runIconv(cd, text, text.size(), area);
    iconv_close(cd);
    return result;
}

std::string gbkToUtf8(const std::string& text)
{
    return convert(toUtf8Descriptor, UserArea::FromGbk, text, lengthToNul(text));
}

std::string utf8ToGbk(const std::string& text)
{
    const std::size_t length = lengthToNul(text);
    if (hasFourByteLead(text.data(), length))
        return std::string();
    return convert(toGbkDescriptor, UserArea::ToGbk, text, length);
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

SameText::SameText(const std::string& text) : text_(text)
{
    if (!utf8PassThrough || text.find('\0') != std::string::npos || isAscii(text.data(), text.size()))
        return;
    // Both conversions are one to one, the user-defined area included, so
    // the other form's bytes are those of every text that writes the same.
    if (isValidUtf8(text)) {
        otherForm_ = utf8ToGbk(text);
        // Code page 936 bytes that are UTF-8 as well are the UTF-8 of other
        // characters, never this text.
        hasOtherForm_ = !otherForm_.empty() && !isValidUtf8(otherForm_);
    } else {
        otherForm_ = gbkToUtf8(text);
        hasOtherForm_ = !otherForm_.empty();
    }
    if (!hasOtherForm_)
        otherForm_.clear();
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
