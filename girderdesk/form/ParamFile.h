#pragma once

#include <string>
#include <vector>

#include "girderdesk/form/FormData.h"
#include "girderdesk/form/ListNotation.h"

// The 19-line parameter text file that keeps the form's values.
namespace Girderdesk {

// What the file holds, line by line (lengths in m).
struct ParamValues {
    std::string projectname;       // 1
    std::string sectiontype;       // 2
    std::string yansuan;           // 3
    std::string guifan;            // 4
    std::vector<Value> front;      // 5: H, L1, L2, L3, L4, s1
    std::vector<Value> positions;  // 6: e1, e2, wideD
    std::vector<Value> diaphragms; // 7: DHLD, DHLH, ZHLD, ZHLH
    std::vector<Value> widths;     // 8: virtual-diaphragm widths
    std::vector<Value> section;    // 9: H1 ... Bf2, K, T3
    ValueRows steel_GJdata;        // 10
    ValueRows steel_ZJdata;        // 11
    ValueRows HLgj;                // 12
    ValueRows HLzj;                // 13
    ValueRows tendon_crosswisedata; // 14
    ValueRows tendon_negativedata; // 15
    ValueRows ConstructionData;    // 16
    ValueRows OperationData;       // 17
    std::string supportChoice;     // 18
    ValueRows supportRows;         // 19
};

// The bearing choice that takes the fixed stiffness set.
extern const char* const defaultSupportChoice;

// The whole file as UTF-8 text, lines 1 to 18 each ending in "\n". The bearing
// rows are written only when the choice is not the default one. A project name
// holding a line break is refused (the file could not be read back).
std::string paramFileText(const UIdata& values, const std::string& supportChoice, const Rows& supportRows,
                          Printable printable);

// Parses the file's bytes; any fault raises BuildError and nothing is returned.
// A table line holds as many rows as its table (or none), each empty or as
// wide as the table.
ParamValues parseParamFile(const std::string& bytes);

} // namespace Girderdesk
