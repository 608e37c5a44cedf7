#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Export.h"

// A control point of a section parameter along the component.
class SPANCORE_API ParamPoint {
public:
    double x = 0.0;
    double y = 0.0;
    std::string strX;
    std::string strType;
    std::string strFunction;
};

// A named section parameter with control points; also a fixed dimension.
class SPANCORE_API ParamData {
public:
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
