#include "structure/PierAbut.h"

#include <utility>

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

void PierAbutArrange::addComponent(const std::string& name) { m_vecComponent.push_back(name); }

void PierAbutArrange::addPos(const std::string& locateMode, const std::string& component, const std::string& object)
{
    HorPositionUI pos;
    pos.strLocateMode = locateMode;
    pos.strComponent = component;
    pos.strObject = object;
    m_position_ui.push_back(std::move(pos));
}

std::string PierAbutArrange::getPosUIText() const
{
    std::string text;
    for (const HorPositionUI& pos : m_position_ui)
        text += pos.strLocateMode + "~" + pos.strComponent + "~" + pos.strObject + "|";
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
    support.id_ = lowID(drawID());
    m_vecSupport.push_back(std::move(support));
}

void PierAbut::addArrange(PierAbutArrange arrange) { m_vecArrange.push_back(std::move(arrange)); }

void PierAbut::addLoad(const std::string& name, const std::string& type, int dir)
{
    PierAbutLoad load;
    load.m_strName = name;
    load.m_strType = type;
    load.m_nDir = dir;
    m_vecLoad.push_back(std::move(load));
}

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

void to_json(json& j, const PierAbutSupport& s)
{
    writeText(j, "m_strName", s.m_strName);
    writeValue(j, "m_nType", s.m_nType);
    writeValue(j, "m_dHorStiff", s.m_dHorStiff);
    writeValue(j, "id_", s.id_);
}

void from_json(const json& j, PierAbutSupport& s)
{
    readText(j, "m_strName", s.m_strName);
    readValue(j, "m_nType", s.m_nType);
    readValue(j, "m_dHorStiff", s.m_dHorStiff);
    readValue(j, "id_", s.id_);
}

void to_json(json& j, const PierAbutArrange& a)
{
    writeValue(j, "m_dMile", a.m_dMile);
    writeText(j, "m_strName", a.m_strName);
    writeValue(j, "m_nType", a.m_nType);
    writeTextList(j, "m_vecComponent", a.m_vecComponent);
    writeText(j, "m_strSupport1", a.m_strSupport1);
    writeValue(j, "m_dFrict1", a.m_dFrict1);
    writeText(j, "m_strSupport2", a.m_strSupport2);
    writeValue(j, "m_dFrict2", a.m_dFrict2);
    writeList(j, "m_position_ui", a.m_position_ui);
    writeList(j, "component_ids_", a.component_ids_);
}

void from_json(const json& j, PierAbutArrange& a)
{
    readValue(j, "m_dMile", a.m_dMile);
    readText(j, "m_strName", a.m_strName);
    readValue(j, "m_nType", a.m_nType);
    // Component names extend the list (empty in a fresh arrangement).
    readTextList(j, "m_vecComponent", a.m_vecComponent, {Presence::Checked, NonArray::Empty, ListMode::Append});
    readText(j, "m_strSupport1", a.m_strSupport1);
    readValue(j, "m_dFrict1", a.m_dFrict1);
    readText(j, "m_strSupport2", a.m_strSupport2);
    readValue(j, "m_dFrict2", a.m_dFrict2);
    readList(j, "m_position_ui", a.m_position_ui);
    readList(j, "component_ids_", a.component_ids_);
}

void to_json(json& j, const PierAbutLoad& l)
{
    writeText(j, "m_strName", l.m_strName);
    writeText(j, "m_strType", l.m_strType);
    writeValue(j, "m_nDir", l.m_nDir);
}

void from_json(const json& j, PierAbutLoad& l)
{
    readText(j, "m_strName", l.m_strName);
    readText(j, "m_strType", l.m_strType);
    readValue(j, "m_nDir", l.m_nDir);
}

void to_json(json& j, const PierAbutHorLoad& l)
{
    writeValue(j, "m_chain_index", l.m_chain_index);
    writeValue(j, "m_dLoad1", l.m_dLoad1);
    writeValue(j, "m_dLoad2", l.m_dLoad2);
    writeValue(j, "m_dLoad3", l.m_dLoad3);
    writeValue(j, "m_dLoad4", l.m_dLoad4);
    writeValue(j, "m_dLoad5", l.m_dLoad5);
    writeValue(j, "m_dLoad6", l.m_dLoad6);
    writeValue(j, "m_dLoad7", l.m_dLoad7);
    writeValue(j, "m_dLoad8", l.m_dLoad8);
    writeValue(j, "m_dLoad9", l.m_dLoad9);
}

void from_json(const json& j, PierAbutHorLoad& l)
{
    readValue(j, "m_chain_index", l.m_chain_index);
    readValue(j, "m_dLoad1", l.m_dLoad1);
    readValue(j, "m_dLoad2", l.m_dLoad2);
    readValue(j, "m_dLoad3", l.m_dLoad3);
    readValue(j, "m_dLoad4", l.m_dLoad4);
    readValue(j, "m_dLoad5", l.m_dLoad5);
    readValue(j, "m_dLoad6", l.m_dLoad6);
    readValue(j, "m_dLoad7", l.m_dLoad7);
    readValue(j, "m_dLoad8", l.m_dLoad8);
    readValue(j, "m_dLoad9", l.m_dLoad9);
}

void to_json(json& j, const PierAbutTemperature& t)
{
    writeValue(j, "m_dLinearExpanCoeff", t.m_dLinearExpanCoeff);
    writeValue(j, "m_dIncreTemp", t.m_dIncreTemp);
    writeValue(j, "m_dDecreTemp", t.m_dDecreTemp);
    writeValue(j, "m_dCSEquDecreTemp", t.m_dCSEquDecreTemp);
}

void from_json(const json& j, PierAbutTemperature& t)
{
    readValue(j, "m_dLinearExpanCoeff", t.m_dLinearExpanCoeff);
    readValue(j, "m_dIncreTemp", t.m_dIncreTemp);
    readValue(j, "m_dDecreTemp", t.m_dDecreTemp);
    readValue(j, "m_dCSEquDecreTemp", t.m_dCSEquDecreTemp);
}

void to_json(json& j, const PierAbut& p)
{
    writeList(j, "m_vecSupport", p.m_vecSupport);
    writeList(j, "m_vecArrange", p.m_vecArrange);
    writeList(j, "m_vecLoad", p.m_vecLoad);
    writeList(j, "m_vecSuperStructHorLoad", p.m_vecSuperStructHorLoad);
    writeValue(j, "m_Temperature", p.m_Temperature);
    writeValue(j, "m_bFirstCreep", p.m_bFirstCreep);
    writeValue(j, "m_bInvolveDistribution", p.m_bInvolveDistribution);
}

void from_json(const json& j, PierAbut& p)
{
    readList(j, "m_vecSupport", p.m_vecSupport);
    readList(j, "m_vecArrange", p.m_vecArrange);
    readList(j, "m_vecLoad", p.m_vecLoad);
    readList(j, "m_vecSuperStructHorLoad", p.m_vecSuperStructHorLoad);
    readValue(j, "m_Temperature", p.m_Temperature);
    readValue(j, "m_bFirstCreep", p.m_bFirstCreep);
    readValue(j, "m_bInvolveDistribution", p.m_bInvolveDistribution);
}

} // namespace Spanwork
