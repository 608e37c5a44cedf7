#pragma once

#include <string>
#include <utility>
#include <vector>

#include "girderdesk/BuildError.h"
#include "girderdesk/FormData.h"

namespace Girderdesk {

// Whether the test program started Qt as the tool does (--start-as-the-tool).
extern bool startedAsTheTool;

// The general values of a fresh window with the T girder, as the run command
// gathers them with the default bearing set; the tendon and rebar tables are
// left empty.
UIdata initialForm();

// The form's initial values for a section type ("T梁" or "小箱梁", as the
// switch sets them), with the tendon and rebar tables of a fresh window and
// the default bearing set.
UIdata exampleForm(const std::string& sectiontype);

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
