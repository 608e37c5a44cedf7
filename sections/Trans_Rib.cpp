/*
 * Fills a stiffening rib and converts it to and from JSON. addData passes the dimensions to a
 * shared helper, while the addParameters overloads collect further values one by one, in call
 * order.
 */
#include "sections/Trans_Rib.h"

#include "core/Fields.h"
#include "sections/RibData.h"
#include "core/Format.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, Trans_Rib>& r)
{
    using namespace Spanwork;
    io.usePresence(Presence::Fetch);
    io.value("m_bSymetric", r.m_bSymetric);
    io.value("m_bLeftDir", r.m_bLeftDir);
    io.value("m_locateType", r.m_locateType);
    io.value("m_dthick", r.m_dthick);
    io.text("m_strTitle", r.m_strTitle);
    io.value("m_bBDWY", r.m_bBDWY);
    // The field template of the element type is defined in SteelPlateSection.cpp and is not
    // visible here, so the elements use the member variants of the helpers.
    appendedList(io, "m_Parameters", r.m_Parameters, ListRead{Presence::Fetch, NonArray::Empty, ListMode::Replace},
                 readElementMember, writeElementMember);
    io.value("m_hs", r.m_hs);
    io.value("m_ts", r.m_ts);
    io.value("m_bs0", r.m_bs0);
    io.value("m_ts0", r.m_ts0);
    io.rawText("className", r.className);
    io.value("m_nType", r.m_nType);
    io.rawText("m_strThick", r.m_strThick);
}

void Trans_Rib::addData(const std::string& title, const int& type, const double& hs, const double& ts,
                        const double& bs0, double ts0, int bBDWY)
{
    setRibData(*this, title, type, hs, ts, bs0, ts0, bBDWY);
}

// Goes through the text overload: 2.5 is stored as the expression "2.500000", with an empty value
// text and m_dValue 0. A literal 0 is ambiguous between this overload and the pointer one; write
// 0.0.
void Trans_Rib::addParameters(double v) { addParameters(Spanwork::formatFixed(v, 6)); }

void Trans_Rib::addParameters(const std::string& exp)
{
    Trans_CSectionCoorValue_UI rec;
    rec.m_strExp = exp;
    m_Parameters.push_back(rec);
}

void Trans_Rib::addParameters(Trans_CSectionCoorValue_UI* rec)
{
    if (rec)
        m_Parameters.push_back(*rec);
}

void Trans_Rib::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void Trans_Rib::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }
