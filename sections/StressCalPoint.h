#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A stress-calculation point, titled with its running number.
class SPANCORE_API StressCalPoint {
public:
    StressCalPoint();

    virtual void toJson(nlohmann::json& obj) const;
    virtual void fromJson(nlohmann::json& obj);

    void setTitle(const std::string& title);
    // Stores both texts, then parses both (std::stod rules); on failure dx and
    // dy keep their values.
    void setData(const std::string& posX, const std::string& posY);
    void setData(const std::string& posX, const std::string& posY, double dx, double dy);

    std::string strTitle;
    std::string applySection;
    std::string posX;
    std::string posY;
    double dx = 0.0;
    double dy = 0.0;
    bool bCalMain = true;
    bool bAutoCalcShear = false;
    int64_t id;
};
