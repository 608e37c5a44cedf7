#pragma once

#include <string>
#include <vector>

// The records a section script fills, registered in Lua under these names.

// A point slot; x = y = -999 marks it unset.
struct onePoint {
    double x = -999.0;
    double y = -999.0;
};

// Whether p is an unset slot: x and y both within 1 of -999.
inline bool unsetPoint(const onePoint& p)
{
    return p.x > -1000.0 && p.x < -998.0 && p.y > -1000.0 && p.y < -998.0;
}

// One region of a script group. Scripts reach only vecPoint and bSolid.
struct oneRegion {
    std::vector<onePoint> vecPoint;
    bool bSolid = true;
    double dNum = 0.0;
    std::string strRegion;
    std::string strMaterial = "C50";
};

// The result object of a script run ("SectionG" in Lua): four groups of regions.
struct Section {
    std::vector<oneRegion> S0;
    std::vector<oneRegion> S1;
    std::vector<oneRegion> S2;
    std::vector<oneRegion> S3;
};
