#pragma once

namespace Girderdesk {

// Whether the test program started Qt as the tool does (--start-as-the-tool).
extern bool startedAsTheTool;

} // namespace Girderdesk
