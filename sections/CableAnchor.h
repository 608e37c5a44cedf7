#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A cable anchor point of a section.
class SPANCORE_API CableAnchor {
public:
    CableAnchor();

    virtual void toJson(nlohmann::json& obj) const;
    virtual void fromJson(nlohmann::json& obj);

    // Parses both texts (std::stod rules, '.' always); on failure nothing
    // changes: std::invalid_argument or std::out_of_range.
    void setData(const std::string& posX, const std::string& posY);

    int64_t id;
    std::string strTitle;
    std::string posX;
    std::string posY;
    double dx = 0.0;
    double dy = 0.0;
    std::string vertCalMethod;
};
