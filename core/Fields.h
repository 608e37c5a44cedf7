#pragma once

// Field lists: one function per class names each JSON key once, in the
// class's reading order, and two drivers run it, one writing and one reading.
//
//     template <class IO>
//     void fields(IO& io, FieldRef<IO, Node>& n)
//     {
//         io.usePresence(Presence::Unchecked);   // for entries that name none
//         io.value("id", n.id, Presence::Checked);
//         io.text("strBeginDist", n.strBeginDist);
//         if constexpr (IO::writing)              // a key that is only written
//             io.value("m_Qiche", n.qiche);
//     }
//     void to_json(json& j, const Node& n) { writeFields(j, n); }
//     void from_json(const json& j, Node& n) { readFields(j, n); }
//
// The list is declared in the class's own namespace (so the drivers find it
// by argument-dependent lookup) and lives in the class's .cpp file. With the
// writer, FieldRef is const: the list cannot change the object it writes.
// The JSON library sorts keys on writing, so only the reading order matters:
// it decides which missing key an error names and the order IDs are drawn.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Json.h"

namespace Spanwork {

template <class IO, class T>
using FieldRef = std::conditional_t<IO::writing, const T, T>;

class FieldWriter {
public:
    static constexpr bool writing = true;
    static constexpr bool reading = false;

    explicit FieldWriter(json& j) : j_(j) {}

    json& document() { return j_; }
    void usePresence(Presence) {}

    // Numbers, bools and nested objects (through their to_json).
    template <class T>
    void value(const char* key, const T& v, Presence = Presence::Checked)
    {
        detail::atKey(key, [&] { writeValue(j_, key, v); });
    }
    // Texts converted to UTF-8 / held as stored.
    void text(const char* key, const std::string& s, Presence = Presence::Checked) { writeText(j_, key, s); }
    void rawText(const char* key, const std::string& s, Presence = Presence::Checked) { writeRawText(j_, key, s); }

    // Lists are always written as arrays ([] when empty).
    template <class T>
    void list(const char* key, const std::vector<T>& v, const ListRead& = ListRead())
    {
        writeList(j_, key, v);
    }
    void textList(const char* key, const std::vector<std::string>& v, const ListRead& = ListRead(),
                  bool convert = true)
    {
        writeTextList(j_, key, v, convert);
    }
    // A list whose elements need their own reader and writer:
    // read(const json&, T&) and write(json&, const T&).
    template <class T, class Read, class Write>
    void listWith(const char* key, const std::vector<T>& v, const ListRead&, Read, Write write)
    {
        writeListWith(j_, key, v, write);
    }

    // A nested object that is read into a fresh default object and then
    // assigned, so nothing of the previous value survives a read.
    template <class T>
    void part(const char* key, const T& v, Presence = Presence::Checked)
    {
        detail::atKey(key, [&] { writeValue(j_, key, v); });
    }
    // A key whose value has a form of its own: read(const json& value, T&)
    // gets the value found as the presence says, write(json& value, const T&)
    // fills the value written under the key.
    template <class T, class Read, class Write>
    void custom(const char* key, const T& v, Read, Write write, Presence = Presence::Checked)
    {
        BuiltJson value;
        detail::atKey(key, [&] { write(value.value, v); });
        detail::put(j_, key, value);
    }

private:
    json& j_;
};

class FieldReader {
public:
    static constexpr bool writing = false;
    static constexpr bool reading = true;

    explicit FieldReader(const json& j) : j_(j) {}

    const json& document() const { return j_; }
    // The presence of the entries that name none (Checked until set).
    void usePresence(Presence p) { presence_ = p; }

    template <class T>
    void value(const char* key, T& v)
    {
        readValue(j_, key, v, presence_);
    }
    template <class T>
    void value(const char* key, T& v, Presence p)
    {
        readValue(j_, key, v, p);
    }
    void text(const char* key, std::string& s) { readText(j_, key, s, presence_); }
    void text(const char* key, std::string& s, Presence p) { readText(j_, key, s, p); }
    void rawText(const char* key, std::string& s) { readRawText(j_, key, s, presence_); }
    void rawText(const char* key, std::string& s, Presence p) { readRawText(j_, key, s, p); }

    template <class T>
    void list(const char* key, std::vector<T>& v, const ListRead& how = ListRead())
    {
        readList(j_, key, v, how);
    }
    void textList(const char* key, std::vector<std::string>& v, const ListRead& how = ListRead(),
                  bool convert = true)
    {
        readTextList(j_, key, v, how, convert);
    }
    template <class T, class Read, class Write>
    void listWith(const char* key, std::vector<T>& v, const ListRead& how, Read read, Write)
    {
        readListWith(j_, key, v, how, read);
    }

    template <class T>
    void part(const char* key, T& v)
    {
        part(key, v, presence_);
    }
    template <class T>
    void part(const char* key, T& v, Presence p)
    {
        T fresh;
        readValue(j_, key, fresh, p);
        v = std::move(fresh);
    }
    template <class T, class Read, class Write>
    void custom(const char* key, T& v, Read read, Write)
    {
        readAt(j_, key, presence_, [&](const json& value) { read(value, v); });
    }
    template <class T, class Read, class Write>
    void custom(const char* key, T& v, Read read, Write, Presence p)
    {
        readAt(j_, key, p, [&](const json& value) { read(value, v); });
    }

private:
    const json& j_;
    Presence presence_ = Presence::Checked;
};

// The two drivers; a class's to_json/from_json forward to them.
template <class T>
void writeFields(json& j, const T& object)
{
    FieldWriter io(j);
    fields(io, object);
}

template <class T>
void readFields(const json& j, T& object)
{
    FieldReader io(j);
    fields(io, object);
}

} // namespace Spanwork

// ---- Entry kinds for appended lists, one-element arrays and text rows ----
// Free functions overloaded on the driver, called as kind(io, key, ...).

#include <array>

namespace Spanwork {

// The document as the member readers fromJson(json&) take it. They only read
// (each is readFields), so no copy is made: a copy costs time and memory, and
// one that runs out of memory half-way cannot even be released safely.
inline json& memberReadable(const json& document) { return const_cast<json&>(document); }

// Element reader and writer through the element class's own field list.
inline constexpr auto readElementFields = [](const json& e, auto& item) { readFields(e, item); };
inline constexpr auto writeElementFields = [](json& e, const auto& item) { writeFields(e, item); };
// The same through the element's member toJson/fromJson(json&), for element
// classes whose field list lives in another source file. The member readers
// take a modifiable document but only read it (see memberReadable).
inline constexpr auto readElementMember = [](const json& e, auto& item) { item.fromJson(memberReadable(e)); };
inline constexpr auto writeElementMember = [](json& e, const auto& item) { item.toJson(e); };

// A list appended to on writing (an empty list leaves its key out).
template <class T, class Read, class Write>
void appendedList(FieldWriter& io, const char* key, const std::vector<T>& v, const ListRead&, Read, Write write)
{
    appendListWith(io.document(), key, v, write);
}
template <class T, class Read, class Write>
void appendedList(FieldReader& io, const char* key, std::vector<T>& v, const ListRead& how, Read read, Write)
{
    readListWith(io.document(), key, v, how, read);
}

inline void appendedTextList(FieldWriter& io, const char* key, const std::vector<std::string>& v, const ListRead&,
                             bool convert = true)
{
    appendTextList(io.document(), key, v, convert);
}
inline void appendedTextList(FieldReader& io, const char* key, std::vector<std::string>& v, const ListRead& how,
                             bool convert = true)
{
    readTextList(io.document(), key, v, how, convert);
}

// Rows of exactly N texts, appended on writing.
template <std::size_t N>
void textRows(FieldWriter& io, const char* key, const std::vector<std::array<std::string, N>>& rows,
              const ListRead&, bool convert)
{
    appendListWith(io.document(), key, rows,
                   [convert](json& e, const std::array<std::string, N>& row) { writeTextRow(e, row, convert); });
}
template <std::size_t N>
void textRows(FieldReader& io, const char* key, std::vector<std::array<std::string, N>>& rows, const ListRead& how,
              bool convert)
{
    readListWith(io.document(), key, rows, how,
                 [convert](const json& e, std::array<std::string, N>& row) { readTextRow(e, row, convert); });
}

// One object held as a one-element array: written as a fresh array (Replace)
// or appended to the key's array (Append); read from the first element of the
// fetched key (214 when missing, null or empty).
template <class T, class Read, class Write>
void firstElementOf(FieldWriter& io, const char* key, const T& v, ListMode mode, Read, Write write)
{
    BuiltJson element;
    json& array = detail::slot(io.document(), key);
    const std::size_t index = mode == ListMode::Append && array.is_array() ? array.size() : 0;
    detail::atKey(key, [&] { detail::atIndex(index, [&] { write(element.value, v); }); });
    if (mode == ListMode::Replace)
        array = json::array();
    detail::append(array, std::move(element.value));
}
template <class T, class Read, class Write>
void firstElementOf(FieldReader& io, const char* key, T& v, ListMode, Read read, Write)
{
    readAt(io.document(), key, Presence::Fetch, [&](const json& value) {
        const json& first = firstElement(value);
        detail::atIndex(0, [&] { read(first, v); });
    });
}

} // namespace Spanwork

// ---- Entry kind for text maps ----

#include <map>

namespace Spanwork {

inline void textMap(FieldWriter& io, const char* key, const std::map<std::string, std::string>& map,
                    Presence = Presence::Checked)
{
    writeTextMap(io.document(), key, map);
}
inline void textMap(FieldReader& io, const char* key, std::map<std::string, std::string>& map,
                    Presence presence = Presence::Checked)
{
    readTextMap(io.document(), key, map, presence);
}

} // namespace Spanwork
