#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Girderdesk {

// The widget of the form a message is about, by object name, and for a table
// its cell (from 0); empty when the message is about no widget.
struct FormPlace {
    std::string widget;
    int row = -1;
    int column = -1;
};

// The one error a command of the tool raises on bad input. The message is
// UTF-8 and names what failed and where (field, table cell, file line).
class BuildError : public std::runtime_error {
public:
    explicit BuildError(const std::string& message, FormPlace place = {})
        : std::runtime_error(message), where(std::move(place))
    {
    }

    const FormPlace& place() const { return where; }

private:
    FormPlace where;
};

} // namespace Girderdesk
