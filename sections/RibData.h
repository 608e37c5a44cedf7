#pragma once

#include <string>

// The dimension setter shared by the rib records (MRib and Trans_Rib), which
// carry the same members under the same names. Types 0 to 3 name their class;
// any other type keeps the previous class name.
template <class Rib>
void setRibData(Rib& rib, const std::string& title, int type, double hs, double ts, double bs0, double ts0,
                int bBDWY)
{
    static const char* const kinds[] = {"PlateRib", "LShapeRib", "TShapeRib", "UShapeRib"};
    rib.m_strTitle = title;
    rib.m_nType = type;
    if (type >= 0 && type <= 3)
        rib.className = kinds[type];
    rib.m_hs = hs;
    rib.m_ts = ts;
    rib.m_bs0 = bs0;
    rib.m_ts0 = ts0;
    rib.m_bBDWY = bBDWY;
}
