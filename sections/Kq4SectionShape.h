#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Export.h"
#include "sections/Vec3d.h"

// One outline region: material or opening, a title and its points (z = 0).
struct SPANCORE_API ShapeRegion {
    bool bSolid = false;
    std::string regionTitle;
    std::vector<Vec3d> pointList;
};

// The outline of a section at one position.
struct SPANCORE_API Kq4SectionShape {
    std::string shapeName;
    std::vector<ShapeRegion> regionList;
    std::map<std::string, Vec3d> anchorPoints;
    std::map<std::string, Vec3d> supportPoints;
};
