#pragma once

#include <string>

#include "girderdesk/form/FormData.h"

// The form's values as a fresh window holds them, for the tests of the
// builders and for the benchmark.
namespace Girderdesk {

// The general values of a fresh window with the T girder, as the run command
// gathers them with the default bearing set; the tendon and rebar tables are
// left empty.
UIdata initialForm();

// The form's initial values for a section type ("T梁" or "小箱梁", as the
// switch sets them), with the tendon and rebar tables of a fresh window and
// the default bearing set.
UIdata exampleForm(const std::string& sectiontype);

} // namespace Girderdesk
