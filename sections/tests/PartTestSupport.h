#pragma once

// JSON helpers of the section tests: parts written and read as the section
// does (base keys first, then the part's own), and the JSON type of each key.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "sections/BaseSectionData.h"

namespace parttest {

using json = nlohmann::json;

template <class P>
json writePart(const P& part)
{
    json j;
    part.BaseSectionData::toJson(j);
    part.toJson(j);
    return j;
}

template <class P>
P readPart(json j)
{
    P part;
    part.BaseSectionData::fromJson(j);
    part.fromJson(j);
    return part;
}

template <class R>
json writeRecord(const R& record)
{
    json j;
    record.toJson(j);
    return j;
}

template <class R>
R readRecord(json j)
{
    R record;
    record.fromJson(j);
    return record;
}

// 'i' integer, 'n' floating number, 'b' boolean, 's' string, 'a' array,
// 'o' object, '-' anything else.
inline char kindOf(const json& v)
{
    if (v.is_number_integer())
        return 'i';
    if (v.is_number_float())
        return 'n';
    if (v.is_boolean())
        return 'b';
    if (v.is_string())
        return 's';
    if (v.is_array())
        return 'a';
    if (v.is_object())
        return 'o';
    return '-';
}

using Kinds = std::map<std::string, char>;

inline Kinds kindsOf(const json& j)
{
    Kinds kinds;
    for (auto it = j.begin(); it != j.end(); ++it)
        kinds[it.key()] = kindOf(it.value());
    return kinds;
}

inline const Kinds baseKinds{{"id", 'i'},         {"bEmpty", 'b'},      {"strTitle", 's'},
                             {"regionType", 's'}, {"sectionFlag", 's'}, {"className", 's'}};

// The base kinds plus the part's own.
inline Kinds withBase(Kinds own)
{
    own.insert(baseKinds.begin(), baseKinds.end());
    return own;
}

} // namespace parttest
