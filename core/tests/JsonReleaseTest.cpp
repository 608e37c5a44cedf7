#include <gtest/gtest.h>

#include <string>

#include "core/Json.h"
#include "core/JsonFile.h"
#include "core/tests/AllocationSeam.h"

using namespace Spanwork;
using allocationSeam::allocationsOf;

namespace {

// Arrays and objects nested depth deep, each level holding texts and
// numbers beside the next.
json nested(int depth)
{
    json document = json::object();
    json* level = &document;
    for (int i = 0; i < depth; ++i) {
        json next = i % 2 ? json::object() : json::array();
        if (level->is_array()) {
            level->push_back(i);
            level->push_back(std::string(40, 'x'));
            level->push_back(std::move(next));
            level = &level->back();
        } else {
            (*level)["a"] = i;
            (*level)["b"] = json::array({1, "two", json::object()});
            (*level)["z"] = std::move(next);
            level = &(*level)["z"];
        }
    }
    return document;
}

} // namespace

// Releasing a document allocates nothing (the JSON library's destructor
// allocates a list of what it still has to free, which ends the process
// where memory has run out), however wide or deep the document.
TEST(JsonRelease, AllocatesNothing)
{
    json wide = json::object();
    for (int i = 0; i < 2000; ++i)
        wide["m" + std::to_string(i)] = json::array({{{"id", i}, {"name", "node"}, {"list", {1, 2, 3}}}});
    json deep = nested(60);
    for (json* document : {&wide, &deep}) {
        EXPECT_EQ(allocationsOf([&] { releaseJson(*document); }), 0);
        EXPECT_TRUE(document->is_null());
    }
}

// Deeper than the levels it keeps in place, it keeps more where it may
// allocate, and otherwise finds the upper levels again from the document.
TEST(JsonRelease, DeepDocuments)
{
    json deep = nested(20000);
    releaseJson(deep);
    EXPECT_TRUE(deep.is_null());

    for (std::size_t kept : {2, 3, 64}) {
        json document = nested(300);
        EXPECT_EQ(allocationsOf([&] { detail::releaseJsonWith(document, kept, false); }), 0) << kept;
        EXPECT_TRUE(document.is_null());
    }
    json scalar = "text";
    releaseJson(scalar);
    EXPECT_TRUE(scalar.is_null());
}
