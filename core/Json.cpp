#include "core/Json.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>

namespace Spanwork {

namespace {

const json& nullValue()
{
    static const json null;
    return null;
}

// The last error this thread raised with a path, known by the hash and
// length of its message, so that a level further out recognises it and puts
// its own step in front instead of starting a new path. Plain data: a
// thread's first error registers no destructor, which glibc cannot do
// without memory.
struct PlacedError {
    std::uint64_t hash;
    std::size_t length;
    std::size_t textEnd; // where " at " and the path begin
};

thread_local PlacedError placedError = {0, 0, 0};

// A program that loads the library at run time (the Python module) has the
// thread-local data of the library, and of the C++ runtime that the library
// brings, made at their first use in a thread, and the process ends where
// memory has run out by then: the runtime's at the first exception thrown,
// a std::bad_alloc among them. Both are made here, in the loading thread,
// while memory can be had.
const bool threadDataMade = [] {
    placedError.length = 0;
    try {
        throw 0;
    } catch (int) {
    }
    return true;
}();

std::uint64_t hashOf(const char* text, std::size_t length)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (std::size_t i = 0; i < length; ++i)
        h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ULL;
    return h;
}

template <class E>
[[noreturn]] void raiseAgain(const E&, int id, const std::string& text, std::size_t textEnd)
{
    E placed = E::create(id, text, nullptr);
    const char* what = placed.what();
    const std::size_t length = std::strlen(what);
    placedError = {hashOf(what, length), length, length - (text.size() - textEnd)};
    throw placed;
}

// Puts step in front of the path of e (a key, or "[i]") and raises e again.
[[noreturn]] void rethrowWithStep(const json::exception& e, const std::string& step)
{
    if (dynamic_cast<const json::parse_error*>(&e))
        throw; // carries its line and column already
    const char* what = e.what();
    const std::size_t length = std::strlen(what);
    const char* head = std::strstr(what, "] ");
    const std::size_t textBegin = head ? static_cast<std::size_t>(head - what) + 2 : 0;
    // Raised by the library, the text is all of it; raised here, it ends
    // where the path begins.
    const bool placed = placedError.length == length && placedError.hash == hashOf(what, length) &&
                        placedError.textEnd >= textBegin && placedError.textEnd + 4 <= length;
    const std::size_t textEnd = placed ? placedError.textEnd : length;
    std::string text(what + textBegin, textEnd - textBegin);
    const std::size_t newTextEnd = text.size();
    text += " at ";
    text += step;
    if (placed) {
        const char* path = what + textEnd + 4;
        if (*path != '[')
            text += '.';
        text += path;
    }
    if (const auto* t = dynamic_cast<const json::type_error*>(&e))
        raiseAgain(*t, e.id, text, newTextEnd);
    if (const auto* o = dynamic_cast<const json::out_of_range*>(&e))
        raiseAgain(*o, e.id, text, newTextEnd);
    if (const auto* i = dynamic_cast<const json::invalid_iterator*>(&e))
        raiseAgain(*i, e.id, text, newTextEnd);
    if (const auto* x = dynamic_cast<const json::other_error*>(&e))
        raiseAgain(*x, e.id, text, newTextEnd);
    throw;
}

[[noreturn]] void missingKey(const char* key)
{
    try {
        throw json::out_of_range::create(403, "key '" + std::string(key) + "' not found", nullptr);
    } catch (const json::exception& e) {
        detail::rethrowAt(e, key);
    }
}

// The value under key of an object; 403 naming it when it is missing.
const json& memberOf(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end())
        missingKey(key);
    return *it;
}

} // namespace

namespace detail {

void rethrowAt(const json::exception& e, const char* key) { rethrowWithStep(e, key); }

void rethrowAt(const json::exception& e, std::size_t index)
{
    rethrowWithStep(e, "[" + std::to_string(index) + "]");
}

void notAnInteger(const json& v, long double min, long double max)
{
    char range[96];
    std::snprintf(range, sizeof range, "%.0Lf to %.0Lf", min, max);
    throw json::type_error::create(302, "type must be integer from " + std::string(range) + ", but is number " +
                                            v.dump(),
                                   &v);
}

} // namespace detail

const json& jsonKey(const json& j, const char* key, Presence presence)
{
    switch (presence) {
    case Presence::Checked:
        if (!j.is_object())
            return j.at(key); // the library's 304
        return memberOf(j, key);
    case Presence::Unchecked:
        if (!j.is_object())
            return j[key]; // the library's const operator[] raises 305 here
        return memberOf(j, key); // never the undefined const operator[] on a missing key
    case Presence::Fetch:
    default:
        if (j.is_null())
            return nullValue();
        if (!j.is_object())
            return j[key];
        {
            const auto it = j.find(key);
            return it == j.end() ? nullValue() : *it;
        }
    }
}

namespace {

const std::string& stringOf(const json& v)
{
    if (!v.is_string())
        (void)v.get<std::string>(); // the library's 302
    return v.get_ref<const std::string&>();
}

[[noreturn]] void nulInText(std::size_t at)
{
    throw json::out_of_range::create(409, "text cannot contain code point U+0000 (at byte " + std::to_string(at) + ")",
                                     nullptr);
}

std::string hexByte(unsigned char byte)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return hex;
}

// With UTF-8 input off the library holds every text in code page 936, the
// form a caller's texts then have and the writer converts back; a character
// that code page 936 lacks has no such form.
std::string localTextOf(const std::string& utf8)
{
    std::string local = utf8ToGbk(utf8);
    if (!local.empty() || utf8.empty())
        return local;
    std::size_t at = 0;
    for (char32_t c = 0; at < utf8.size();) {
        const std::size_t length = utf8SequenceAt(utf8, at, c);
        if (length == 0 || utf8ToGbk(utf8.substr(at, length)).empty())
            break;
        at += length;
    }
    char32_t c = 0;
    utf8SequenceAt(utf8, at, c);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    throw json::out_of_range::create(409, "text holds " + std::string(code) + " (at byte " + std::to_string(at) +
                                              "), which code page 936 lacks, and UTF-8 input is off",
                                     nullptr);
}

// A text of the file as the library holds it. U+0000 would end the held
// text, so the file would not get it back.
std::string heldTextOf(const std::string& text)
{
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        nulInText(nul);
    return utf8PassThrough ? heldText(text) : localTextOf(text);
}

} // namespace

std::string textFrom(const json& v) { return heldTextOf(stringOf(v)); }

std::string rawTextFrom(const json& v) { return stringOf(v); }

void readText(const json& j, const char* key, std::string& out, Presence presence)
{
    const json& v = jsonKey(j, key, presence);
    detail::atKey(key, [&] { out = textFrom(v); });
}

void readRawText(const json& j, const char* key, std::string& out, Presence presence)
{
    const json& v = jsonKey(j, key, presence);
    detail::atKey(key, [&] { out = rawTextFrom(v); });
}

std::string fileText(const std::string& text)
{
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        nulInText(nul);
    std::string utf8 = string_to_utf8(text);
    if (!utf8.empty() || text.empty())
        return utf8;
    const std::size_t at = convertStrict(text, "GBK", "UTF-8").failedAt;
    const unsigned char byte = static_cast<unsigned char>(text[std::min(at, text.size() - 1)]);
    throw json::type_error::create(316,
                                   (utf8PassThrough ? "text is neither UTF-8 nor code page 936 (byte "
                                                    : "text is not code page 936 while UTF-8 input is off (byte ") +
                                       hexByte(byte) + " at index " + std::to_string(at) + ")",
                                   nullptr);
}

void writeText(json& j, const char* key, const std::string& text)
{
    detail::atKey(key, [&] { detail::slot(j, key) = fileText(text); });
}

void writeRawText(json& j, const char* key, const std::string& text) { detail::slot(j, key) = text; }

namespace detail {

const json& listValue(const json& j, const char* key, const ListRead& how, bool& skip)
{
    skip = false;
    if (how.presence == Presence::Fetch && how.nonArray == NonArray::Keep && !hasKey(j, key) && j.is_object())
        return nullValue(); // missing: reads as empty
    const json& value = jsonKey(j, key, how.presence);
    if (how.nonArray == NonArray::Refuse || (how.nonArray == NonArray::ArrayOrNull && !value.is_null()))
        atKey(key, [&] { requireArray(value); });
    if (!value.is_array() && how.nonArray == NonArray::Keep && hasKey(j, key))
        skip = true;
    return value;
}

} // namespace detail

void readTextList(const json& j, const char* key, std::vector<std::string>& out, const ListRead& how, bool convert)
{
    if (convert)
        readListWith(j, key, out, how, [](const json& e, std::string& s) { s = textFrom(e); });
    else
        readListWith(j, key, out, how, [](const json& e, std::string& s) { s = rawTextFrom(e); });
}

void writeTextList(json& j, const char* key, const std::vector<std::string>& list, bool convert)
{
    BuiltJson array;
    array.value = json::array();
    array.value.get_ref<json::array_t&>().reserve(list.size());
    detail::atKey(key, [&] {
        for (std::size_t i = 0; i < list.size(); ++i)
            detail::atIndex(i, [&] { array.value.push_back(convert ? fileText(list[i]) : list[i]); });
    });
    detail::put(j, key, array);
}

} // namespace Spanwork

namespace Spanwork {

void appendTextList(json& j, const char* key, const std::vector<std::string>& list, bool convert)
{
    if (list.empty())
        return;
    detail::atKey(key, [&] {
        for (const std::string& text : list) {
            json& array = detail::slot(j, key);
            detail::atIndex(array.is_array() ? array.size() : 0,
                            [&] { detail::append(array, convert ? fileText(text) : text); });
        }
    });
}

const json& firstElement(const json& v)
{
    if (v.is_null() || ((v.is_array() || v.is_object()) && v.empty()))
        throw json::invalid_iterator::create(214, "cannot get value", &v);
    return *v.begin();
}

void requireArray(const json& v)
{
    if (!v.is_array())
        throw json::type_error::create(302, "type must be array, but is " + std::string(v.type_name()), &v);
}

} // namespace Spanwork

namespace Spanwork {

void writeTextMap(json& j, const char* key, const std::map<std::string, std::string>& map)
{
    BuiltJson object;
    object.value = json::object();
    detail::atKey(key, [&] {
        for (const auto& [name, value] : map) {
            const std::string utf8 = fileText(name);
            detail::atKey(utf8.c_str(), [&] { object.value[utf8] = fileText(value); });
        }
    });
    detail::put(j, key, object);
}

void readTextMap(const json& j, const char* key, std::map<std::string, std::string>& map, Presence presence)
{
    readAt(j, key, presence, [&](const json& object) {
        if (!object.is_object())
            (void)object.get<std::map<std::string, std::string>>(); // the library's 302
        // Every pair is checked before anything is stored.
        std::map<std::string, std::string> pairs;
        for (auto it = object.begin(); it != object.end(); ++it)
            detail::atKey(it.key().c_str(), [&] {
                const std::string name = heldTextOf(it.key());
                pairs[name] = textFrom(it.value());
            });
        for (auto& [name, value] : pairs)
            map[name] = std::move(value);
    });
}

} // namespace Spanwork

// ---- Releasing a document without allocating ----

#include <algorithm>
#include <iterator>
#include <new>

#include "core/JsonFile.h"

namespace Spanwork {

namespace {

// An array or object with members: one the JSON library cannot destroy
// without allocating.
bool hasMembers(const json& v) { return (v.is_array() || v.is_object()) && !v.empty(); }

// An array or object being emptied, and how far its members are looked at:
// from the last one down, those before `left` (an array) or `at` (an
// object) not yet.
struct Level {
    json* value;
    std::size_t left;
    json::object_t::iterator at;

    // Its members, none looked at yet.
    static Level of(json& v)
    {
        Level level{&v, 0, {}};
        if (v.is_array())
            level.left = v.size();
        else
            level.at = v.get_ref<json::object_t&>().end();
        return level;
    }

    // The next member with members of its own, from the last one down; null
    // when none is left.
    json* next()
    {
        if (value->is_array()) {
            auto& array = value->get_ref<json::array_t&>();
            while (left > 0)
                if (json& member = array[--left]; hasMembers(member))
                    return &member;
            return nullptr;
        }
        auto& object = value->get_ref<json::object_t&>();
        while (at != object.begin())
            if (json& member = (--at)->second; hasMembers(member))
                return &member;
        return nullptr;
    }

    // Every member is a number, a text or an empty array or object, all of
    // which the library destroys without allocating.
    void clear()
    {
        if (value->is_array())
            value->get_ref<json::array_t&>().clear();
        else
            value->get_ref<json::object_t&>().clear();
    }
};

// The levels from a document down to the one being emptied, each reached
// from the one above through the last of its members that has members. The
// deepest levels are kept, in place or, where memory can be had, in a longer
// list; levels above them are forgotten and found again from the document
// the same way.
class Levels {
public:
    Levels(json& document, std::size_t kept, bool mayAllocate)
        : document_(document), capacity_(std::clamp<std::size_t>(kept, 2, inPlace)), mayAllocate_(mayAllocate)
    {
    }
    ~Levels()
    {
        if (levels_ != fixed_)
            delete[] levels_;
    }
    Levels(const Levels&) = delete;
    Levels& operator=(const Levels&) = delete;

    bool empty() const { return size_ == 0 && forgotten_ == 0; }

    Level& top()
    {
        if (size_ == 0)
            recall();
        return levels_[size_ - 1];
    }

    void push(const Level& level) noexcept
    {
        if (size_ == capacity_ && !grow()) {
            const std::size_t dropped = capacity_ / 2;
            std::copy(levels_ + dropped, levels_ + size_, levels_);
            size_ -= dropped;
            forgotten_ += dropped;
        }
        levels_[size_++] = level;
    }

    void pop() noexcept { --size_; }

private:
    static constexpr std::size_t inPlace = 64;

    bool grow() noexcept
    {
        if (!mayAllocate_)
            return false;
        Level* more = new (std::nothrow) Level[capacity_ * 2];
        if (!more)
            return false;
        std::copy(levels_, levels_ + size_, more);
        if (levels_ != fixed_)
            delete[] levels_;
        levels_ = more;
        capacity_ *= 2;
        return true;
    }

    // The deepest forgotten levels, found again from the document down.
    // Below each level the members after its path were looked at, and what
    // they held is released: the path goes through the last member that
    // still has members. Each level found again looks at its members anew,
    // the released ones passed over.
    void recall() noexcept
    {
        const std::size_t count = std::min(forgotten_, capacity_);
        const std::size_t first = forgotten_ - count;
        json* v = &document_;
        for (std::size_t depth = 0; depth < forgotten_; ++depth) {
            if (depth >= first)
                levels_[depth - first] = Level::of(*v);
            v = Level::of(*v).next();
        }
        size_ = count;
        forgotten_ = first;
    }

    json& document_;
    Level fixed_[inPlace];
    Level* levels_ = fixed_;
    std::size_t capacity_;
    bool mayAllocate_;
    std::size_t size_ = 0;
    std::size_t forgotten_ = 0;
};

} // namespace

namespace detail {

void releaseJsonWith(json& document, std::size_t keptLevels, bool mayAllocate) noexcept
{
    // Only numbers, texts and empty arrays and objects are ever destroyed,
    // which the JSON library does without allocating.
    if (hasMembers(document)) {
        Levels levels(document, keptLevels, mayAllocate);
        levels.push(Level::of(document));
        while (!levels.empty()) {
            Level& level = levels.top();
            if (json* member = level.next()) {
                levels.push(Level::of(*member));
            } else {
                level.clear();
                levels.pop();
            }
        }
    }
    document = nullptr;
}

} // namespace detail

void releaseJson(json& document) noexcept { detail::releaseJsonWith(document, 64, true); }

} // namespace Spanwork
