#pragma once

// The one place where JSON keys are looked up, texts converted and lists read
// and written. Every class's to_json/from_json is built from these helpers.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Export.h"
#include "core/JsonFile.h"
#include "core/Text.h"

namespace Spanwork {

using json = nlohmann::json;

enum class Presence {
    Checked,   // j.at(key): 304 on a non-object, 403 "key 'K' not found"
    Unchecked, // 305 on a non-object (as const operator[]), 403 on a missing key
    Fetch      // section-part style: a missing key reads as null
};

enum class NonArray {
    Empty,  // a value that is not an array reads as the empty list
    Keep,   // it leaves the list unchanged (a missing key still reads as empty)
    Iterate, // it is iterated as the JSON library iterates values (null: nothing)
    Refuse,  // it raises the library's type error 302 (see requireArray)
    ArrayOrNull // null reads as empty, anything else raises as Refuse does
};

enum class ListMode { Replace, Append };

struct ListRead {
    Presence presence = Presence::Checked;
    NonArray nonArray = NonArray::Empty;
    ListMode mode = ListMode::Replace;
};

// The value under key, found as the presence rule says. A missing key raises
// 403 naming its path (see detail::rethrowAt).
const json& jsonKey(const json& j, const char* key, Presence presence = Presence::Checked);

// True when j is an object holding key.
inline bool hasKey(const json& j, const char* key) { return j.is_object() && j.contains(key); }

namespace detail {

// Raise e, a JSON library exception thrown while reading the value under key
// (or at index) of the value being read, again as the same class with the
// same id and text and the value's path added: "... at
// modelList[0].bridgeModel.beamGJGroup[3].nodesInGJ[17].beginDist". Each
// level that catches it puts its own step in front. Parse errors, which
// carry their place in the file, pass unchanged.
[[noreturn]] void rethrowAt(const json::exception& e, const char* key);
[[noreturn]] void rethrowAt(const json::exception& e, std::size_t index);

// releaseJson (core/JsonFile.h) with the number of levels of its path kept
// in place and whether it may allocate to keep more; past them it finds the
// upper levels again from the document.
void releaseJsonWith(json& document, std::size_t keptLevels, bool mayAllocate) noexcept;

// Runs read() (or a write), naming key or index in any JSON error it
// raises; gives what read() gives.
template <class Read>
decltype(auto) atKey(const char* key, Read&& read)
{
    try {
        return read();
    } catch (const json::exception& e) {
        rethrowAt(e, key);
    }
}

template <class Read>
decltype(auto) atIndex(std::size_t index, Read&& read)
{
    try {
        return read();
    } catch (const json::exception& e) {
        rethrowAt(e, index);
    }
}

// Raises the library's own type error 302 ("type must be number, but is ...").
[[noreturn]] inline void notANumber(const json& v)
{
    (void)v.get<double>();
    throw json::type_error::create(302, "type must be number, but is " + std::string(v.type_name()), &v);
}

// Raises 302 for a number that the integer member cannot hold exactly.
[[noreturn]] void notAnInteger(const json& v, long double min, long double max);

// The number as the integer type I holds it: a JSON integer in I's range, or
// a number with a fraction of zero in that range (10.0 reads as 10). Anything
// else raises 302 rather than being cut or wrapped.
template <class I>
I integerFrom(const json& v)
{
    using Limits = std::numeric_limits<I>;
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(Limits::max()))
            return static_cast<I>(u);
    } else if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n >= static_cast<int64_t>(Limits::min()) &&
            (n < 0 || static_cast<uint64_t>(n) <= static_cast<uint64_t>(Limits::max())))
            return static_cast<I>(n);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // I's range is [min, 2^digits): both ends are exact doubles.
        const double end = std::ldexp(1.0, Limits::digits);
        if (d == std::trunc(d) && d >= static_cast<double>(Limits::min()) && d < end)
            return static_cast<I>(d);
    } else {
        notANumber(v);
    }
    notAnInteger(v, static_cast<long double>(Limits::min()), static_cast<long double>(Limits::max()));
}

} // namespace detail

// Reads a JSON value into a member of the same kind. Numbers must be JSON
// numbers (a boolean is a type error 302), integers must fit the member
// exactly (see detail::integerFrom), doubles read integers too, bools must
// be JSON booleans. Texts are never read through here: use readText or
// readRawText.
template <class T>
void getValue(const json& v, T& out)
{
    static_assert(!std::is_same_v<T, std::string>, "texts are read with readText or readRawText");
    if constexpr (std::is_same_v<T, bool>) {
        v.get_to(out);
    } else if constexpr (std::is_integral_v<T>) {
        out = detail::integerFrom<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number())
            detail::notANumber(v);
        out = static_cast<T>(v.get<double>());
    } else {
        v.get_to(out);
    }
}

template <class T>
void getValue(const json& v, std::vector<T>& out);

template <class T>
void readValue(const json& j, const char* key, T& out, Presence presence = Presence::Checked)
{
    const json& v = jsonKey(j, key, presence);
    detail::atKey(key, [&] { getValue(v, out); });
}

// Reads the value under key with read(const json& value), naming key in its
// errors.
template <class Read>
void readAt(const json& j, const char* key, Presence presence, Read&& read)
{
    const json& v = jsonKey(j, key, presence);
    detail::atKey(key, [&] { read(v); });
}

// Texts: held as heldText gives them (code page 936 where that writes back
// the same text, the UTF-8 otherwise), or, with UTF-8 input off, in code
// page 936 (a character code page 936 lacks raises out_of_range 409), or
// held as stored. A converted text holding U+0000, which would end it,
// raises out_of_range 409.
void readText(const json& j, const char* key, std::string& out, Presence presence = Presence::Checked);
void readRawText(const json& j, const char* key, std::string& out, Presence presence = Presence::Checked);
std::string textFrom(const json& v);    // converted
std::string rawTextFrom(const json& v); // held

// The text a file holds for a held text: string_to_utf8 of it, where that
// is the same text. A NUL, which would end it, raises out_of_range 409, and
// bytes that are neither UTF-8 nor code page 936 (with UTF-8 input off, no
// code page 936) type error 316, naming the byte: never "" or a cut text.
std::string fileText(const std::string& text);

// Writing: converted to UTF-8 (fileText) or held as stored (a text that is
// no UTF-8 fails the file's text, naming its path: see jsonFileText). Every
// writer names the key, and each level the writing goes through puts its
// own step in front, so that a text that cannot be converted names its
// path as reading errors do.
void writeText(json& j, const char* key, const std::string& text);
void writeRawText(json& j, const char* key, const std::string& text);

// A JSON value built while memory may run out, released when it goes
// without allocating (releaseJson): the library's own destructor of a value
// that holds others allocates, which ends the process where memory has run
// out. Every value a writer builds before it hangs it into the document is
// one of these, and so is the document.
struct BuiltJson {
    json value;

    BuiltJson() = default;
    BuiltJson(const BuiltJson&) = delete;
    BuiltJson& operator=(const BuiltJson&) = delete;
    ~BuiltJson() { releaseJson(value); }
};

namespace detail {

// j[key] and j.push_back(value), where j may still be null. The library turns
// null into an object or array by setting the type first and then
// allocating, so that a failed allocation leaves a value that no destructor
// survives; here it is made whole first.
inline json& slot(json& j, const char* key)
{
    if (j.is_null())
        j = json::object();
    return j[key];
}

inline void append(json& array, json&& value)
{
    if (array.is_null())
        array = json::array();
    array.push_back(std::move(value));
}

// Hangs what built holds into j under key. The key is made first: a value
// moved out before a failure to make it would be left to the library's
// destructor.
inline void put(json& j, const char* key, BuiltJson& built)
{
    json& target = slot(j, key);
    target = std::move(built.value);
}

// A list of objects (nested lists included), not of numbers or texts.
template <class T>
struct IsObjectList : std::false_type {};
template <class T, class A>
struct IsObjectList<std::vector<T, A>>
    : std::bool_constant<std::is_class_v<T> && !std::is_same_v<T, std::string>> {};

// A number, a flag, or a list or row of them: what the library's converting
// constructor builds without a value it could not release (its own to_json
// into a value that is there leaves it broken when memory runs out).
template <class T>
struct IsPlainValue : std::bool_constant<std::is_arithmetic_v<T>> {};
template <class T, class A>
struct IsPlainValue<std::vector<T, A>> : std::bool_constant<std::is_arithmetic_v<T>> {};
template <class T, std::size_t N>
struct IsPlainValue<std::array<T, N>> : std::bool_constant<std::is_arithmetic_v<T>> {};

// Makes array a list of the list's elements, each written by
// writeElement(json&, const T&) into a BuiltJson and named by its index. The
// room is reserved first, so that moving an element in allocates nothing.
template <class List, class Writer>
void writeElements(json& array, const List& list, Writer& writeElement)
{
    array = json::array();
    array.get_ref<json::array_t&>().reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        BuiltJson element;
        atIndex(i, [&] { writeElement(element.value, list[i]); });
        array.push_back(std::move(element.value));
    }
}

} // namespace detail

// Fills j, a value complete from the start (a BuiltJson or a value in one),
// as an assignment from value would: the JSON library's converting
// constructor leaks what it has built when a to_json raises half-way (a text
// that cannot be written, memory running out). A list of objects is filled
// element by element, each named.
template <class T>
void toJsonInto(json& j, const T& value)
{
    if constexpr (detail::IsObjectList<T>::value) {
        auto writeElement = [](json& e, const auto& item) { toJsonInto(e, item); };
        detail::writeElements(j, value, writeElement);
    } else if constexpr (detail::IsPlainValue<T>::value) {
        j = json(value);
    } else {
        nlohmann::adl_serializer<T>::to_json(j, value);
    }
}

template <class T>
void writeValue(json& j, const char* key, const T& value)
{
    static_assert(!std::is_same_v<T, std::string>, "texts are written with writeText or writeRawText");
    BuiltJson v;
    toJsonInto(v.value, value);
    detail::put(j, key, v);
}

namespace detail {

const json& listValue(const json& j, const char* key, const ListRead& how, bool& skip);

template <class T, class Reader>
std::vector<T> readElements(const json& value, Reader& readElement)
{
    std::vector<T> items;
    if (value.is_array())
        items.reserve(value.size());
    std::size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Each element starts as a default object, so IDs and counters
        // advance exactly once per element.
        items.emplace_back();
        const auto read = [&] { readElement(*it, items.back()); };
        // An object iterated as a list names its members by key.
        if (value.is_object())
            atKey(it.key().c_str(), read);
        else
            atIndex(index++, read);
    }
    return items;
}

} // namespace detail

// Reads a list. Each element is default-constructed and then filled by
// readElement(const json&, T&). The list replaces or extends the member.
template <class T, class Reader>
void readListWith(const json& j, const char* key, std::vector<T>& out, const ListRead& how, Reader readElement)
{
    bool skip = false;
    const json& value = detail::listValue(j, key, how, skip);
    if (skip)
        return;
    std::vector<T> items;
    if (value.is_array() || how.nonArray == NonArray::Iterate)
        detail::atKey(key, [&] { items = detail::readElements<T>(value, readElement); });
    if (how.mode == ListMode::Append) {
        out.reserve(out.size() + items.size());
        for (T& item : items)
            out.push_back(std::move(item));
    } else {
        out = std::move(items);
    }
}

template <class T>
void readList(const json& j, const char* key, std::vector<T>& out, const ListRead& how = ListRead())
{
    readListWith(j, key, out, how, [](const json& e, T& item) { getValue(e, item); });
}

// A list of texts, each converted (or held, when convert is false).
void readTextList(const json& j, const char* key, std::vector<std::string>& out,
                               const ListRead& how = ListRead(), bool convert = true);

// A nested list element: an array is read element by element, anything else
// reads as empty.
template <class T>
void getValue(const json& v, std::vector<T>& out)
{
    out.clear();
    if (!v.is_array())
        return;
    auto reader = [](const json& e, T& item) { getValue(e, item); };
    out = detail::readElements<T>(v, reader);
}

// Writes a list as an array, [] when empty, each element through writeElement
// (json&, const T&).
template <class T, class Writer>
void writeListWith(json& j, const char* key, const std::vector<T>& list, Writer writeElement)
{
    BuiltJson array;
    detail::atKey(key, [&] { detail::writeElements(array.value, list, writeElement); });
    detail::put(j, key, array);
}

template <class T>
void writeList(json& j, const char* key, const std::vector<T>& list)
{
    static_assert(!std::is_same_v<T, std::string>, "text lists are written with writeTextList");
    writeListWith(j, key, list, [](json& e, const T& item) { toJsonInto(e, item); });
}

void writeTextList(json& j, const char* key, const std::vector<std::string>& list, bool convert = true);

// Table rows of a fixed number of texts, each converted (or held, when
// convert is false). A row that is not an array raises 305 (as the library's
// const operator[] does), a short row 401 through at(); extra cells are
// ignored.
template <std::size_t N>
void readTextRow(const json& row, std::array<std::string, N>& cells, bool convert)
{
    if (!row.is_array())
        (void)row[std::size_t{0}]; // raises the library's type error 305
    for (std::size_t i = 0; i < N; ++i)
        detail::atIndex(i, [&] { cells[i] = convert ? textFrom(row.at(i)) : rawTextFrom(row.at(i)); });
}

template <std::size_t N>
void writeTextRow(json& row, const std::array<std::string, N>& cells, bool convert)
{
    row = json::array();
    for (std::size_t i = 0; i < N; ++i)
        detail::atIndex(i, [&] { row.push_back(convert ? fileText(cells[i]) : cells[i]); });
}

} // namespace Spanwork

// ---- Appended lists and first elements ----

namespace Spanwork {

// Appends each element (written by writeElement(json&, const T&)) to j[key]:
// an empty list leaves the key as it was, an existing array is extended.
template <class T, class Writer>
void appendListWith(json& j, const char* key, const std::vector<T>& list, Writer writeElement)
{
    if (list.empty())
        return;
    detail::atKey(key, [&] {
        for (const T& item : list) {
            BuiltJson element;
            json& array = detail::slot(j, key);
            detail::atIndex(array.is_array() ? array.size() : 0, [&] { writeElement(element.value, item); });
            detail::append(array, std::move(element.value));
        }
    });
}

// The same for texts, each converted (or held, when convert is false).
void appendTextList(json& j, const char* key, const std::vector<std::string>& list, bool convert = true);

// *v.begin(), but null and empty arrays or objects raise the library's
// invalid_iterator 214 "cannot get value" instead of reaching past the end.
const json& firstElement(const json& v);

} // namespace Spanwork

// Raises the library's type error 302
// ("type must be array, but is ...") unless v is an array.
namespace Spanwork {
void requireArray(const json& v);
} // namespace Spanwork

// ---- Text maps ----

#include <map>

namespace Spanwork {

// A map of texts written as one object, key and value converted to UTF-8
// ({} when empty). Two keys that convert to the same text leave the later one.
void writeTextMap(json& j, const char* key, const std::map<std::string, std::string>& map);

// An object whose members are all strings (the library's type error 302
// otherwise); each pair is converted back and merged into the map, a later
// pair replacing an equal key.
void readTextMap(const json& j, const char* key, std::map<std::string, std::string>& map,
                 Presence presence = Presence::Checked);

} // namespace Spanwork
