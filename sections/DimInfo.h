#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A dimension annotation between two region points; carried from file to file.
class SPANCORE_API DimInfo {
public:
    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    // Placeholders that the reader overwrites.
    std::string strName = "ty";
    std::string dimType = "t";
    std::string beginRegion = "t";
    std::string beginIndex = "t";
    std::string endRegion = "e";
    std::string endIndex = "u";
    std::string strValue = "l";
};

// An installation-order entry; carried from file to file.
class SPANCORE_API InstallInfo {
public:
    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    std::string strFlag = "cc";
    int32_t order = 88;
    std::string install = "cc";
};
