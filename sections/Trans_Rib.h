#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "sections/SteelPlateSection.h"

// A stiffening rib of a section's rib list (the section's twin of MRib).
class SPANCORE_API Trans_Rib {
public:
    // className follows the type: 0 plate, 1 L, 2 T, 3 U rib; any other type
    // keeps the previous className.
    void addData(const std::string& title, const int& type, const double& hs, const double& ts, const double& bs0,
                 double ts0, int bBDWY);
    // The expression is v in "%f" form.
    void addParameters(double v);
    void addParameters(const std::string& exp);
    // A null record adds nothing.
    void addParameters(Trans_CSectionCoorValue_UI* rec);

    // "m_Parameters" is appended to and absent when empty; reading refills it.
    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    int32_t m_bSymetric = 0;
    int32_t m_bLeftDir = 1;
    int32_t m_locateType = 1;
    double m_dthick = 0.0;
    std::string m_strTitle;
    int32_t m_bBDWY = 0;
    std::vector<Trans_CSectionCoorValue_UI> m_Parameters;
    double m_hs = 0.0;
    double m_ts = 0.0;
    double m_bs0 = 0.0;
    double m_ts0 = 0.0;
    std::string className;
    int32_t m_nType = 0;
    std::string m_strThick;
};
