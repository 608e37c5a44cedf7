#pragma once

#include <array>
#include <string>
#include <vector>

#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

// One entry per table row, the trimmed UTF-8 texts of its non-empty cells.
using Rows = std::vector<std::vector<std::string>>;

// Two rows (end supports, inner supports) of SDx, SDy, SDz, SRx, SRy, SRz.
using StiffnessSet = std::array<std::array<Number, 6>, 2>;

// Section and position values. Section dimensions in mm, positions along a
// girder in m.
struct SectionData {
    std::string sectiontype;
    double L1 = 0.0;
    double L2 = 0.0;
    double L3 = 0.0;
    double L4 = 0.0;
    double H = 0.0;
    double H1 = 0.0;
    double H2 = 0.0;
    double H3 = 0.0;
    double H4 = 0.0;
    double T1 = 0.0;
    double T2 = 0.0;
    double B0 = 0.0;
    double B1 = 0.0;
    double B2 = 0.0;
    double BxL = 0.0;
    double BxR = 0.0;
    double Bs = 0.0;
    double Bf1 = 0.0;
    double Bf2 = 0.0;
    Number K = 0LL;
    Number T3 = 0LL;
    double wideD = 0.0;
    double e1 = 0.0;
    double e2 = 0.0;
    double s1 = 0.0;
};

struct GeneralData {
    std::string projectname;
    std::string yansuan;
    std::string guifan;
    SectionData sectionData;
    Rows ConstructionData;
    StiffnessSet StiffnessData{};
    Rows OperationData;
    std::array<double, 2> DHLsectiondata{};
    std::array<double, 2> ZHLsectiondata{};
    std::vector<double> XNHLD;
};

struct DiaphragmSteel {
    Rows HLzj;
    Rows HLgj;
};

// The form's values, gathered afresh for every run and save command.
struct UIdata {
    GeneralData data;
    Rows tendon_crosswisedata;
    Rows tendon_negativedata;
    Rows tendon_PWdata;
    Rows steel_ZJdata;
    Rows steel_GJdata;
    DiaphragmSteel HLsteel;
};

} // namespace Girderdesk
