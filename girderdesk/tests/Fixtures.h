#pragma once

#include <string>

#include "girderdesk/BuildError.h"
#include "girderdesk/FormData.h"

namespace Girderdesk {

// The general values of a fresh window with the T girder, as the run command
// gathers them with the default bearing set; the tendon and rebar tables are
// left empty.
UIdata initialForm();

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

} // namespace Girderdesk
