/*
 * Fills the general settings of a bridge model and carries them to and from JSON. Setters and add
 * methods store what they are given without checking it; the setters overwrite their members,
 * while the add methods append to lists. For each record type here, a single fields template names
 * the JSON keys, and to_json and from_json run it through writeFields and readFields, so one list
 * of keys serves both directions. The initial-position components, pairs rather than records, have
 * a reader and writer of their own, which fields passes to io.custom.
 */
#include "core/KQ4ModelGeneral.h"

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

// These defaults last only until SetCommonItem, which overwrites all three: an empty argument
// there blanks the text instead of keeping the default.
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

// The text and the six numbers are stored side by side and neither is derived from the other, so
// the caller has to keep them in agreement.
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

// Thirteen int arguments in a row: two swapped ones still compile and land in each other's member,
// so check a call against this order.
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
    // Replaces the whole list, so entries from addVecSubDiv survive only if they are added after
    // this call: two added before it and one passed here leave one.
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

// One call adds one set, however many expressions it holds: two calls with three and one
// expressions leave two inner lists, of three and one entries. An empty argument still adds an
// empty set.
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

// Draws a new ID on every call and does not look for the name first, so adding the same name twice
// leaves two entries.
void KQ4ModelGeneral::addPosComponent(const std::string& name)
{
    m_initPosComponents.emplace_back(name, lowID(drawID()));
}

template <class IO>
void fields(IO& io, FieldRef<IO, TranSubDivItem>& item)
{
    io.value("m_nDay", item.m_nDay);
    io.value("m_nNum", item.m_nNum);
}

// The JSON library finds this pair by argument-dependent lookup, so both functions must stay in
// the namespace of the type they convert.
void to_json(json& j, const TranSubDivItem& item) { writeFields(j, item); }

void from_json(const json& j, TranSubDivItem& item) { readFields(j, item); }

template <class IO>
void fields(IO& io, FieldRef<IO, TranComponentGroup>& group)
{
    io.rawText("m_strGroup", group.m_strGroup);
    io.textList("m_vecComponent", group.m_vecComponent, ListRead(), false);
}

void to_json(json& j, const TranComponentGroup& group) { writeFields(j, group); }

void from_json(const json& j, TranComponentGroup& group) { readFields(j, group); }

template <class IO>
void fields(IO& io, FieldRef<IO, TranNodeSet>& set)
{
    io.rawText("m_strExpression", set.m_strExpression);
}

void to_json(json& j, const TranNodeSet& set) { writeFields(j, set); }

void from_json(const json& j, TranNodeSet& set) { readFields(j, set); }

namespace {

using PosComponents = std::vector<std::pair<std::string, int32_t>>;

// Raises the JSON library's own type error, under the ID 302 it uses for a value of the wrong
// type, so callers handle it like the library's errors. A null in place of the list reads "type
// must be array, but is null".
[[noreturn]] void badPosComponent(const json& value, const char* what)
{
    throw json::type_error::create(302, std::string(what) + ", but is " + value.type_name(), &value);
}

// Pairs of a converted name and an integer ID.
void readPosComponents(const json& value, PosComponents& components)
{
    if (!value.is_array())
        badPosComponent(value, "type must be array");
    // Only an empty array clears the list; the entries of any other are appended to what the list
    // already holds. If one entry is refused, those before it stay appended.
    if (value.empty()) {
        components.clear();
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& entry = value[i];
        detail::atIndex(i, [&] {
            // Checked before index 1 is touched.
            if (!entry.is_array())
                badPosComponent(entry, "type must be array of a text and an integer");
            // The library does not check an index into a const array, so a short entry must be
            // refused here. Elements past the second are ignored: ["P1", 7, 9] gives the name P1
            // and the ID 7.
            if (entry.size() < 2)
                badPosComponent(entry, "type must be array of a text and an integer");
            int32_t id = 0;
            std::string name;
            detail::atIndex(0, [&] {
                if (!entry[0].is_string())
                    badPosComponent(entry[0], "type must be string");
                name = textFrom(entry[0]);
            });
            detail::atIndex(1, [&] {
                // True for signed and unsigned integers alike; 7.0 is a floating-point value to
                // the library and is refused, as is true.
                if (!entry[1].is_number_integer())
                    badPosComponent(entry[1], "type must be integer");
                getValue(entry[1], id);
            });
            // Reached only once both halves have been read, so a bad ID never leaves a name
            // without one in the list.
            components.emplace_back(std::move(name), id);
        });
    }
}

void writePosComponents(json& value, const PosComponents& components)
{
    // Set before the loop so that an empty list is written as [] and not null, which
    // readPosComponents would refuse.
    value = json::array();
    for (std::size_t i = 0; i < components.size(); ++i)
        detail::atIndex(i, [&] {
            const std::string name = detail::atIndex(0, [&] { return fileText(components[i].first); });
            BuiltJson pair;
            // A two-element array, text first and integer second, the order readPosComponents
            // expects.
            pair.value = json::array({name, components[i].second});
            value.push_back(std::move(pair.value));
        });
}

} // namespace

// The quoted names are the keys in saved files: renaming a member here is harmless, but changing a
// key cuts the tie to files already written. A new member needs one line here to be both saved and
// loaded.
template <class IO>
void fields(IO& io, FieldRef<IO, KQ4ModelGeneral>& g)
{
    // Numbers first, in member order; then texts, record lists and the
    // initial-position components.
    io.value("m_nType", g.m_nType);
    io.value("m_dGama0", g.m_dGama0);
    io.value("m_dRH", g.m_dRH);
    io.value("m_bFx", g.m_bFx);
    io.value("m_bFy", g.m_bFy);
    io.value("m_bFz", g.m_bFz);
    io.value("m_bMx", g.m_bMx);
    io.value("m_bMy", g.m_bMy);
    io.value("m_bMz", g.m_bMz);
    io.value("m_bPreStress", g.m_bPreStress);
    io.value("m_bShrink", g.m_bShrink);
    io.value("m_bCreep", g.m_bCreep);
    io.value("m_bLiveLoad", g.m_bLiveLoad);
    io.value("m_bLiveLoadLayout", g.m_bLiveLoadLayout);
    io.value("m_bLongHorForceCalc", g.m_bLongHorForceCalc);
    io.value("m_bStable", g.m_bStable);
    io.value("m_bVibration", g.m_bVibration);
    io.value("m_bOverTurnCalc", g.m_bOverTurnCalc);
    io.value("m_bEarthQuakeCalc", g.m_bEarthQuakeCalc);
    io.value("m_bCheck", g.m_bCheck);
    io.value("m_bAdjustTendon", g.m_bAdjustTendon);
    io.value("m_bAdjustCable", g.m_bAdjustCable);
    io.value("m_bInitPos", g.m_bInitPos);
    io.value("m_bMomentAdjust", g.m_bMomentAdjust);
    io.value("m_nSteelStressPoint", g.m_nSteelStressPoint);
    io.value("m_bGeoNolinear", g.m_bGeoNolinear);
    io.value("m_bGeoRigid", g.m_bGeoRigid);
    io.value("m_bNeedStrAnl", g.m_bNeedStrAnl);
    io.value("m_dStiffEleStiffAdjustCoeff", g.m_dStiffEleStiffAdjustCoeff);
    io.value("m_changingConstructStageMaterialE", g.m_changingConstructStageMaterialE);
    io.value("m_nSubDivType", g.m_nSubDivType);
    io.value("m_Crit_F", g.m_Crit_F);
    io.value("m_Crit_Disp", g.m_Crit_Disp);
    io.value("m_dVerticalStep", g.m_dVerticalStep);
    io.value("m_dHorizontalStep", g.m_dHorizontalStep);
    io.value("m_nMaxLostMode", g.m_nMaxLostMode);
    io.value("m_nMaxVibrationMode", g.m_nMaxVibrationMode);
    io.value("m_dHorStep", g.m_dHorStep);
    io.value("m_modelFontSize", g.m_modelFontSize);

    io.text("m_description", g.m_description);
    io.text("m_calcCode", g.m_calcCode);
    io.text("m_corrosion", g.m_corrosion);
    io.text("m_modeType", g.m_modeType);
    io.rawText("m_constraints", g.m_constraints);

    io.list("m_vecSubDiv", g.m_vecSubDiv);
    io.list("m_vecComponentGroup", g.m_vecComponentGroup);
    io.list("m_vecNodeLink", g.m_vecNodeLink);

    // The reader and writer passed here must change together, since each relies on the layout of
    // the other.
    io.custom("m_initPosComponents", g.m_initPosComponents, readPosComponents, writePosComponents);
}

void to_json(json& j, const KQ4ModelGeneral& g) { writeFields(j, g); }

void from_json(const json& j, KQ4ModelGeneral& g) { readFields(j, g); }

} // namespace Spanwork
