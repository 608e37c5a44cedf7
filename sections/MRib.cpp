#include "sections/MRib.h"

#include "core/Json.h"
#include "core/NumberText.h"

namespace Spanwork {

MCSectionCoorValue_UI* MCSectionCoorValue_UI::addValue(const std::string& value)
{
    m_strValue = value;
    return this;
}

MCSectionCoorValue_UI* MCSectionCoorValue_UI::addExp(const std::string& exp)
{
    m_strExp = exp;
    return this;
}

MCSectionCoorValue_UI* MCSectionCoorValue_UI::addCoorValue(const std::string& value, const std::string& exp)
{
    m_strValue = value;
    m_strExp = exp;
    return this;
}

std::string MCSectionCoorValue_UI::get_strValue() const { return m_strValue; }

std::string MCSectionCoorValue_UI::get_strExp() const { return m_strExp; }

void MRib::addData(const std::string& title, const int& type, const double& hs, const double& ts,
                   const double& bs0, double ts0, int bBDWY)
{
    static const char* const kinds[] = {"PlateRib", "LShapeRib", "TShapeRib", "UShapeRib"};
    m_strTitle = title;
    m_nType = type;
    if (type >= 0 && type <= 3)
        className = kinds[type];
    m_hs = hs;
    m_ts = ts;
    m_bs0 = bs0;
    m_ts0 = ts0;
    m_bBDWY = bBDWY;
}

void MRib::addParam(double v) { addParameters(trimDecimalText(v)); }

void MRib::addParameters(const std::string& exp)
{
    MCSectionCoorValue_UI rec;
    rec.m_strExp = exp;
    m_Parameters.push_back(rec);
}

void MRib::addParameters(MCSectionCoorValue_UI* rec)
{
    if (rec != nullptr)
        m_Parameters.push_back(*rec);
}

void to_json(json& j, const MCSectionCoorValue_UI& value)
{
    writeRawText(j, "m_strValue", value.m_strValue);
    writeRawText(j, "m_strExp", value.m_strExp);
    writeValue(j, "m_dValue", value.m_dValue);
    writeValue(j, "m_bFlag", value.m_bFlag);
}

void from_json(const json& j, MCSectionCoorValue_UI& value)
{
    const Presence u = Presence::Unchecked;
    readRawText(j, "m_strValue", value.m_strValue, u);
    readRawText(j, "m_strExp", value.m_strExp, u);
    readValue(j, "m_dValue", value.m_dValue, u);
    readValue(j, "m_bFlag", value.m_bFlag, u);
}

void to_json(json& j, const MRib& rib)
{
    writeValue(j, "m_bSymetric", rib.m_bSymetric);
    writeValue(j, "m_bLeftDir", rib.m_bLeftDir);
    writeValue(j, "m_locateType", rib.m_locateType);
    writeValue(j, "m_dthick", rib.m_dthick);
    writeText(j, "m_strTitle", rib.m_strTitle);
    writeValue(j, "m_bBDWY", rib.m_bBDWY);
    writeList(j, "m_Parameters", rib.m_Parameters);
    writeValue(j, "m_hs", rib.m_hs);
    writeValue(j, "m_ts", rib.m_ts);
    writeValue(j, "m_bs0", rib.m_bs0);
    writeValue(j, "m_ts0", rib.m_ts0);
    writeRawText(j, "className", rib.className);
    writeValue(j, "m_nType", rib.m_nType);
    writeRawText(j, "m_strThick", rib.m_strThick);
}

void from_json(const json& j, MRib& rib)
{
    const Presence u = Presence::Unchecked;
    readValue(j, "m_bSymetric", rib.m_bSymetric, u);
    readValue(j, "m_bLeftDir", rib.m_bLeftDir, u);
    readValue(j, "m_locateType", rib.m_locateType, u);
    readValue(j, "m_dthick", rib.m_dthick, u);
    readText(j, "m_strTitle", rib.m_strTitle, u);
    readValue(j, "m_bBDWY", rib.m_bBDWY, u);
    // A value that is not an array leaves the list as it was.
    readList(j, "m_Parameters", rib.m_Parameters, ListRead{Presence::Checked, NonArray::Keep, ListMode::Replace});
    readValue(j, "m_hs", rib.m_hs, u);
    readValue(j, "m_ts", rib.m_ts, u);
    readValue(j, "m_bs0", rib.m_bs0, u);
    readValue(j, "m_ts0", rib.m_ts0, u);
    readRawText(j, "className", rib.className, u);
    readValue(j, "m_nType", rib.m_nType, u);
    readRawText(j, "m_strThick", rib.m_strThick, u);
}

} // namespace Spanwork
