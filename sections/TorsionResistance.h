#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// The torsion check data of a section; numbers are held as texts.
class SPANCORE_API TorsionResistance {
public:
    TorsionResistance();

    // bot takes the top text.
    void addData(const std::string& strType, const std::string& height, const std::string& width,
                 const std::string& top, const std::string& web, const std::string& coreWidth,
                 const std::string& coreHeight, const std::string& stirrupMat, const std::string& zjMat,
                 const std::string& stirrupD, const std::string& stirrupDist, const std::string& zjd,
                 const std::string& zjcount);

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);
    // The record alone as a JSON file; raises std::system_error naming the
    // path when the file cannot be written.
    void writeToFile(const std::string& path) const;

    std::string strType;
    std::string height = "1000";
    std::string width = "1000";
    std::string top = "200";
    std::string bot = "200";
    std::string web = "200";
    std::string coreWidth = "500";
    std::string coreHeight = "500";
    std::string stirrupMat;
    std::string zjMat;
    std::string stirrupD = "24";
    std::string stirrupDist = "100";
    std::string zjd = "32";
    std::string zjcount = "10";
};
