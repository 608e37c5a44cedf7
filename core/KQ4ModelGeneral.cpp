#include "core/KQ4ModelGeneral.h"

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

KQ4ModelGeneral::KQ4ModelGeneral() : m_calcCode("2018公路规范"), m_corrosion("Ⅰ类"), m_modeType("空间杆系") {}

void KQ4ModelGeneral::SetCommonItem(const std::string& description, const std::string& calcCode, double gama0,
                                    double rh, const std::string& corrosion, const std::string& modeType)
{
    m_description = description;
    m_calcCode = calcCode;
    m_dGama0 = gama0;
    m_dRH = rh;
    m_corrosion = corrosion;
    m_modeType = modeType;
}

void KQ4ModelGeneral::SetConstraints(const std::string& constraints, int fx, int fy, int fz, int mx, int my, int mz)
{
    m_constraints = constraints;
    m_bFx = fx;
    m_bFy = fy;
    m_bFz = fz;
    m_bMx = mx;
    m_bMy = my;
    m_bMz = mz;
}

void KQ4ModelGeneral::SetCalcContent(int preStress, int shrink, int creep, int liveLoad, int liveLoadLayout,
                                     int longHorForceCalc, int stable, int vibration, int overTurnCalc,
                                     int earthQuakeCalc, int check, int adjustTendon, int adjustCable)
{
    m_bPreStress = preStress;
    m_bShrink = shrink;
    m_bCreep = creep;
    m_bLiveLoad = liveLoad;
    m_bLiveLoadLayout = liveLoadLayout;
    m_bLongHorForceCalc = longHorForceCalc;
    m_bStable = stable;
    m_bVibration = vibration;
    m_bOverTurnCalc = overTurnCalc;
    m_bEarthQuakeCalc = earthQuakeCalc;
    m_bCheck = check;
    m_bAdjustTendon = adjustTendon;
    m_bAdjustCable = adjustCable;
}

void KQ4ModelGeneral::SetCalcSetting(int initPos, int momentAdjust, int steelStressPoint, int geoNolinear,
                                     int geoRigid, int needStrAnl, double stiffEleStiffAdjustCoeff,
                                     int changingConstructStageMaterialE, int subDivType,
                                     const std::vector<TranSubDivItem>& subDiv)
{
    m_bInitPos = initPos;
    m_bMomentAdjust = momentAdjust;
    m_nSteelStressPoint = steelStressPoint;
    m_bGeoNolinear = geoNolinear;
    m_bGeoRigid = geoRigid;
    m_bNeedStrAnl = needStrAnl;
    m_dStiffEleStiffAdjustCoeff = stiffEleStiffAdjustCoeff;
    m_changingConstructStageMaterialE = changingConstructStageMaterialE;
    m_nSubDivType = subDivType;
    m_vecSubDiv = subDiv;
}

void KQ4ModelGeneral::setNonlinearPtr(double critF, double critDisp)
{
    m_Crit_F = critF;
    m_Crit_Disp = critDisp;
}

void KQ4ModelGeneral::addVecSubDiv(int day, int num)
{
    TranSubDivItem item;
    item.m_nDay = day;
    item.m_nNum = num;
    m_vecSubDiv.push_back(item);
}

void KQ4ModelGeneral::addComponentGroup(const std::string& group, const std::vector<std::string>& components)
{
    TranComponentGroup entry;
    entry.m_strGroup = group;
    entry.m_vecComponent = components;
    m_vecComponentGroup.push_back(entry);
}

void KQ4ModelGeneral::addNodeSet(const std::vector<std::string>& expressions)
{
    std::vector<TranNodeSet> set;
    for (const std::string& expression : expressions) {
        TranNodeSet entry;
        entry.m_strExpression = expression;
        set.push_back(entry);
    }
    m_vecNodeLink.push_back(set);
}

void KQ4ModelGeneral::addPosComponent(const std::string& name)
{
    m_initPosComponents.emplace_back(name, lowID(drawID()));
}

void to_json(json& j, const TranSubDivItem& item)
{
    writeValue(j, "m_nDay", item.m_nDay);
    writeValue(j, "m_nNum", item.m_nNum);
}

void from_json(const json& j, TranSubDivItem& item)
{
    readValue(j, "m_nDay", item.m_nDay);
    readValue(j, "m_nNum", item.m_nNum);
}

void to_json(json& j, const TranComponentGroup& group)
{
    writeRawText(j, "m_strGroup", group.m_strGroup);
    writeTextList(j, "m_vecComponent", group.m_vecComponent, false);
}

void from_json(const json& j, TranComponentGroup& group)
{
    readRawText(j, "m_strGroup", group.m_strGroup);
    readTextList(j, "m_vecComponent", group.m_vecComponent, ListRead(), false);
}

void to_json(json& j, const TranNodeSet& set) { writeRawText(j, "m_strExpression", set.m_strExpression); }

void from_json(const json& j, TranNodeSet& set) { readRawText(j, "m_strExpression", set.m_strExpression); }

namespace {

[[noreturn]] void badPosComponent(const json& value, const char* what)
{
    throw json::type_error::create(302, std::string(what) + ", but is " + value.type_name(), &value);
}

void readPosComponents(const json& j, KQ4ModelGeneral& g)
{
    const json& value = j.at("m_initPosComponents");
    if (!value.is_array())
        badPosComponent(value, "type must be array");
    if (value.empty()) {
        g.m_initPosComponents.clear();
        return;
    }
    for (const json& entry : value) {
        // Checked before index 1 is touched.
        if (!entry.is_array())
            badPosComponent(entry, "type must be array of a text and an integer");
        if (entry.size() < 2)
            badPosComponent(entry, "type must be array of a text and an integer");
        if (!entry[0].is_string())
            badPosComponent(entry[0], "type must be string");
        if (!entry[1].is_number_integer())
            badPosComponent(entry[1], "type must be integer");
        int32_t id = 0;
        getValue(entry[1], id);
        g.m_initPosComponents.emplace_back(textFrom(entry[0]), id);
    }
}

} // namespace

void to_json(json& j, const KQ4ModelGeneral& g)
{
    writeValue(j, "m_nType", g.m_nType);
    writeText(j, "m_description", g.m_description);
    writeText(j, "m_calcCode", g.m_calcCode);
    writeValue(j, "m_dGama0", g.m_dGama0);
    writeValue(j, "m_dRH", g.m_dRH);
    writeText(j, "m_corrosion", g.m_corrosion);
    writeText(j, "m_modeType", g.m_modeType);
    writeRawText(j, "m_constraints", g.m_constraints);
    writeValue(j, "m_bFx", g.m_bFx);
    writeValue(j, "m_bFy", g.m_bFy);
    writeValue(j, "m_bFz", g.m_bFz);
    writeValue(j, "m_bMx", g.m_bMx);
    writeValue(j, "m_bMy", g.m_bMy);
    writeValue(j, "m_bMz", g.m_bMz);
    writeValue(j, "m_bPreStress", g.m_bPreStress);
    writeValue(j, "m_bShrink", g.m_bShrink);
    writeValue(j, "m_bCreep", g.m_bCreep);
    writeValue(j, "m_bLiveLoad", g.m_bLiveLoad);
    writeValue(j, "m_bLiveLoadLayout", g.m_bLiveLoadLayout);
    writeValue(j, "m_bLongHorForceCalc", g.m_bLongHorForceCalc);
    writeValue(j, "m_bStable", g.m_bStable);
    writeValue(j, "m_bVibration", g.m_bVibration);
    writeValue(j, "m_bOverTurnCalc", g.m_bOverTurnCalc);
    writeValue(j, "m_bEarthQuakeCalc", g.m_bEarthQuakeCalc);
    writeValue(j, "m_bCheck", g.m_bCheck);
    writeValue(j, "m_bAdjustTendon", g.m_bAdjustTendon);
    writeValue(j, "m_bAdjustCable", g.m_bAdjustCable);
    writeValue(j, "m_bInitPos", g.m_bInitPos);
    writeValue(j, "m_bMomentAdjust", g.m_bMomentAdjust);
    writeValue(j, "m_nSteelStressPoint", g.m_nSteelStressPoint);
    writeValue(j, "m_bGeoNolinear", g.m_bGeoNolinear);
    writeValue(j, "m_bGeoRigid", g.m_bGeoRigid);
    writeValue(j, "m_bNeedStrAnl", g.m_bNeedStrAnl);
    writeValue(j, "m_dStiffEleStiffAdjustCoeff", g.m_dStiffEleStiffAdjustCoeff);
    writeValue(j, "m_changingConstructStageMaterialE", g.m_changingConstructStageMaterialE);
    writeValue(j, "m_nSubDivType", g.m_nSubDivType);
    writeList(j, "m_vecSubDiv", g.m_vecSubDiv);
    writeValue(j, "m_Crit_F", g.m_Crit_F);
    writeValue(j, "m_Crit_Disp", g.m_Crit_Disp);
    writeValue(j, "m_dVerticalStep", g.m_dVerticalStep);
    writeValue(j, "m_dHorizontalStep", g.m_dHorizontalStep);
    writeValue(j, "m_nMaxLostMode", g.m_nMaxLostMode);
    writeValue(j, "m_nMaxVibrationMode", g.m_nMaxVibrationMode);
    writeList(j, "m_vecComponentGroup", g.m_vecComponentGroup);
    writeList(j, "m_vecNodeLink", g.m_vecNodeLink);
    writeValue(j, "m_dHorStep", g.m_dHorStep);
    writeValue(j, "m_modelFontSize", g.m_modelFontSize);
    writeListWith(j, "m_initPosComponents", g.m_initPosComponents,
                  [](json& e, const std::pair<std::string, int32_t>& entry) {
                      e = json::array({string_to_utf8(entry.first), entry.second});
                  });
}

void from_json(const json& j, KQ4ModelGeneral& g)
{
    // Numbers first, in member order; then texts, record lists and the
    // initial-position components.
    readValue(j, "m_nType", g.m_nType);
    readValue(j, "m_dGama0", g.m_dGama0);
    readValue(j, "m_dRH", g.m_dRH);
    readValue(j, "m_bFx", g.m_bFx);
    readValue(j, "m_bFy", g.m_bFy);
    readValue(j, "m_bFz", g.m_bFz);
    readValue(j, "m_bMx", g.m_bMx);
    readValue(j, "m_bMy", g.m_bMy);
    readValue(j, "m_bMz", g.m_bMz);
    readValue(j, "m_bPreStress", g.m_bPreStress);
    readValue(j, "m_bShrink", g.m_bShrink);
    readValue(j, "m_bCreep", g.m_bCreep);
    readValue(j, "m_bLiveLoad", g.m_bLiveLoad);
    readValue(j, "m_bLiveLoadLayout", g.m_bLiveLoadLayout);
    readValue(j, "m_bLongHorForceCalc", g.m_bLongHorForceCalc);
    readValue(j, "m_bStable", g.m_bStable);
    readValue(j, "m_bVibration", g.m_bVibration);
    readValue(j, "m_bOverTurnCalc", g.m_bOverTurnCalc);
    readValue(j, "m_bEarthQuakeCalc", g.m_bEarthQuakeCalc);
    readValue(j, "m_bCheck", g.m_bCheck);
    readValue(j, "m_bAdjustTendon", g.m_bAdjustTendon);
    readValue(j, "m_bAdjustCable", g.m_bAdjustCable);
    readValue(j, "m_bInitPos", g.m_bInitPos);
    readValue(j, "m_bMomentAdjust", g.m_bMomentAdjust);
    readValue(j, "m_nSteelStressPoint", g.m_nSteelStressPoint);
    readValue(j, "m_bGeoNolinear", g.m_bGeoNolinear);
    readValue(j, "m_bGeoRigid", g.m_bGeoRigid);
    readValue(j, "m_bNeedStrAnl", g.m_bNeedStrAnl);
    readValue(j, "m_dStiffEleStiffAdjustCoeff", g.m_dStiffEleStiffAdjustCoeff);
    readValue(j, "m_changingConstructStageMaterialE", g.m_changingConstructStageMaterialE);
    readValue(j, "m_nSubDivType", g.m_nSubDivType);
    readValue(j, "m_Crit_F", g.m_Crit_F);
    readValue(j, "m_Crit_Disp", g.m_Crit_Disp);
    readValue(j, "m_dVerticalStep", g.m_dVerticalStep);
    readValue(j, "m_dHorizontalStep", g.m_dHorizontalStep);
    readValue(j, "m_nMaxLostMode", g.m_nMaxLostMode);
    readValue(j, "m_nMaxVibrationMode", g.m_nMaxVibrationMode);
    readValue(j, "m_dHorStep", g.m_dHorStep);
    readValue(j, "m_modelFontSize", g.m_modelFontSize);

    readText(j, "m_description", g.m_description);
    readText(j, "m_calcCode", g.m_calcCode);
    readText(j, "m_corrosion", g.m_corrosion);
    readText(j, "m_modeType", g.m_modeType);
    readRawText(j, "m_constraints", g.m_constraints);

    readList(j, "m_vecSubDiv", g.m_vecSubDiv);
    readList(j, "m_vecComponentGroup", g.m_vecComponentGroup);
    readList(j, "m_vecNodeLink", g.m_vecNodeLink);

    readPosComponents(j, g);
}

} // namespace Spanwork
