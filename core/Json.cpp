#include "core/Json.h"

namespace Spanwork {

namespace {

const json& nullValue()
{
    static const json null;
    return null;
}

} // namespace

const json& jsonKey(const json& j, const char* key, Presence presence)
{
    switch (presence) {
    case Presence::Checked:
        return j.at(key);
    case Presence::Unchecked:
        if (!j.is_object())
            return j[key]; // the library's const operator[] raises 305 here
        return j.at(key);  // never the undefined const operator[] on a missing key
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

std::string textFrom(const json& v) { return utf8_to_string(v.get<std::string>()); }

std::string rawTextFrom(const json& v) { return v.get<std::string>(); }

void readText(const json& j, const char* key, std::string& out, Presence presence)
{
    out = textFrom(jsonKey(j, key, presence));
}

void readRawText(const json& j, const char* key, std::string& out, Presence presence)
{
    out = rawTextFrom(jsonKey(j, key, presence));
}

void writeText(json& j, const char* key, const std::string& text) { j[key] = string_to_utf8(text); }

void writeRawText(json& j, const char* key, const std::string& text) { j[key] = text; }

namespace detail {

const json& listValue(const json& j, const char* key, const ListRead& how, bool& skip)
{
    skip = false;
    if (how.presence == Presence::Fetch && how.nonArray == NonArray::Keep && !hasKey(j, key) && j.is_object())
        return nullValue(); // missing: reads as empty
    const json& value = jsonKey(j, key, how.presence);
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
    json array = json::array();
    for (const std::string& text : list)
        array.push_back(convert ? string_to_utf8(text) : text);
    j[key] = std::move(array);
}

} // namespace Spanwork

namespace Spanwork {

void appendTextList(json& j, const char* key, const std::vector<std::string>& list, bool convert)
{
    for (const std::string& text : list)
        j[key].push_back(convert ? string_to_utf8(text) : text);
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
    json object = json::object();
    for (const auto& [name, value] : map)
        object[string_to_utf8(name)] = string_to_utf8(value);
    j[key] = std::move(object);
}

void readTextMap(const json& j, const char* key, std::map<std::string, std::string>& map, Presence presence)
{
    // The library's own conversion checks the kinds before anything is stored.
    const auto pairs = jsonKey(j, key, presence).get<std::map<std::string, std::string>>();
    for (const auto& [name, value] : pairs)
        map[utf8_to_string(name)] = utf8_to_string(value);
}

} // namespace Spanwork
