/*
 * Declares the analysis settings of one model as a plain data object whose members are public and
 * start at fixed defaults. Callers fill it in blocks through the setters or write members
 * directly, so the setters are no gate that keeps values consistent. The small entry classes are
 * the elements of its lists. The free to_json and from_json pairs stand in the same namespace as
 * the types, because nlohmann::json finds them by argument-dependent lookup.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// One time sub-division entry of the stages.
class SPANCORE_API TranSubDivItem {
public:
    int32_t m_nDay = 0;
    int32_t m_nNum = 0;
};

// A named group of components. Its texts are written as stored.
class SPANCORE_API TranComponentGroup {
public:
    std::string m_strGroup;
    std::vector<std::string> m_vecComponent;
};

// One entry of a node-link set. Only the expression is set or written; the
// members behind it are carried along by copies.
class SPANCORE_API TranNodeSet {
public:
    std::string m_strExpression;
    std::string m_strText1;
    std::string m_strText2;
    int32_t m_nValue1 = 0;
    std::string m_strText3;
    int32_t m_nValue2 = 0;
    std::string m_strText4;
    int32_t m_nValue3 = 0;
    int32_t m_nValue4 = 0;
    int32_t m_nValue5 = 0;
    std::vector<std::string> m_vecTexts;
};

// The model-wide analysis settings of one model.
class SPANCORE_API KQ4ModelGeneral {
public:
    KQ4ModelGeneral();

    void SetCommonItem(const std::string& description, const std::string& calcCode, double gama0, double rh,
                       const std::string& corrosion, const std::string& modeType);
    void SetConstraints(const std::string& constraints, int fx, int fy, int fz, int mx, int my, int mz);
    // Thirteen neighbouring ints, in the order of the members m_bPreStress to m_bAdjustCable. The
    // compiler accepts swapped arguments, so keep this order when adding a switch.
    void SetCalcContent(int preStress, int shrink, int creep, int liveLoad, int liveLoadLayout,
                        int longHorForceCalc, int stable, int vibration, int overTurnCalc, int earthQuakeCalc,
                        int check, int adjustTendon, int adjustCable);
    // Ints and a double are mixed here, and a double passed in an int position is cut to a whole
    // number by implicit conversion: 0.5 would arrive as 0.
    void SetCalcSetting(int initPos, int momentAdjust, int steelStressPoint, int geoNolinear, int geoRigid,
                        int needStrAnl, double stiffEleStiffAdjustCoeff, int changingConstructStageMaterialE,
                        int subDivType, const std::vector<TranSubDivItem>& subDiv);
    // The matching defaults are 1000.0 and 0.0001. Swapped arguments would compile and miss by
    // seven orders of magnitude.
    void setNonlinearPtr(double critF, double critDisp);
    void addVecSubDiv(int day, int num);
    void addComponentGroup(const std::string& group, const std::vector<std::string>& components);
    void addNodeSet(const std::vector<std::string>& expressions);
    // Draws one object ID and keeps its low 32 bits beside the name.
    void addPosComponent(const std::string& name);

    int32_t m_nType = 0;
    std::string m_description;
    std::string m_calcCode;
    double m_dGama0 = 1.1;
    double m_dRH = 0.8;
    std::string m_corrosion;
    std::string m_modeType;
    std::string m_constraints;
    // Flags are int32_t rather than bool, like the int arguments of the setters, so the type
    // itself does not limit them to 0 and 1.
    int32_t m_bFx = 0;
    int32_t m_bFy = 0;
    int32_t m_bFz = 0;
    int32_t m_bMx = 0;
    int32_t m_bMy = 0;
    int32_t m_bMz = 0;
    int32_t m_bPreStress = 1;
    int32_t m_bShrink = 1;
    int32_t m_bCreep = 1;
    int32_t m_bLiveLoad = 1;
    int32_t m_bLiveLoadLayout = 0;
    int32_t m_bLongHorForceCalc = 0;
    int32_t m_bStable = 1;
    int32_t m_bVibration = 1;
    int32_t m_bOverTurnCalc = 0;
    int32_t m_bEarthQuakeCalc = 0;
    int32_t m_bCheck = 1;
    int32_t m_bAdjustTendon = 0;
    int32_t m_bAdjustCable = 0;
    int32_t m_bInitPos = 0;
    int32_t m_bMomentAdjust = 0;
    int32_t m_nSteelStressPoint = 2;
    int32_t m_bGeoNolinear = 0;
    int32_t m_bGeoRigid = 0;
    int32_t m_bNeedStrAnl = 0;
    double m_dStiffEleStiffAdjustCoeff = 1.0;
    int32_t m_changingConstructStageMaterialE = 0;
    int32_t m_nSubDivType = 0;
    std::vector<TranSubDivItem> m_vecSubDiv;
    double m_Crit_F = 1000.0;
    double m_Crit_Disp = 0.0001;
    // No setter above has a parameter for this member or the three after it, so a caller writes
    // them directly.
    double m_dVerticalStep = 0.0;
    double m_dHorizontalStep = 0.0;
    int32_t m_nMaxLostMode = 2;
    int32_t m_nMaxVibrationMode = 2;
    std::vector<TranComponentGroup> m_vecComponentGroup;
    // Two levels: the outer list holds the sets, the inner one the entries of a single set.
    std::vector<std::vector<TranNodeSet>> m_vecNodeLink;
    double m_dHorStep = 1.0;
    double m_modelFontSize = 500.0;
    // Name and shortened object ID. Only 32 bits are kept, so an ID of 4294967301 (2^32 + 5) is
    // held as 5, and IDs that differ only in higher bits look equal here.
    std::vector<std::pair<std::string, int32_t>> m_initPosComponents;
};

SPANCORE_API void to_json(nlohmann::json& j, const TranSubDivItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, TranSubDivItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const TranComponentGroup& group);
SPANCORE_API void from_json(const nlohmann::json& j, TranComponentGroup& group);
SPANCORE_API void to_json(nlohmann::json& j, const TranNodeSet& set);
SPANCORE_API void from_json(const nlohmann::json& j, TranNodeSet& set);
SPANCORE_API void to_json(nlohmann::json& j, const KQ4ModelGeneral& general);
SPANCORE_API void from_json(const nlohmann::json& j, KQ4ModelGeneral& general);

} // namespace Spanwork
