#pragma once

#include <stdexcept>
#include <string>

namespace Girderdesk {

// The one error a command of the tool raises on bad input. The message is
// UTF-8 and names what failed and where (field, table cell, file line).
class BuildError : public std::runtime_error {
public:
    explicit BuildError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Girderdesk
