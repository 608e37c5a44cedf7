#pragma once

#include "girderdesk/FormData.h"

namespace Girderdesk {

// The general values of a fresh window with the T girder, as the run command
// gathers them with the default bearing set; the tendon and rebar tables are
// left empty.
UIdata initialForm();

} // namespace Girderdesk
