/*
 * Fills the dimensions of a web and moves them to and from JSON. The sizes stay text: setData
 * neither parses nor checks them, so a wrong number shows up only where the text is later
 * evaluated. One fields template serves both directions, so a key added there is both written and
 * read.
 */
#include "sections/CorrugatedSteelWeb.h"

#include "core/Fields.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, CorrugatedSteelWeb>& w)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.value("bValid", w.bValid);
    io.rawText("m_b0", w.m_b0);
    io.rawText("m_h0", w.m_h0);
    io.rawText("m_t3", w.m_t3);
    io.rawText("m_t4", w.m_t4);
    io.rawText("m_tw", w.m_tw);
    io.rawText("m_hw", w.m_hw);
    io.rawText("m_aw", w.m_aw);
    io.rawText("m_bw", w.m_bw);
    io.rawText("m_cw", w.m_cw);
    io.rawText("m_dw", w.m_dw);
    io.value("m_num", w.m_num);
    io.text("m_MatInfo", w.m_MatInfo);
}

void CorrugatedSteelWeb::setData(bool valid, const std::string& h0, const std::string& t3, const std::string& t4,
                                 const std::string& hw, const std::string& aw, const std::string& bw,
                                 const std::string& dw)
{
    bValid = valid;
    m_h0 = h0;
    m_t3 = t3;
    m_t4 = t4;
    m_hw = hw;
    m_aw = aw;
    m_bw = bw;
    m_dw = dw;
}

void CorrugatedSteelWeb::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void CorrugatedSteelWeb::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }
