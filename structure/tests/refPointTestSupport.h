#pragma once

// Helpers shared by the reinforcement tests (points, rebars, ribs, tendons).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace reinforcement_test {

using json = nlohmann::json;

template <class T>
json written(const T& object)
{
    json j;
    object.toJson(j);
    return j;
}

// Reads j into a default object and writes it again.
template <class T>
json rewritten(const json& j)
{
    T object;
    object.fromJson(j);
    return written(object);
}

// Writes through the free functions (as a container does), reads the text
// back into a fresh object and writes again: both texts must be the same.
template <class T>
std::string expectStableRoundTrip(const T& object)
{
    const json first = object;
    const T back = json::parse(first.dump(4)).get<T>();
    const json second = back;
    EXPECT_EQ(first.dump(4), second.dump(4));
    return first.dump(4);
}

// One reinforcement class, type-erased for the tables that cover them all.
struct ClassCase {
    const char* name;
    std::string expectedDefault;           // hand-written compact text
    std::function<void(json&)> writeDefaultInto; // toJson of a default object into j
    std::function<json(const json&)> reread;     // fromJson into a default object, then toJson

    json writeDefault() const
    {
        json j;
        writeDefaultInto(j);
        return j;
    }
};

template <class T>
ClassCase classCase(const char* name, std::string expectedDefault)
{
    return {name, std::move(expectedDefault), [](json& j) { T().toJson(j); },
            [](const json& j) { return rewritten<T>(j); }};
}

inline void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

inline std::string nameOf(const testing::TestParamInfo<ClassCase>& info) { return info.param.name; }

// Raises what reading j raises, as "id message" (empty when reading passes).
inline std::string readError(const ClassCase& c, const json& j)
{
    try {
        c.reread(j);
    } catch (const json::exception& e) {
        return std::to_string(e.id) + " " + e.what();
    }
    return std::string();
}

// The conventions every reinforcement class follows, run over the classes
// that each test file lists.
class ReinforcementJson : public testing::TestWithParam<ClassCase> {};

} // namespace reinforcement_test
