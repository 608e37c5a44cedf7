#pragma once

#include <string>
#include <utility>
#include <vector>

#include "girderdesk/common/BuildError.h"

// What the tests of every folder of the tool share: the committed drawings,
// drawings written for a test, and the failures the tool raises.
namespace Girderdesk {

// One polyline of a drawing: its layer (UTF-8) and vertices.
struct DrawnPolyline {
    std::string layer;
    std::vector<std::pair<double, double>> vertices;
};

// An ASCII drawing of release 2000 (code page 936) holding the polylines in
// order, written to path.
void writeGbkDrawing(const std::string& path, const std::vector<DrawnPolyline>& polylines);

// A committed file of girderdesk/tests/data.
std::string sample(const std::string& name);

// The message of the BuildError f raises, empty when it raises none.
template <class F>
std::string failureOf(F&& f)
{
    try {
        f();
    } catch (const BuildError& e) {
        return e.what();
    }
    return "";
}

// What a check expecting a failure that starts with expected compares: the
// failure cut to that length, or the whole failure where none is expected
// (expected empty), so that a wrong refusal never passes as none.
inline std::string failureStart(const std::string& failure, const std::string& expected)
{
    return expected.empty() ? failure : failure.substr(0, expected.size());
}

} // namespace Girderdesk
