/*
 * Collects the bearings, arrangements and loads of a model and carries them to and from JSON. The
 * add methods append to the matching vector without looking for duplicates, while the setters
 * overwrite. An arrangement is built apart from the model: setPierData creates it, addComponent
 * and addPos complete it, and addArrange stores it. Each record type has its own field list, and
 * PierAbut's list ties them together.
 */
#include "structure/PierAbut.h"

#include <utility>

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

// Only the name is added; component_ids_ is not extended, so the two lists can differ in length.
void PierAbutArrange::addComponent(const std::string& name) { m_vecComponent.push_back(name); }

void PierAbutArrange::addPos(const std::string& locateMode, const std::string& component, const std::string& object)
{
    HorPositionUI pos;
    pos.strLocateMode = locateMode;
    pos.strComponent = component;
    pos.strObject = object;
    m_position_ui.push_back(std::move(pos));
}

// Every record is written with a closing '|' and the last one is then taken off. Positions (a, b,
// c) and (d, e, f) give "a~b~c|d~e~f".
std::string PierAbutArrange::getPosUIText() const
{
    std::string text;
    for (const HorPositionUI& pos : m_position_ui)
        text += pos.strLocateMode + "~" + pos.strComponent + "~" + pos.strObject + "|";
    // Without positions the text is empty, and pop_back on an empty string is undefined.
    if (!text.empty())
        text.pop_back();
    return text;
}

void PierAbut::addSupport(const std::string& name, int type, double horStiff)
{
    PierAbutSupport support;
    support.m_strName = name;
    support.m_nType = type;
    support.m_dHorStiff = horStiff;
    // The ID is drawn here and not in a constructor, so a support built directly keeps id_ 0.
    // lowID brings the drawn ID to the member's 32 bits.
    support.id_ = lowID(drawID());
    m_vecSupport.push_back(std::move(support));
}

// The model keeps its own object; later changes to the caller's arrangement do not reach it.
void PierAbut::addArrange(PierAbutArrange arrange) { m_vecArrange.push_back(std::move(arrange)); }

void PierAbut::addLoad(const std::string& name, const std::string& type, int dir)
{
    PierAbutLoad load;
    load.m_strName = name;
    load.m_strType = type;
    load.m_nDir = dir;
    m_vecLoad.push_back(std::move(load));
}

// The nine loads are stored strictly by position. They are all doubles, so the compiler cannot
// notice two that are swapped in a call.
void PierAbut::addHorLoad(int chainIndex, double load1, double load2, double load3, double load4, double load5,
                          double load6, double load7, double load8, double load9)
{
    PierAbutHorLoad load;
    load.m_chain_index = chainIndex;
    load.m_dLoad1 = load1;
    load.m_dLoad2 = load2;
    load.m_dLoad3 = load3;
    load.m_dLoad4 = load4;
    load.m_dLoad5 = load5;
    load.m_dLoad6 = load6;
    load.m_dLoad7 = load7;
    load.m_dLoad8 = load8;
    load.m_dLoad9 = load9;
    m_vecSuperStructHorLoad.push_back(load);
}

// Both values are stored as given, without being reduced to 0 or 1.
void PierAbut::setCalculationPrinciple(int firstCreep, int involveDistribution)
{
    m_bFirstCreep = firstCreep;
    m_bInvolveDistribution = involveDistribution;
}

void PierAbut::setTemperature(double linearExpanCoeff, double increTemp, double decreTemp, double csEquDecreTemp)
{
    m_Temperature.m_dLinearExpanCoeff = linearExpanCoeff;
    m_Temperature.m_dIncreTemp = increTemp;
    m_Temperature.m_dDecreTemp = decreTemp;
    m_Temperature.m_dCSEquDecreTemp = csEquDecreTemp;
}

// Reads no member of this object. The component, position and ID lists of the result start empty,
// and the arrangement joins the model only when it is passed to addArrange.
std::unique_ptr<PierAbutArrange> PierAbut::setPierData(double mile, const std::string& name, int type,
                                                       const std::string& support1, double frict1,
                                                       const std::string& support2, double frict2)
{
    auto arrange = std::make_unique<PierAbutArrange>();
    arrange->m_dMile = mile;
    arrange->m_strName = name;
    arrange->m_nType = type;
    arrange->m_strSupport1 = support1;
    arrange->m_dFrict1 = frict1;
    arrange->m_strSupport2 = support2;
    arrange->m_dFrict2 = frict2;
    return arrange;
}

// The key texts are the stored format: a member can be renamed, but a changed key no longer
// matches data written earlier.
template <class IO>
void fields(IO& io, FieldRef<IO, PierAbutSupport>& s)
{
    io.text("m_strName", s.m_strName);
    io.value("m_nType", s.m_nType);
    io.value("m_dHorStiff", s.m_dHorStiff);
    io.value("id_", s.id_);
}

void to_json(json& j, const PierAbutSupport& s) { writeFields(j, s); }

void from_json(const json& j, PierAbutSupport& s) { readFields(j, s); }

// Because of the Append mode, reading into an arrangement that already lists "A" from a record
// with "B" gives "A", "B". Read into a fresh object to get the stored list alone.
template <class IO>
void fields(IO& io, FieldRef<IO, PierAbutArrange>& a)
{
    io.value("m_dMile", a.m_dMile);
    io.text("m_strName", a.m_strName);
    io.value("m_nType", a.m_nType);
    // Component names extend the list (empty in a fresh arrangement).
    io.textList("m_vecComponent", a.m_vecComponent, {Presence::Checked, NonArray::Empty, ListMode::Append});
    io.text("m_strSupport1", a.m_strSupport1);
    io.value("m_dFrict1", a.m_dFrict1);
    io.text("m_strSupport2", a.m_strSupport2);
    io.value("m_dFrict2", a.m_dFrict2);
    io.list("m_position_ui", a.m_position_ui);
    // Stored as a list of its own; nothing here compares its length or order with m_vecComponent.
    io.list("component_ids_", a.component_ids_);
}

void to_json(json& j, const PierAbutArrange& a) { writeFields(j, a); }

void from_json(const json& j, PierAbutArrange& a) { readFields(j, a); }

template <class IO>
void fields(IO& io, FieldRef<IO, PierAbutLoad>& l)
{
    io.text("m_strName", l.m_strName);
    io.text("m_strType", l.m_strType);
    io.value("m_nDir", l.m_nDir);
}

void to_json(json& j, const PierAbutLoad& l) { writeFields(j, l); }

void from_json(const json& j, PierAbutLoad& l) { readFields(j, l); }

// m_chain_index is carried as a plain number and is not checked against any list here.
template <class IO>
void fields(IO& io, FieldRef<IO, PierAbutHorLoad>& l)
{
    io.value("m_chain_index", l.m_chain_index);
    io.value("m_dLoad1", l.m_dLoad1);
    io.value("m_dLoad2", l.m_dLoad2);
    io.value("m_dLoad3", l.m_dLoad3);
    io.value("m_dLoad4", l.m_dLoad4);
    io.value("m_dLoad5", l.m_dLoad5);
    io.value("m_dLoad6", l.m_dLoad6);
    io.value("m_dLoad7", l.m_dLoad7);
    io.value("m_dLoad8", l.m_dLoad8);
    io.value("m_dLoad9", l.m_dLoad9);
}

void to_json(json& j, const PierAbutHorLoad& l) { writeFields(j, l); }

void from_json(const json& j, PierAbutHorLoad& l) { readFields(j, l); }

template <class IO>
void fields(IO& io, FieldRef<IO, PierAbutTemperature>& t)
{
    io.value("m_dLinearExpanCoeff", t.m_dLinearExpanCoeff);
    io.value("m_dIncreTemp", t.m_dIncreTemp);
    io.value("m_dDecreTemp", t.m_dDecreTemp);
    io.value("m_dCSEquDecreTemp", t.m_dCSEquDecreTemp);
}

void to_json(json& j, const PierAbutTemperature& t) { writeFields(j, t); }

void from_json(const json& j, PierAbutTemperature& t) { readFields(j, t); }

template <class IO>
void fields(IO& io, FieldRef<IO, PierAbut>& p)
{
    io.list("m_vecSupport", p.m_vecSupport);
    io.list("m_vecArrange", p.m_vecArrange);
    io.list("m_vecLoad", p.m_vecLoad);
    io.list("m_vecSuperStructHorLoad", p.m_vecSuperStructHorLoad);
    io.value("m_Temperature", p.m_Temperature);
    // Both principle values are int32_t, so they are handled as integers and values other than 0
    // and 1 are not folded into a bool.
    io.value("m_bFirstCreep", p.m_bFirstCreep);
    io.value("m_bInvolveDistribution", p.m_bInvolveDistribution);
}

void to_json(json& j, const PierAbut& p) { writeFields(j, p); }

void from_json(const json& j, PierAbut& p) { readFields(j, p); }

} // namespace Spanwork
