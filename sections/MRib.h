#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// A dimension given as a value text or as an expression over the section's
// parameters.
class SPANCORE_API MCSectionCoorValue_UI {
public:
    MCSectionCoorValue_UI* addValue(const std::string& value);
    MCSectionCoorValue_UI* addExp(const std::string& exp);
    MCSectionCoorValue_UI* addCoorValue(const std::string& value, const std::string& exp);
    std::string get_strValue() const;
    std::string get_strExp() const;

    std::string m_strValue;
    std::string m_strExp;
    double m_dValue = 0.0;
    int32_t m_bFlag = 0;
};

// A stiffening-rib record of the structural model's rib table. Takes no ID.
class SPANCORE_API MRib {
public:
    // className follows the type: 0 plate, 1 L, 2 T, 3 U rib; any other type
    // keeps the previous className.
    void addData(const std::string& title, const int& type, const double& hs, const double& ts,
                 const double& bs0, double ts0, int bBDWY);
    // The expression is the trimDecimalText text of v.
    void addParam(double v);
    void addParameters(const std::string& exp);
    // Appends a copy; null does nothing.
    void addParameters(MCSectionCoorValue_UI* rec);

    int32_t m_bSymetric = 0;
    int32_t m_bLeftDir = 1;
    int32_t m_locateType = 1;
    double m_dthick = 0.0;
    std::string m_strTitle;
    int32_t m_bBDWY = 0;
    std::vector<MCSectionCoorValue_UI> m_Parameters;
    double m_hs = 0.0;
    double m_ts = 0.0;
    double m_bs0 = 0.0;
    double m_ts0 = 0.0;
    std::string className;
    int32_t m_nType = 0;
    std::string m_strThick;
};

SPANCORE_API void to_json(nlohmann::json& j, const MCSectionCoorValue_UI& value);
SPANCORE_API void from_json(const nlohmann::json& j, MCSectionCoorValue_UI& value);
SPANCORE_API void to_json(nlohmann::json& j, const MRib& rib);
SPANCORE_API void from_json(const nlohmann::json& j, MRib& rib);

} // namespace Spanwork
