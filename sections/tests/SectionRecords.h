#pragma once

// The sections records registered in the contract suite: a sample with distinct
// values and the key set of the format for each.

#include "sections/MRib.h"
#include "core/tests/RecordContract.h"

namespace contract {

using namespace Spanwork;

template <>
struct Record<MCSectionCoorValue_UI> : RecordDefaults {
    static constexpr const char* golden = "sections/tests/golden/MCSectionCoorValue_UI.json";
    static Keys keys() { return {"m_strValue", "m_strExp", "m_dValue", "m_bFlag"}; }
    static MCSectionCoorValue_UI sample(Sequence& s)
    {
        MCSectionCoorValue_UI x;
        x.m_strValue = s.text();
        x.m_strExp = s.text();
        x.m_dValue = s.real();
        x.m_bFlag = s.integer();
        return x;
    }
};

template <>
struct Record<MRib> : RecordDefaults {
    static constexpr const char* golden = "sections/tests/golden/MRib.json";
    static Keys keys()
    {
        return {"m_bSymetric", "m_bLeftDir", "m_locateType", "m_dthick", "m_strTitle", "m_bBDWY", "m_Parameters",
                "m_hs", "m_ts", "m_bs0", "m_ts0", "className", "m_nType", "m_strThick"};
    }
    static MRib sample(Sequence& s)
    {
        MRib x;
        x.m_bSymetric = s.integer();
        x.m_bLeftDir = s.integer();
        x.m_locateType = s.integer();
        x.m_dthick = s.real();
        x.m_strTitle = s.text();
        x.m_bBDWY = s.integer();
        x.m_Parameters = {s.make<MCSectionCoorValue_UI>()};
        x.m_hs = s.real();
        x.m_ts = s.real();
        x.m_bs0 = s.real();
        x.m_ts0 = s.real();
        x.className = s.text();
        x.m_nType = s.integer();
        x.m_strThick = s.text();
        return x;
    }
};

using SectionRecords = testing::Types<MCSectionCoorValue_UI, MRib>;

} // namespace contract
