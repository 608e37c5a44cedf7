#pragma once

#include <string>
#include <vector>

#include "girderdesk/form/FormData.h"
#include "girderdesk/model/Section.h"
#include "project/KQ4Model.h"

// The ordinary reinforcement of the girders and diaphragms, from the rebar
// tables of the form (diameter, number of bars or legs, cover or spacing in m).
namespace Girderdesk {

// One SteelBar per girder of allspans (left to right), appended to the
// model's rebar list: top and bottom longitudinal layers and the stirrup
// zones along the girder (dense at the ends and the piers, standard between).
// Reads L1 to L4 of sectiondata.
void steel_rosswise(Spanwork::KQ4Model& model, const Rows& steel_ZJdata, const Rows& steel_GJdata,
                    const std::vector<std::vector<double>>& allspans, const SectionInput& sectiondata);

// The SteelBar of one diaphragm of length HLlength (m), appended to the
// model's rebar list.
void steel_HL(Spanwork::KQ4Model& model, const std::string& HLname, const DiaphragmSteel& HLsteel,
              double HLlength);

// Reads every cell of the rebar tables that the two builders read, raising
// their BuildError for the first bad one; builds nothing.
void checkSteelTables(const Rows& steel_ZJdata, const Rows& steel_GJdata, const DiaphragmSteel& HLsteel);

} // namespace Girderdesk
