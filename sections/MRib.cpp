/*
 * Fills rib records and their parameter lists, and maps both record types to and from JSON. One
 * fields template per type names the keys for writing and reading alike, so a member added there
 * takes part in both. The list of parameters is nested in the rib's own JSON.
 */
#include "sections/MRib.h"

#include "core/Fields.h"
#include "core/NumberText.h"
#include "sections/RibData.h"

namespace Spanwork {

// Replaces the value text and leaves the expression alone; returning this lets calls be chained.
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
    // Both texts are replaced together; m_dValue and m_bFlag keep what they held.
    m_strValue = value;
    m_strExp = exp;
    return this;
}

std::string MCSectionCoorValue_UI::get_strValue() const { return m_strValue; }

std::string MCSectionCoorValue_UI::get_strExp() const { return m_strExp; }

void MRib::addData(const std::string& title, const int& type, const double& hs, const double& ts,
                   const double& bs0, double ts0, int bBDWY)
{
    setRibData(*this, title, type, hs, ts, bs0, ts0, bBDWY);
}

void MRib::addParam(double v) { addParameters(trimDecimalText(v)); }

void MRib::addParameters(const std::string& exp)
{
    // Only the expression is filled in: the value text stays empty, and m_dValue and m_bFlag stay
    // 0.
    MCSectionCoorValue_UI rec;
    rec.m_strExp = exp;
    m_Parameters.push_back(rec);
}

// The caller keeps ownership of rec, and later changes to it do not reach the stored copy.
void MRib::addParameters(MCSectionCoorValue_UI* rec)
{
    if (rec != nullptr)
        m_Parameters.push_back(*rec);
}

template <class IO>
void fields(IO& io, FieldRef<IO, MCSectionCoorValue_UI>& value)
{
    io.usePresence(Presence::Unchecked);
    io.rawText("m_strValue", value.m_strValue);
    io.rawText("m_strExp", value.m_strExp);
    io.value("m_dValue", value.m_dValue);
    io.value("m_bFlag", value.m_bFlag);
}

void to_json(json& j, const MCSectionCoorValue_UI& value) { writeFields(j, value); }

void from_json(const json& j, MCSectionCoorValue_UI& value) { readFields(j, value); }

template <class IO>
void fields(IO& io, FieldRef<IO, MRib>& rib)
{
    // Holds for the entries that name no presence of their own; m_Parameters below passes Checked.
    io.usePresence(Presence::Unchecked);
    io.value("m_bSymetric", rib.m_bSymetric);
    io.value("m_bLeftDir", rib.m_bLeftDir);
    io.value("m_locateType", rib.m_locateType);
    io.value("m_dthick", rib.m_dthick);
    io.text("m_strTitle", rib.m_strTitle);
    io.value("m_bBDWY", rib.m_bBDWY);
    // A value that is not an array leaves the list as it was.
    io.list("m_Parameters", rib.m_Parameters, ListRead{Presence::Checked, NonArray::Keep, ListMode::Replace});
    io.value("m_hs", rib.m_hs);
    io.value("m_ts", rib.m_ts);
    io.value("m_bs0", rib.m_bs0);
    io.value("m_ts0", rib.m_ts0);
    io.rawText("className", rib.className);
    // Read as a value of its own: className comes from its own key here and is not derived from
    // the type, as it is in addData.
    io.value("m_nType", rib.m_nType);
    io.rawText("m_strThick", rib.m_strThick);
}

void to_json(json& j, const MRib& rib) { writeFields(j, rib); }

void from_json(const json& j, MRib& rib) { readFields(j, rib); }

} // namespace Spanwork
