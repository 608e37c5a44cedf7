/*
 * Holds plain public numbers with no methods, checks or stated units, so a caller must fill what
 * it needs; x, y, u and v start at 10, the rest at 0.
 */
#pragma once

#include "core/Export.h"

namespace Spanwork {

// The parameters of the box-girder generator.
class SPANCORE_API BoxSectionParm {
public:
    double H = 0.0;
    double B = 0.0;
    double L = 0.0;
    double tt = 0.0;
    double bt = 0.0;
    double zf = 0.0;
    double bf = 0.0;
    double xf = 0.0;
    double kf = 0.0;
    double pl = 0.0;
    double dD = 0.0;
    double dG = 0.0;
    double d = 0.0;
    double n = 0.0;
    double c = 0.0;
    double x = 10.0;
    double y = 10.0;
    double u = 10.0;
    double v = 10.0;
    double dR = 0.0;
    double yR = 0.0;
};

} // namespace Spanwork
