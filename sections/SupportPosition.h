#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A bearing position under the section, titled with its running number.
class SPANCORE_API SupportPosition {
public:
    SupportPosition();

    virtual void toJson(nlohmann::json& obj) const;
    virtual void fromJson(nlohmann::json& obj);

    void setSupportPos(const std::string& posX, const std::string& posY);

    int64_t id;
    std::string strTitle;
    std::string posX;
    std::string posY;
};
