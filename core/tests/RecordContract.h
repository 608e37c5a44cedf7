#pragma once

// The contract every record class keeps, checked over a registry of records.
//
// A folder registers a class by specialising Record<T> (deriving from
// RecordDefaults) in its tests, listing the type in a testing::Types<...>
// list and instantiating the suite once for that list:
//
//     template <>
//     struct Record<Foo> : RecordDefaults {
//         static constexpr const char* golden = "analysis/tests/golden/Foo.json";
//         static Keys keys() { return {"name", "count"}; }   // from the format
//         static Foo sample(Sequence& s)                     // every member distinct
//         {
//             Foo x;
//             x.name = s.text();
//             x.count = s.integer();
//             return x;
//         }
//     };
//     using AnalysisRecords = testing::Types<Foo, Bar>;
//     INSTANTIATE_TYPED_TEST_SUITE_P(Analysis, RecordContract, AnalysisRecords);
//
// The golden file holds the sample's text (dump(4)). A new class writes its
// file once with SPANWORK_WRITE_GOLDEN=1 in the environment; check the text
// by hand before committing it.

#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/tests/JsonTestSupport.h"

namespace contract {

using json = nlohmann::json;
using Keys = jsontest::Keys;

// Distinct values for the members of a sample: every call gives a value
// that no earlier call gave (bools alternate).
class Sequence {
public:
    int32_t integer() { return next_++; }
    double real() { return next_++ + 0.25; }
    std::string text() { return "t" + std::to_string(next_++); }
    bool flag() { return (next_++ % 2) == 0; }

    // A filled element of a record type (its own sample).
    template <class T>
    T make();

private:
    int32_t next_ = 1;
};

template <class T>
struct Record;

struct RecordDefaults {
    // Keys whose absence reading tolerates (fetched, read only in another
    // state, or not read at all).
    static Keys notRequired() { return {}; }
    // Keys that are written but not read at all.
    static Keys notRead() { return {}; }
    // Keys that may repeat a value found elsewhere in the sample's text
    // (codes derived from a text, fixed texts).
    static Keys sameValue() { return {}; }
    // The JSON library's error for a missing required key: 403 where keys are
    // presence-checked; a reader that fetches a missing key as null fails
    // converting it (302).
    static constexpr int missingKeyError = 403;
    // Required keys that fail with an error of their own (such as 214 for a
    // list read from its first element).
    static std::map<std::string, int> missingKeyErrors() { return {}; }
};

template <class T>
T Sequence::make()
{
    return Record<T>::sample(*this);
}

template <class T>
json writtenSample()
{
    Sequence s;
    return jsontest::toJson(Record<T>::sample(s));
}

// Every number and text under the keys of j (nested objects and arrays
// included), each with the key that holds it.
inline void collectValues(const json& j, const std::string& key, const Keys& skip,
                          std::multimap<std::string, std::string>& values)
{
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!skip.count(it.key()))
                collectValues(it.value(), it.key(), skip, values);
    } else if (j.is_array()) {
        for (const json& e : j)
            collectValues(e, key, skip, values);
    } else if (j.is_number() || (j.is_string() && !j.get<std::string>().empty())) {
        values.emplace(j.is_number() ? std::to_string(j.get<double>()) : j.get<std::string>(), key);
    }
}

template <class T>
class RecordContract : public testing::Test {};

TYPED_TEST_SUITE_P(RecordContract);

// The written keys are exactly those of the format.
TYPED_TEST_P(RecordContract, WritesTheKeysOfTheFormat)
{
    EXPECT_EQ(jsontest::keysOf(writtenSample<TypeParam>()), Record<TypeParam>::keys());
}

// The sample writes the text captured in its golden file.
TYPED_TEST_P(RecordContract, WritesTheGoldenText)
{
    jsontest::expectGoldenText(Record<TypeParam>::golden, writtenSample<TypeParam>());
}

// Write, parse, read into a default object, write: the same text.
TYPED_TEST_P(RecordContract, ReadsBackToTheSameText)
{
    Sequence s;
    jsontest::expectStableText(Record<TypeParam>::sample(s));
}

// Each member lands under its own key: no value of the sample shows twice.
TYPED_TEST_P(RecordContract, WritesEachMemberOnce)
{
    std::multimap<std::string, std::string> values;
    collectValues(writtenSample<TypeParam>(), "", Record<TypeParam>::sameValue(), values);
    for (auto it = values.begin(); it != values.end();) {
        const auto range = values.equal_range(it->first);
        if (std::distance(range.first, range.second) > 1) {
            std::string keys;
            for (auto k = range.first; k != range.second; ++k)
                keys += " \"" + k->second + "\"";
            ADD_FAILURE() << "value " << it->first << " written under" << keys;
        }
        it = range.second;
    }
}

// Removing a required key fails: 403 naming it, or the error the record gives.
TYPED_TEST_P(RecordContract, RequiresEveryCheckedKey)
{
    Keys skip = Record<TypeParam>::notRequired();
    for (const std::string& key : Record<TypeParam>::notRead())
        skip.insert(key);
    jsontest::expectEveryKeyRequired<TypeParam>(writtenSample<TypeParam>(), skip, Record<TypeParam>::missingKeyError,
                                                Record<TypeParam>::missingKeyErrors());
}

// A text where a number is read (a key or the first element of a number
// list) fails with type error 302.
TYPED_TEST_P(RecordContract, RefusesTextForNumber)
{
    const json written = writtenSample<TypeParam>();
    const Keys notRead = Record<TypeParam>::notRead();
    for (auto it = written.begin(); it != written.end(); ++it) {
        if (notRead.count(it.key()))
            continue;
        json copy = written;
        if (it.value().is_number())
            copy[it.key()] = "x";
        else if (it.value().is_array() && !it.value().empty() && it.value()[0].is_number())
            copy[it.key()][0] = "x";
        else
            continue;
        TypeParam fresh;
        EXPECT_EQ(jsontest::jsonErrorId([&] { from_json(copy, fresh); }), 302) << it.key();
    }
}

REGISTER_TYPED_TEST_SUITE_P(RecordContract, WritesTheKeysOfTheFormat, WritesTheGoldenText, ReadsBackToTheSameText,
                            WritesEachMemberOnce, RequiresEveryCheckedKey, RefusesTextForNumber);

// Names the tests of a list's part by their place in the whole list, so a
// list instantiated in parts (one source each, compiled in parallel) keeps
// the names it has in one piece:
//     INSTANTIATE_TYPED_TEST_SUITE_P(Analysis, RecordContract, AnalysisRecordsPart2, NumberedFrom<24>);
template <int First>
struct NumberedFrom {
    template <class T>
    static std::string GetName(int i)
    {
        return std::to_string(First + i);
    }
};

} // namespace contract
