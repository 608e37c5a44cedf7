#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A tendon reference line, titled with its running number.
class SPANCORE_API TendonRelLine {
public:
    TendonRelLine();

    virtual void toJson(nlohmann::json& obj) const;
    virtual void fromJson(nlohmann::json& obj);

    void setData(const std::string& strType, const std::string& posX, const std::string& posY, double angle);
    // strType and strAngle stay.
    void setData(const std::string& posX, const std::string& posY);

    int64_t id;
    std::string strTitle;
    std::string strType;
    std::string posX;
    std::string posY;
    // An angle, held as a number despite its name.
    double strAngle = 0.0;
};
