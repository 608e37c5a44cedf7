/*
 * Declares a plain record that ties two nodes together, with setters to fill it and free functions
 * for its JSON form.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {

// Couples the chosen degrees of freedom of a slave node to a main node.
class SPANCORE_API MasterSlaveConstraint {
public:
    MasterSlaveConstraint();
    // Not explicit, so a std::string converts to a constraint implicitly, and each such conversion
    // draws an ID.
    MasterSlaveConstraint(const std::string& name);

    void setMainNode(const std::string& seat, const std::string& componentName, const std::string& node, int side = 0);
    void setSlaveNode(const std::string& seat, const std::string& componentName, const std::string& node, int side = 0);
    void setConstraint(bool dx, bool dy, bool dz, bool rx, bool ry, bool rz);

    std::string name;
    NodeSelectedInfo mainNode;
    std::string seat1;
    NodeSelectedInfo subNode;
    std::string seat2;
    // With all six flags false, a new constraint couples nothing until setConstraint or a read
    // sets some.
    bool dx = false;
    bool dy = false;
    bool dz = false;
    bool rx = false;
    bool ry = false;
    bool rz = false;
    int32_t id = 0;
};

SPANCORE_API void to_json(nlohmann::json& j, const MasterSlaveConstraint& c);
SPANCORE_API void from_json(const nlohmann::json& j, MasterSlaveConstraint& c);

} // namespace Spanwork
