#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// The section-wide base settings.
class SPANCORE_API SectionBaseData {
public:
    SectionBaseData();

    // strGradientCInfo stays.
    void setData(const std::string& beamLineX, const std::string& beamLineY, int splitNumber,
                 const std::string& strSecType, int bAutoSortPoint, int neutralAxisType);

    // strGradientCInfo is written without its final ";".
    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    std::string beamLineX;
    std::string beamLineY;
    int32_t splitNumber = 0;
    std::string strSecType;
    std::string strGradientCInfo;
    int32_t bAutoSortPoint = 1;
    int32_t neutralAxisType = 1;
};

// One sub-section: the main section or a part cast later.
class SPANCORE_API TranSubSectionInfo {
public:
    TranSubSectionInfo();

    // matAge stays; reinforce is stored as its decimal text.
    void setData(const std::string& strSectionFlag, const std::string& strMat, const std::string& structureOrder,
                 const std::string& effectiveWidthMode, const std::string& effectiveWidthType, int nDefaultNumber,
                 double atmoLength, int reinforce);
    // Touches these three members only.
    void setData(const std::string& strSectionFlag, const std::string& strMat, const std::string& effectiveWidthMode);

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    std::string strSectionFlag;
    std::string strMat;
    std::string structureOrder;
    std::string effectiveWidthMode;
    std::string effectiveWidthType;
    int32_t nDefaultNumber = 5;
    double atmoLength = 0.0;
    std::string reinforceSection;
    double matAge = 0.0;
};
