#pragma once

#include <string>
#include <system_error>

// File system failures worded for the tool's messages.
namespace Girderdesk {

// The reason of a failed open, read or write, in Chinese for the common
// causes, else the system's own text.
std::string systemErrorText(const std::error_code& error);

} // namespace Girderdesk
