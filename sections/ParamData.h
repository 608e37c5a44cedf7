#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A control point of a section parameter along the component.
class SPANCORE_API ParamPoint {
public:
    // A straight-line point.
    ParamPoint();
    void toJson(nlohmann::json& obj) const;
    // Missing keys read as null and fail with type error 302.
    void fromJson(nlohmann::json& obj);

    double x = 0.0;
    double y = 0.0;
    std::string strX;
    std::string strType;
    std::string strFunction;
};

// A named section parameter with control points; also a fixed dimension.
class SPANCORE_API ParamData {
public:
    ParamData() = default;
    ParamData(const std::string& name, double value, const std::string& remark);

    // The eleven members of a fixed dimension; the section names of the links,
    // the second left link, the points and the lists stay.
    void ParamInit(const std::string& title, const std::string& remark, double defaultValue,
                   const std::string& dimType, bool leftLinkage, const std::string& leftRegion, int leftPtIndex,
                   bool rightLinkage, const std::string& rightRegion, int rightPtIndex, double offset);
    // A straight-line point.
    void addControlPoint(double x, double y);
    void addControlPoint(double x, double y, const std::string& strX, const std::string& strType,
                         const std::string& strFunction);
    // Appends x, y, 0.0 to list (not emptied first).
    void addPoint(double x, double y, std::vector<double>& list);

    // "controlPointTable" only when there are control points.
    void toJson(nlohmann::json& obj) const;
    // Missing scalars fail with type error 302; the lists are refilled.
    void fromJson(nlohmann::json& obj);

    std::string strTitle;
    std::string strRemark;
    double defaultValue = 0.0;
    double dScale = 1.0;
    std::string strDimType;
    std::vector<double> startPt;
    std::vector<double> endPt;
    std::vector<ParamPoint> controlPointTable;
    bool leftLinkage = false;
    std::string strLeftSection;
    std::string strLeftRegion;
    int32_t leftPtIndex = 0;
    bool leftLinkageR = false;
    std::string strLeftSectionR;
    std::string strLeftRegionR;
    int32_t leftPtIndexR = 0;
    bool rightLinkage = false;
    std::string strRightSection;
    std::string strRightRegion;
    int32_t rightPtIndex = 0;
    double dOffset = 0.0;
};
