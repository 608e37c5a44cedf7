/*
 * Describes eleven record types to a typed GoogleTest suite, each through a Record specialisation
 * that gives a golden file path, the key names and a filled sample. The suite gets its types from
 * the list CoreRecords at the end, so a new record needs both a specialisation and an entry there.
 * A sample draws its values one after another from the Sequence it is handed by reference, so the
 * order of the statements matters: a draw added or moved can change what later fields receive.
 * Larger records take their nested records from the same sequence through s.make.
 */
#pragma once

// The core records registered in the contract suite: a sample with distinct
// values and the key set of the format for each.

#include "core/KQ4ModelGeneral.h"
#include "core/KQ4ModelRelation.h"
#include "core/KQ4TLModel.h"
#include "core/tests/RecordContract.h"

namespace contract {

using namespace Spanwork;

template <>
struct Record<TranSubDivItem> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/TranSubDivItem.json";
    static Keys keys() { return {"m_nDay", "m_nNum"}; }
    static TranSubDivItem sample(Sequence& s)
    {
        TranSubDivItem x;
        // Both fields are integers, so the compiler would not notice if they were exchanged; with
        // distinct values a swap gives a different record.
        x.m_nDay = s.integer();
        x.m_nNum = s.integer();
        return x;
    }
};

template <>
struct Record<TranComponentGroup> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/TranComponentGroup.json";
    static Keys keys() { return {"m_strGroup", "m_vecComponent"}; }
    static TranComponentGroup sample(Sequence& s)
    {
        TranComponentGroup x;
        x.m_strGroup = s.text();
        // The elements of a braced list are evaluated from left to right, so the two draws land in
        // the order written. As arguments of an ordinary function call their order would be
        // unspecified.
        x.m_vecComponent = {s.text(), s.text()};
        return x;
    }
};

template <>
struct Record<TranNodeSet> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/TranNodeSet.json";
    // Only the expression is a key of the format, although the sample below fills ten more fields.
    // A field added to the struct belongs here only if it is part of the format.
    static Keys keys() { return {"m_strExpression"}; }
    static TranNodeSet sample(Sequence& s)
    {
        TranNodeSet x;
        x.m_strExpression = s.text();
        // From here on the fields have no key in keys(). They get values of their own all the
        // same, so that they differ from a default-constructed record, and their draws count in
        // the sequence like the others.
        x.m_strText1 = s.text();
        x.m_strText2 = s.text();
        x.m_nValue1 = s.integer();
        x.m_strText3 = s.text();
        x.m_nValue2 = s.integer();
        x.m_strText4 = s.text();
        x.m_nValue3 = s.integer();
        x.m_nValue4 = s.integer();
        x.m_nValue5 = s.integer();
        x.m_vecTexts = {s.text(), s.text()};
        return x;
    }
};

template <>
struct Record<KQ4ModelGeneral> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/KQ4ModelGeneral.json";
    // The 48 keys stand in the same order as the 48 assignments in sample, which makes the two
    // easy to compare. A field added to the format needs an entry in both places.
    static Keys keys()
    {
        return {"m_nType", "m_description", "m_calcCode", "m_dGama0", "m_dRH", "m_corrosion", "m_modeType",
                "m_constraints", "m_bFx", "m_bFy", "m_bFz", "m_bMx", "m_bMy", "m_bMz", "m_bPreStress", "m_bShrink",
                "m_bCreep", "m_bLiveLoad", "m_bLiveLoadLayout", "m_bLongHorForceCalc", "m_bStable", "m_bVibration",
                "m_bOverTurnCalc", "m_bEarthQuakeCalc", "m_bCheck", "m_bAdjustTendon", "m_bAdjustCable", "m_bInitPos",
                "m_bMomentAdjust", "m_nSteelStressPoint", "m_bGeoNolinear", "m_bGeoRigid", "m_bNeedStrAnl",
                "m_dStiffEleStiffAdjustCoeff", "m_changingConstructStageMaterialE", "m_nSubDivType", "m_vecSubDiv",
                "m_Crit_F", "m_Crit_Disp", "m_dVerticalStep", "m_dHorizontalStep", "m_nMaxLostMode",
                "m_nMaxVibrationMode", "m_vecComponentGroup", "m_vecNodeLink", "m_dHorStep", "m_modelFontSize",
                "m_initPosComponents"};
    }
    static KQ4ModelGeneral sample(Sequence& s)
    {
        KQ4ModelGeneral x;
        x.m_nType = s.integer();
        x.m_description = s.text();
        x.m_calcCode = s.text();
        x.m_dGama0 = s.real();
        x.m_dRH = s.real();
        x.m_corrosion = s.text();
        x.m_modeType = s.text();
        x.m_constraints = s.text();
        // The m_b fields draw from s.integer(), as the counts and type numbers do, and not from
        // s.flag(), so the sample does not confine itself to on and off.
        x.m_bFx = s.integer();
        x.m_bFy = s.integer();
        x.m_bFz = s.integer();
        x.m_bMx = s.integer();
        x.m_bMy = s.integer();
        x.m_bMz = s.integer();
        x.m_bPreStress = s.integer();
        x.m_bShrink = s.integer();
        x.m_bCreep = s.integer();
        x.m_bLiveLoad = s.integer();
        x.m_bLiveLoadLayout = s.integer();
        x.m_bLongHorForceCalc = s.integer();
        x.m_bStable = s.integer();
        x.m_bVibration = s.integer();
        x.m_bOverTurnCalc = s.integer();
        x.m_bEarthQuakeCalc = s.integer();
        x.m_bCheck = s.integer();
        x.m_bAdjustTendon = s.integer();
        x.m_bAdjustCable = s.integer();
        x.m_bInitPos = s.integer();
        x.m_bMomentAdjust = s.integer();
        x.m_nSteelStressPoint = s.integer();
        x.m_bGeoNolinear = s.integer();
        x.m_bGeoRigid = s.integer();
        x.m_bNeedStrAnl = s.integer();
        x.m_dStiffEleStiffAdjustCoeff = s.real();
        x.m_changingConstructStageMaterialE = s.integer();
        x.m_nSubDivType = s.integer();
        // One nested record is enough to bring the element's own keys into the sample; it is drawn
        // from s between m_nSubDivType and m_Crit_F.
        x.m_vecSubDiv = {s.make<TranSubDivItem>()};
        x.m_Crit_F = s.real();
        x.m_Crit_Disp = s.real();
        x.m_dVerticalStep = s.real();
        x.m_dHorizontalStep = s.real();
        x.m_nMaxLostMode = s.integer();
        x.m_nMaxVibrationMode = s.integer();
        x.m_vecComponentGroup = {s.make<TranComponentGroup>()};
        // The braces are nested here, unlike those of m_vecComponentGroup above: the outer pair
        // holds one inner list, and that holds a single node set.
        x.m_vecNodeLink = {{s.make<TranNodeSet>()}};
        // A field apart from m_dHorizontalStep above, with a key of its own. Each takes its own
        // draw, so confusing the two changes the record.
        x.m_dHorStep = s.real();
        x.m_modelFontSize = s.real();
        // Two entries, each a text with an integer. Nested braces are evaluated left to right as
        // well, so the draws run text, integer, text, integer.
        x.m_initPosComponents = {{s.text(), s.integer()}, {s.text(), s.integer()}};
        return x;
    }
};

template <>
struct Record<KQ4BridgeItem> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/KQ4BridgeItem.json";
    // These keys carry no m_ prefix, unlike those of the records above; they match the member
    // names letter by letter.
    static Keys keys() { return {"strType", "dWidth", "nLayout"}; }
    static KQ4BridgeItem sample(Sequence& s)
    {
        KQ4BridgeItem x;
        x.strType = s.text();
        x.dWidth = s.real();
        x.nLayout = s.integer();
        return x;
    }
};

template <>
struct Record<KQ4ModelRelation> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/KQ4ModelRelation.json";
    // The spellings are those of the struct's members, bidgeWidths included. Correcting one here
    // alone would make the key set differ from the member it stands for.
    static Keys keys()
    {
        return {"mainModel", "slaveModel", "slaveGJ", "stageName", "mainQiche", "mainRenqun", "qicheAlfa", "renqunAlfa",
                "loadAlfa", "dL", "dR", "supportNames", "fuBanPos", "bidgeWidths"};
    }
    static KQ4ModelRelation sample(Sequence& s)
    {
        KQ4ModelRelation x;
        x.mainModel = s.text();
        x.slaveModel = s.text();
        x.slaveGJ = s.text();
        x.stageName = s.text();
        x.mainQiche = s.text();
        x.mainRenqun = s.text();
        // Five reals in a row, which the compiler cannot tell apart; only their distinct values
        // show when two of them are exchanged.
        x.qicheAlfa = s.real();
        x.renqunAlfa = s.real();
        x.loadAlfa = s.real();
        x.dL = s.real();
        x.dR = s.real();
        x.supportNames = {s.text(), s.text()};
        x.fuBanPos = {s.real(), s.real()};
        // The list holds a record and not plain numbers, so the keys strType, dWidth and nLayout
        // occur one level below this record's own.
        x.bidgeWidths = {s.make<KQ4BridgeItem>()};
        return x;
    }
};

template <>
struct Record<TL_GMStructure> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/TL_GMStructure.json";
    // Ix and Iy are separate keys from ITx and ITy, and a lost T would repeat one key and drop
    // another. The eleven keys follow the order of the assignments below.
    static Keys keys()
    {
        return {"beam_num", "calculated_span", "beam_width", "Ix", "Iy", "ITx", "ITy", "distance_a", "tx", "ty",
                "GE_ratio"};
    }
    static TL_GMStructure sample(Sequence& s)
    {
        TL_GMStructure x;
        x.beam_num = s.integer();
        x.calculated_span = s.real();
        x.beam_width = s.real();
        x.Ix = s.real();
        x.Iy = s.real();
        x.ITx = s.real();
        x.ITy = s.real();
        x.distance_a = s.real();
        x.tx = s.real();
        x.ty = s.real();
        x.GE_ratio = s.real();
        return x;
    }
};

template <>
struct Record<TL_DeckLayout> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/TL_DeckLayout.json";
    static Keys keys() { return {"m_type", "m_width", "m_car_count", "m_dead_load", "m_isManren"}; }
    static TL_DeckLayout sample(Sequence& s)
    {
        TL_DeckLayout x;
        x.m_type = s.text();
        x.m_width = s.real();
        x.m_car_count = s.integer();
        x.m_dead_load = s.real();
        // Drawn as an integer despite its name, so the value need not be 0 or 1.
        x.m_isManren = s.integer();
        return x;
    }
};

template <>
struct Record<TL_SpecialLoad> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/TL_SpecialLoad.json";
    static Keys keys() { return {"m_wheel_weight", "m_wheel_distance"}; }
    static TL_SpecialLoad sample(Sequence& s)
    {
        TL_SpecialLoad x;
        x.m_wheel_weight = s.real();
        x.m_wheel_distance = s.real();
        return x;
    }
};

template <>
struct Record<TL_LoadInfo> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/TL_LoadInfo.json";
    static Keys keys()
    {
        return {"m_Qiche", "m_Qichestr", "m_vec_specialload", "m_vec_DeckLayouts", "m_deck_position", "m_fDiscount"};
    }
    // The only record here that declares its own notRead. m_Qiche is listed in keys() as well, so
    // it belongs to the format's key set and is singled out only for reading; m_Qichestr is not
    // excepted.
    static Keys notRead() { return {"m_Qiche"}; }
    static TL_LoadInfo sample(Sequence& s)
    {
        TL_LoadInfo x;
        // Neither m_Qiche nor m_Qichestr is assigned directly in this sample; the type goes
        // through this call. It draws nothing from s, so the first draw belongs to
        // m_vec_specialload.
        x.SetQicheType(std::string()); // the 2004 code
        x.m_vec_specialload = {s.make<TL_SpecialLoad>()};
        x.m_vec_DeckLayouts = {s.make<TL_DeckLayout>()};
        x.m_deck_position = s.real();
        x.m_fDiscount = s.flag();
        return x;
    }
};

template <>
struct Record<KQ4TLModel> : RecordDefaults {
    static constexpr const char* golden = "core/tests/golden/KQ4TLModel.json";
    static Keys keys()
    {
        return {"m_ItemTypeStr", "m_Item", "m_vec_GangganDistance", "m_vec_PianyaDistance", "m_vec_PianyaI",
                "m_vec_PianyaIT", "m_Pianya_L", "m_Pianya_GE", "m_PianyaBeta", "m_B", "m_I", "m_IT", "m_DL", "m_IL",
                "m_DR", "m_IR", "m_Hinge", "m_Lo", "m_GE", "m_GMstructdata", "m_LiveLoad_new", "m_show_type"};
    }
    static KQ4TLModel sample(Sequence& s)
    {
        KQ4TLModel x;
        int method = 101;
        // The type is the fixed number 101 and not a drawn value, so the sequence starts with
        // m_Item. m_ItemTypeStr, the first key, has no assignment of its own below.
        x.SetItemType(method);
        x.m_Item = s.text();
        // Two different elements in each list let a reversed order or a lost element show, which a
        // list of one could not do for the order.
        x.m_vec_GangganDistance = {s.real(), s.real()};
        x.m_vec_PianyaDistance = {s.real(), s.real()};
        x.m_vec_PianyaI = {s.real(), s.real()};
        x.m_vec_PianyaIT = {s.real(), s.real()};
        x.m_Pianya_L = s.real();
        x.m_Pianya_GE = s.real();
        x.m_PianyaBeta = s.real();
        x.m_B = {s.real(), s.real()};
        x.m_I = {s.real(), s.real()};
        x.m_IT = {s.real(), s.real()};
        x.m_DL = {s.real(), s.real()};
        x.m_IL = {s.real(), s.real()};
        x.m_DR = {s.real(), s.real()};
        x.m_IR = {s.real(), s.real()};
        // The one list of integers among lists of reals, so it draws from s.integer().
        x.m_Hinge = {s.integer(), s.integer()};
        x.m_Lo = s.real();
        x.m_GE = s.real();
        x.m_GMstructdata = s.make<TL_GMStructure>();
        // The deepest nesting in these samples: a TL_LoadInfo has lists of special loads and deck
        // layouts of its own, so their keys stand two levels below this record's.
        x.m_LiveLoad_new = s.make<TL_LoadInfo>();
        x.m_show_type = s.integer();
        return x;
    }
};

using CoreRecords = testing::Types<TranSubDivItem, TranComponentGroup, TranNodeSet, KQ4ModelGeneral, KQ4BridgeItem,
                                   KQ4ModelRelation, TL_GMStructure, TL_DeckLayout, TL_SpecialLoad, TL_LoadInfo,
                                   KQ4TLModel>;

} // namespace contract
