#pragma once

// Checks of setters with many arguments: called with the distinct values
// 1, 2, 3, ... in argument order (texts "1", "2", ...), each member must
// hold the value of its own argument, so two swapped arguments show.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace settertest {

// One member a setter fills and what it holds after the call.
struct Landed {
    template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
    Landed(const char* name_, N value) : name(name_), number(static_cast<double>(value))
    {
    }
    Landed(const char* name_, std::string value) : name(name_), isText(true), text(std::move(value)) {}

    const char* name;
    bool isText = false;
    double number = 0.0;
    std::string text;
};

// The i-th entry (from 0) must hold first + i.
inline void expectArgumentsInOrder(const std::vector<Landed>& members, int first = 1)
{
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int expected = first + static_cast<int>(i);
        if (members[i].isText)
            EXPECT_EQ(members[i].text, std::to_string(expected)) << members[i].name;
        else
            EXPECT_EQ(members[i].number, expected) << members[i].name;
    }
}

// For setters of flags: called once per argument with only that argument
// set, the members (in argument order) must equal the arguments.
template <std::size_t N>
void expectEachFlagAlone(const std::function<std::array<bool, N>(const std::array<bool, N>&)>& setAndRead)
{
    for (std::size_t i = 0; i < N; ++i) {
        std::array<bool, N> args{};
        args[i] = true;
        EXPECT_EQ(setAndRead(args), args) << "argument " << i;
    }
}

} // namespace settertest
