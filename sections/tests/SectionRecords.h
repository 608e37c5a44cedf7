/*
 * Ties the sections record types to a typed test suite through specializations of Record, which
 * supply a golden path, the expected JSON keys and a filled sample. Samples draw their values in
 * turn from one Sequence passed by reference, and nested records are drawn through make from that
 * same Sequence. Conversion runs through the global to_json and from_json templates, which call
 * the record's own members. A new record needs both a Record specialization and a place in one of
 * the two type lists at the end; lengthening the first list means raising the start number used
 * with the second.
 */
#pragma once

// The sections records registered in the contract suite: a sample with distinct
// values and the key set of the format for each.

#include <type_traits>

#include "core/tests/RecordContract.h"
#include "sections/BaseSectionData.h"
#include "sections/CableAnchor.h"
#include "sections/ConstructionJoint.h"
#include "sections/CorrugatedSteelWeb.h"
#include "sections/DimInfo.h"
#include "sections/MBaseUIdata.h"
#include "sections/MRib.h"
#include "sections/ParamData.h"
#include "sections/RegionSection.h"
#include "sections/ScriptSection.h"
#include "sections/SectionBaseData.h"
#include "sections/ShapeSection.h"
#include "sections/StandardSection.h"
#include "sections/SteelBarSection.h"
#include "sections/SteelPipe.h"
#include "sections/SteelPlateReinforce.h"
#include "sections/SteelPlateSection.h"
#include "sections/StressCalPoint.h"
#include "sections/SupportPosition.h"
#include "sections/TendonRelLine.h"
#include "sections/TorsionResistance.h"
#include "sections/TranSectionPropertyValue.h"
#include "sections/Trans_Rib.h"
#include "sections/ValidCalWidth.h"

// The section records convert through their member toJson/fromJson; the suite
// reaches them through these forwarders. Parts are written and read as the
// section does: base keys first, then the part's own.
template <class T>
using MemberToJson = decltype(std::declval<const T&>().toJson(std::declval<nlohmann::json&>()));

// The defaulted second parameter drops this overload for types without a const-callable
// toJson(json&), such as std::string or double, so the library's own conversions stay in charge of
// them. nlohmann/json finds to_json by argument-dependent lookup, so the namespace this template
// stands in matters.
template <class T, class = MemberToJson<T>>
void to_json(nlohmann::json& j, const T& x)
{
    // The qualified call runs the base version even where the part declares a toJson of its own,
    // which would otherwise hide or override it. is_base_of_v is also true for BaseSectionData
    // itself, so for that type the base writer runs twice on the same json.
    if constexpr (std::is_base_of_v<BaseSectionData, T>)
        x.BaseSectionData::toJson(j);
    x.toJson(j);
}

// The guard tests for toJson, not fromJson. A record must therefore have both: one with toJson
// alone is still selected here and then fails to compile in the body.
template <class T, class = MemberToJson<T>>
void from_json(const nlohmann::json& j, T& x)
{
    // The member reader works on a private mutable copy. In nlohmann/json the non-const operator[]
    // inserts a null for an absent key, and on the copy such an insertion cannot reach the
    // caller's const document.
    nlohmann::json copy = j;
    // The base part is read explicitly, mirroring to_json; without this call a derived reader that
    // handles just its own keys would leave id, strTitle and the other base fields at their
    // defaults.
    if constexpr (std::is_base_of_v<BaseSectionData, T>)
        x.BaseSectionData::fromJson(copy);
    // Reads from the same copy the base reader has already been through, so anything that call
    // inserted is visible here.
    x.fromJson(copy);
}

namespace contract {

using namespace Spanwork;

// Derives from RecordDefaults directly, so the 302 setting of FetchedKeys does not apply. It
// stands above MRib, whose sample makes one of these: an explicit specialization has to be
// declared before the first use that would instantiate it, so keep nested records above the ones
// that contain them.
template <>
struct Record<MCSectionCoorValue_UI> : RecordDefaults {
    static constexpr const char* golden = "sections/tests/golden/MCSectionCoorValue_UI.json";
    static Keys keys() { return {"m_strValue", "m_strExp", "m_dValue", "m_bFlag"}; }
    // The order of the draws is part of the sample: swapping the two text() lines would swap the
    // values of m_strValue and m_strExp, and the sample would no longer be the same record. Add or
    // move draws with that in mind.
    static MCSectionCoorValue_UI sample(Sequence& s)
    {
        MCSectionCoorValue_UI x;
        x.m_strValue = s.text();
        x.m_strExp = s.text();
        x.m_dValue = s.real();
        x.m_bFlag = s.integer();
        return x;
    }
};

// Has the same 14 keys as Trans_Rib further down, but takes RecordDefaults instead of FetchedKeys
// and declares no optional key. A change to one key list does not carry over to the other.
template <>
struct Record<MRib> : RecordDefaults {
    static constexpr const char* golden = "sections/tests/golden/MRib.json";
    static Keys keys()
    {
        return {"m_bSymetric", "m_bLeftDir", "m_locateType", "m_dthick", "m_strTitle", "m_bBDWY", "m_Parameters",
                "m_hs", "m_ts", "m_bs0", "m_ts0", "className", "m_nType", "m_strThick"};
    }
    static MRib sample(Sequence& s)
    {
        MRib x;
        // Filled from integer() despite the flag-like name, as are m_bLeftDir and m_bBDWY. The
        // number lets a mix-up between these fields show, which a plain true in each would hide.
        x.m_bSymetric = s.integer();
        x.m_bLeftDir = s.integer();
        x.m_locateType = s.integer();
        x.m_dthick = s.real();
        x.m_strTitle = s.text();
        x.m_bBDWY = s.integer();
        // One nested element, drawn from the same Sequence in the middle of the record, so its
        // draws come between those of m_bBDWY and m_hs.
        x.m_Parameters = {s.make<MCSectionCoorValue_UI>()};
        x.m_hs = s.real();
        x.m_ts = s.real();
        x.m_bs0 = s.real();
        x.m_ts0 = s.real();
        x.className = s.text();
        x.m_nType = s.integer();
        x.m_strThick = s.text();
        return x;
    }
};

// Readers that fetch every key: a missing one reads as null and fails (302).
struct FetchedKeys : RecordDefaults {
    // In nlohmann/json 302 is the id of the type error thrown when a value has the wrong type,
    // here null where a string or number is wanted. This is a static member, so it works by
    // hiding, not by virtual dispatch: it has to be read through the Record specialization. Single
    // keys that fail differently are listed in missingKeyErrors.
    static constexpr int missingKeyError = 302;
};

// Takes the part's own keys by value, adds the six base keys to that copy and returns it, so a
// caller can pass a braced list directly. For example, ScriptSection passes 2 keys and gets 8
// back, while an empty list gives just the base six. Inline because two source files include this
// header.
inline Keys baseKeys(Keys own)
{
    own.insert({"id", "bEmpty", "strTitle", "regionType", "sectionFlag", "className"});
    return own;
}

// Fills the base fields in place through a reference, so a derived record can be passed without
// slicing. It takes one integer and four texts from the Sequence; bEmpty takes none. The samples
// call it before their own draws, so a change here shifts the values of the parts that use it.
inline void fillBase(BaseSectionData& x, Sequence& s)
{
    x.id = s.integer();
    x.strTitle = s.text();
    x.bEmpty = true; // flags take their non-default value
    x.regionType = s.text();
    x.sectionFlag = s.text();
    // Replaces whatever name the constructor may have set, so the test shows that className is
    // carried through the JSON and not just restored by construction.
    x.className = s.text();
}

template <>
struct Record<BaseSectionData> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/BaseSectionData.json";
    // The empty list means there are no keys beyond the base six.
    static Keys keys() { return baseKeys({}); }
    static BaseSectionData sample(Sequence& s)
    {
        BaseSectionData x;
        fillBase(x, s);
        return x;
    }
};

template <>
struct Record<StandardSection> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/StandardSection.json";
    // Eight own keys and the base six make 14; none of them is declared optional, so a document
    // without one is expected to fail with 302.
    static Keys keys()
    {
        return baseKeys({"strName", "alfa", "strKind", "strType", "strCX", "strCY", "basePtX", "basePtY"});
    }
    static StandardSection sample(Sequence& s)
    {
        StandardSection x;
        fillBase(x, s);
        x.strName = s.text();
        x.alfa = s.real();
        x.strKind = s.text();
        x.strType = s.text();
        x.strCX = s.text();
        x.strCY = s.text();
        x.basePtX = s.real();
        x.basePtY = s.real();
        return x;
    }
};

template <>
struct Record<ShapeSection> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/ShapeSection.json";
    static Keys keys()
    {
        return baseKeys({"strType", "alfa", "strDJType", "dDJRadius", "basePtX", "basePtY", "strCX", "strCY",
                         "paramValuetable"});
    }
    // Exempts the table from the missing-key failure; the remaining 14 keys stay under the 302
    // rule of FetchedKeys.
    static Keys notRequired() { return {"paramValuetable"}; }
    static ShapeSection sample(Sequence& s)
    {
        ShapeSection x;
        fillBase(x, s);
        x.strType = s.text();
        x.alfa = s.real();
        x.strDJType = s.text();
        x.dDJRadius = s.real();
        x.basePtX = s.real();
        x.basePtY = s.real();
        x.strCX = s.text();
        x.strCY = s.text();
        // Two rows of four texts. Values inside braces are evaluated left to right, so the eight
        // draws land in reading order. With two rows of distinct cells, a reader that stops after
        // the first row or swaps rows and columns gives a different table.
        x.paramValuetable = {{s.text(), s.text(), s.text(), s.text()}, {s.text(), s.text(), s.text(), s.text()}};
        return x;
    }
};

template <>
struct Record<RegionSection> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/RegionSection.json";
    static Keys keys()
    {
        return baseKeys({"bClose", "isIsotherm", "addTMode", "m_addT", "m_downTMode", "m_downT", "coordValuetable"});
    }
    // Of the 13 keys, the coordinate table is the one a document may leave out.
    static Keys notRequired() { return {"coordValuetable"}; }
    // addCoord comes after the other draws on purpose worth keeping: C++ does not fix the order in
    // which its two arguments are evaluated, and the extra draws at the end cannot shift the
    // values of the fields set before them.
    static RegionSection sample(Sequence& s)
    {
        RegionSection x;
        fillBase(x, s);
        // A bool has just two values and cannot be made distinct by drawing, so it is set to true;
        // with the default value, a lost key would go unnoticed after a round trip.
        x.bClose = true;
        x.isIsotherm = s.integer();
        x.addTMode = s.text();
        x.m_addT = s.text();
        x.m_downTMode = s.text();
        x.m_downT = s.text();
        // Two rows of six texts, twelve draws in reading order.
        x.coordValuetable = {{s.text(), s.text(), s.text(), s.text(), s.text(), s.text()},
                             {s.text(), s.text(), s.text(), s.text(), s.text(), s.text()}};
        // Never written.
        x.addCoord(s.real(), s.real());
        return x;
    }
};

template <>
struct Record<ScriptSection> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/ScriptSection.json";
    static Keys keys() { return baseKeys({"strScript", "names"}); }
    // A script without names is acceptable input, while strScript and the base keys are still
    // needed.
    static Keys notRequired() { return {"names"}; }
    static ScriptSection sample(Sequence& s)
    {
        ScriptSection x;
        fillBase(x, s);
        // The line break makes the sample cover escaping: JSON does not allow a raw control
        // character inside a string, so it has to be written as an escape and turned back on
        // reading.
        x.strScript = s.text() + "\n";
        x.names = {s.text(), s.text()};
        return x;
    }
};

template <>
struct Record<SteelBarSection> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/SteelBarSection.json";
    static Keys keys()
    {
        return baseKeys({"sX", "sY", "eX", "eY", "thickNess", "mat", "sDX", "sDY", "eDX", "eDY"});
    }
    // The first six own fields are texts and the last four are reals. sX and sDX, for example, are
    // separate members with separate keys, so neither can stand in for the other in the
    // comparison.
    static SteelBarSection sample(Sequence& s)
    {
        SteelBarSection x;
        fillBase(x, s);
        x.sX = s.text();
        x.sY = s.text();
        x.eX = s.text();
        x.eY = s.text();
        x.thickNess = s.text();
        x.mat = s.text();
        x.sDX = s.real();
        x.sDY = s.real();
        x.eDX = s.real();
        x.eDY = s.real();
        return x;
    }
};

// Used by SteelPipe for its seven dimensions, so a key changed here also changes the nested values
// there.
template <>
struct Record<Trans_CParamValueDefine> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/Trans_CParamValueDefine.json";
    static Keys keys() { return {"m_dValue", "m_strExp", "m_strValueName"}; }
    static Trans_CParamValueDefine sample(Sequence& s)
    {
        Trans_CParamValueDefine x;
        x.m_dValue = s.real();
        x.m_strExp = s.text();
        x.m_strValueName = s.text();
        return x;
    }
};

template <>
struct Record<SteelPipe> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/SteelPipe.json";
    static Keys keys()
    {
        return baseKeys({"m_bHoleCenter", "m_strConcreteMat", "m_strSteelMat", "strCX", "strCY", "m_RT", "m_TT",
                         "m_RB", "m_TB", "m_GH", "m_ZB", "m_ZT"});
    }
    // The dimensions are read from the first element of their arrays.
    static std::map<std::string, int> missingKeyErrors()
    {
        return {{"m_RT", 214}, {"m_TT", 214}, {"m_RB", 214}, {"m_TB", 214},
                {"m_GH", 214}, {"m_ZB", 214}, {"m_ZT", 214}};
    }
    static SteelPipe sample(Sequence& s)
    {
        SteelPipe x;
        fillBase(x, s);
        x.m_strConcreteMat = s.text();
        x.m_strSteelMat = s.text();
        x.m_bHoleCenter = true;
        x.strCX = s.text();
        x.strCY = s.text();
        // The list holds addresses because the elements of a braced list are const copies; looping
        // over the members themselves would fill nothing in x. The seven values are drawn in the
        // order listed, so reordering the list changes the sample.
        for (Trans_CParamValueDefine* value : {&x.m_RT, &x.m_TT, &x.m_RB, &x.m_TB, &x.m_GH, &x.m_ZB, &x.m_ZT})
            *value = s.make<Trans_CParamValueDefine>();
        return x;
    }
};

template <>
struct Record<CableAnchor> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/CableAnchor.json";
    static Keys keys() { return {"id", "strTitle", "posX", "posY", "dx", "dy", "vertCalMethod"}; }
    // The position is held twice, in different forms: posX and posY are texts, dx and dy are
    // reals. All four are independent keys and get values of their own.
    static CableAnchor sample(Sequence& s)
    {
        CableAnchor x;
        x.id = s.integer();
        x.strTitle = s.text();
        x.posX = s.text();
        x.posY = s.text();
        x.dx = s.real();
        x.dy = s.real();
        x.vertCalMethod = s.text();
        return x;
    }
};

// Both coordinates are texts here, not numbers. SteelPlateSection nests two of these in m_Points.
template <>
struct Record<Trans_C2DPoint> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/Trans_C2DPoint.json";
    static Keys keys() { return {"strX", "strY"}; }
    static Trans_C2DPoint sample(Sequence& s)
    {
        Trans_C2DPoint x;
        x.strX = s.text();
        x.strY = s.text();
        return x;
    }
};

// Same four keys as MCSectionCoorValue_UI, but a separate type under the stricter FetchedKeys
// rule. It is nested in Trans_CRibGroupData, SteelPlateSection and Trans_Rib, so it has to stay
// above them.
template <>
struct Record<Trans_CSectionCoorValue_UI> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/Trans_CSectionCoorValue_UI.json";
    static Keys keys() { return {"m_strValue", "m_strExp", "m_dValue", "m_bFlag"}; }
    static Trans_CSectionCoorValue_UI sample(Sequence& s)
    {
        Trans_CSectionCoorValue_UI x;
        x.m_strValue = s.text();
        x.m_strExp = s.text();
        x.m_dValue = s.real();
        x.m_bFlag = s.integer();
        return x;
    }
};

template <>
struct Record<Trans_CRibGroupData> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/Trans_CRibGroupData.json";
    static Keys keys()
    {
        return {"m_strName",        "m_strPos",   "m_strDirect",    "m_DistArray",
                "m_RibLayoutStyle", "m_strTitle", "m_RibLayoutDir", "m_StartPos"};
    }
    // m_StartPos is the nested record of this type and fails with 214, as the SteelPipe dimensions
    // do; the seven text keys fail with 302.
    static std::map<std::string, int> missingKeyErrors() { return {{"m_StartPos", 214}}; }
    static Trans_CRibGroupData sample(Sequence& s)
    {
        Trans_CRibGroupData x;
        x.m_strName = s.text();
        x.m_strPos = s.text();
        // Drawn third, between m_strPos and m_strDirect, although the key list names it last. The
        // order in keys() has no bearing on the draws.
        x.m_StartPos = s.make<Trans_CSectionCoorValue_UI>();
        x.m_strDirect = s.text();
        // A single text despite its name, so one draw fills it.
        x.m_DistArray = s.text();
        x.m_RibLayoutStyle = s.text();
        x.m_strTitle = s.text();
        x.m_RibLayoutDir = s.text();
        return x;
    }
};

template <>
struct Record<SteelPlateSection> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/SteelPlateSection.json";
    static Keys keys()
    {
        // The 14 own keys and the base six make 20. They fall into three groups: the three
        // containers may be absent, m_strThick fails with 214, and the rest fail with 302.
        return baseKeys({"m_cacheData", "m_strTemplate", "m_bMirror", "m_bRigid", "rigidType", "startFixed",
                         "endFixed", "layoutType", "stableReductionFactor", "numberOfLongRib", "m_Points",
                         "m_strThick", "m_veCRibGroupData", "plateType"});
    }
    static Keys notRequired() { return {"m_cacheData", "m_Points", "m_veCRibGroupData"}; }
    // Here m_strThick is a nested record, unlike the plain text of the same name in MRib and
    // Trans_Rib, and so it has an error id of its own.
    static std::map<std::string, int> missingKeyErrors() { return {{"m_strThick", 214}}; }
    static SteelPlateSection sample(Sequence& s)
    {
        SteelPlateSection x;
        fillBase(x, s);
        // Two points with different coordinates, so that losing the second or reversing their
        // order changes the result.
        x.m_Points = {s.make<Trans_C2DPoint>(), s.make<Trans_C2DPoint>()};
        x.m_strThick = s.make<Trans_CSectionCoorValue_UI>();
        x.m_strTemplate = s.text();
        x.m_bMirror = true;
        // Drawn as a number, unlike m_bMirror just above, which is a plain true. The same goes for
        // startFixed and endFixed.
        x.m_bRigid = s.integer();
        x.rigidType = s.integer();
        x.startFixed = s.integer();
        x.endFixed = s.integer();
        x.layoutType = s.integer();
        x.stableReductionFactor = s.integer();
        x.numberOfLongRib = s.integer();
        x.plateType = s.text();
        // One group is enough to take the nesting two levels deep: the section holds a group, and
        // the group holds its m_StartPos record.
        x.m_veCRibGroupData = {s.make<Trans_CRibGroupData>()};
        // The rows differ in length on purpose of coverage: two values, then one. Code that
        // assumed a rectangular table, or sized each row by the first, would not reproduce it.
        x.m_cacheData = {{s.real(), s.real()}, {s.real()}};
        return x;
    }
};

template <>
struct Record<Trans_Rib> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/Trans_Rib.json";
    static Keys keys()
    {
        return {"m_bSymetric", "m_bLeftDir", "m_locateType", "m_dthick", "m_strTitle", "m_bBDWY", "m_Parameters",
                "m_hs", "m_ts", "m_bs0", "m_ts0", "className", "m_nType", "m_strThick"};
    }
    // The parameter list may be absent here; MRib, with the same keys, makes no such exception.
    static Keys notRequired() { return {"m_Parameters"}; }
    static Trans_Rib sample(Sequence& s)
    {
        Trans_Rib x;
        x.m_bSymetric = s.integer();
        x.m_bLeftDir = s.integer();
        x.m_locateType = s.integer();
        x.m_dthick = s.real();
        x.m_strTitle = s.text();
        x.m_bBDWY = s.integer();
        // Two elements, where MRib has one, so the order within the list is covered as well.
        x.m_Parameters = {s.make<Trans_CSectionCoorValue_UI>(), s.make<Trans_CSectionCoorValue_UI>()};
        x.m_hs = s.real();
        x.m_ts = s.real();
        x.m_bs0 = s.real();
        x.m_ts0 = s.real();
        x.className = s.text();
        x.m_nType = s.integer();
        x.m_strThick = s.text();
        return x;
    }
};

// The smallest record: one key, on RecordDefaults and not FetchedKeys. It closes
// SectionRecordsPart1 and thus has number 16.
template <>
struct Record<MBaseUIdata> : RecordDefaults {
    static constexpr const char* golden = "sections/tests/golden/MBaseUIdata.json";
    static Keys keys() { return {"id"}; }
    static MBaseUIdata sample(Sequence& s)
    {
        MBaseUIdata x;
        x.id = s.integer();
        return x;
    }
};

// First entry of SectionRecordsPart2, so it runs as number 17.
template <>
struct Record<SectionBaseData> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/SectionBaseData.json";
    static Keys keys()
    {
        return {"beamLineX", "beamLineY", "splitNumber", "strSecType", "strGradientCInfo", "bAutoSortPoint",
                "neutralAxisType"};
    }
    static SectionBaseData sample(Sequence& s)
    {
        SectionBaseData x;
        x.beamLineX = s.text();
        x.beamLineY = s.text();
        x.splitNumber = s.integer();
        x.strSecType = s.text();
        x.strGradientCInfo = s.text();
        // Filled with a drawn integer, not with flag() as the b-prefixed fields of StressCalPoint
        // are.
        x.bAutoSortPoint = s.integer();
        x.neutralAxisType = s.integer();
        return x;
    }
};

template <>
struct Record<TranSubSectionInfo> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/TranSubSectionInfo.json";
    static Keys keys()
    {
        return {"strSectionFlag", "strMat",     "structureOrder",   "effectiveWidthMode", "effectiveWidthType",
                "nDefaultNumber", "atmoLength", "reinforceSection", "matAge"};
    }
    // Seven of the nine values are of the same kind or close to it, so distinct draws matter:
    // effectiveWidthMode and effectiveWidthType are both texts and could be exchanged without any
    // type error.
    static TranSubSectionInfo sample(Sequence& s)
    {
        TranSubSectionInfo x;
        x.strSectionFlag = s.text();
        x.strMat = s.text();
        x.structureOrder = s.text();
        x.effectiveWidthMode = s.text();
        x.effectiveWidthType = s.text();
        x.nDefaultNumber = s.integer();
        x.atmoLength = s.real();
        x.reinforceSection = s.text();
        x.matAge = s.real();
        return x;
    }
};

template <>
struct Record<StressCalPoint> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/StressCalPoint.json";
    static Keys keys()
    {
        return {"strTitle", "applySection", "posX", "posY", "dx", "dy", "bCalMain", "bAutoCalcShear", "id"};
    }
    static StressCalPoint sample(Sequence& s)
    {
        StressCalPoint x;
        x.strTitle = s.text();
        x.applySection = s.text();
        x.posX = s.text();
        x.posY = s.text();
        x.dx = s.real();
        x.dy = s.real();
        // These two use flag() where the section parts write true directly; the value still comes
        // from the Sequence, so the calls count as draws and their order should be kept.
        x.bCalMain = s.flag();
        x.bAutoCalcShear = s.flag();
        x.id = s.integer();
        return x;
    }
};

template <>
struct Record<SupportPosition> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/SupportPosition.json";
    static Keys keys() { return {"id", "strTitle", "posX", "posY"}; }
    // The same first four fields as CableAnchor, but as an independent type: there is no shared
    // helper, so a key renamed in one has to be renamed in the other by hand if both formats
    // change.
    static SupportPosition sample(Sequence& s)
    {
        SupportPosition x;
        x.id = s.integer();
        x.strTitle = s.text();
        x.posX = s.text();
        x.posY = s.text();
        return x;
    }
};

template <>
struct Record<TendonRelLine> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/TendonRelLine.json";
    static Keys keys() { return {"id", "strTitle", "strType", "posX", "posY", "strAngle"}; }
    static TendonRelLine sample(Sequence& s)
    {
        TendonRelLine x;
        x.id = s.integer();
        x.strTitle = s.text();
        x.strType = s.text();
        x.posX = s.text();
        x.posY = s.text();
        // Filled with a real, unlike posX and posY, which are texts.
        x.strAngle = s.real();
        return x;
    }
};

template <>
struct Record<ValidCalWidth> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/ValidCalWidth.json";
    static Keys keys()
    {
        return {"id",   "strTitle", "controlLineType", "dx",  "strX", "strBX", "posType",
                "boxW", "boxBW",    "ltW",             "rtW", "lbW",  "rbW",   "applyPart",
                "bh",   "hh",       "hf",              "strBH", "strHH", "strHF", "bIn"};
    }
    // Sets 21 fields for the 21 keys. Many are neighbouring texts with similar names, such as ltW,
    // rtW, lbW and rbW, and distinct values are what reveals a writer or reader that crosses two
    // of them.
    static ValidCalWidth sample(Sequence& s)
    {
        ValidCalWidth x;
        x.id = s.integer();
        x.strTitle = s.text();
        x.controlLineType = s.text();
        x.dx = s.real();
        x.strX = s.text();
        x.strBX = s.text();
        x.posType = s.text();
        x.boxW = s.text();
        x.boxBW = s.text();
        x.ltW = s.text();
        x.rtW = s.text();
        x.lbW = s.text();
        x.rbW = s.text();
        x.applyPart = s.text();
        // bh, hh and hf are reals, while strBH, strHH and strHF below are separate texts with
        // their own keys; both sets have to survive the round trip.
        x.bh = s.real();
        x.hh = s.real();
        x.hf = s.real();
        x.strBH = s.text();
        x.strHH = s.text();
        x.strHF = s.text();
        x.bIn = s.flag();
        return x;
    }
};

template <>
struct Record<DimInfo> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/DimInfo.json";
    static Keys keys()
    {
        return {"strName", "dimType", "beginRegion", "beginIndex", "endRegion", "endIndex", "strValue"};
    }
    // All seven fields are texts, including beginIndex and endIndex, so a mix-up would compile and
    // can be seen just from the values.
    static DimInfo sample(Sequence& s)
    {
        DimInfo x;
        x.strName = s.text();
        x.dimType = s.text();
        x.beginRegion = s.text();
        x.beginIndex = s.text();
        x.endRegion = s.text();
        x.endIndex = s.text();
        x.strValue = s.text();
        return x;
    }
};

template <>
struct Record<InstallInfo> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/InstallInfo.json";
    static Keys keys() { return {"strFlag", "order", "install"}; }
    static InstallInfo sample(Sequence& s)
    {
        InstallInfo x;
        x.strFlag = s.text();
        // The one number in this record; strFlag and install are texts.
        x.order = s.integer();
        x.install = s.text();
        return x;
    }
};

template <>
struct Record<ConstructionJoint> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/ConstructionJoint.json";
    static Keys keys() { return {"strTitle", "applySection", "bToLeft", "subSectionName", "strPos", "id"}; }
    // Takes four texts, one flag and one integer. The id is drawn last here, whereas
    // SupportPosition and TendonRelLine draw it first.
    static ConstructionJoint sample(Sequence& s)
    {
        ConstructionJoint x;
        x.strTitle = s.text();
        x.applySection = s.text();
        x.bToLeft = s.flag();
        x.subSectionName = s.text();
        x.strPos = s.text();
        x.id = s.integer();
        return x;
    }
};

template <>
struct Record<TorsionResistance> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/TorsionResistance.json";
    static Keys keys()
    {
        return {"strType",    "height",     "width",    "top",      "bot",         "web", "coreWidth",
                "coreHeight", "stirrupMat", "zjMat",    "stirrupD", "stirrupDist", "zjd", "zjcount"};
    }
    static TorsionResistance sample(Sequence& s)
    {
        TorsionResistance x;
        // All 14 fields are std::string, even dimensions and zjcount, so one loop over their
        // addresses fills them. The pointer type makes the compiler reject a member of another
        // type. A new text field needs an entry both here and in keys(); left out here, it would
        // keep its default.
        for (std::string* text : {&x.strType, &x.height, &x.width, &x.top, &x.bot, &x.web, &x.coreWidth,
                                  &x.coreHeight, &x.stirrupMat, &x.zjMat, &x.stirrupD, &x.stirrupDist, &x.zjd,
                                  &x.zjcount})
            *text = s.text();
        return x;
    }
};

template <>
struct Record<SteelPlateReinforce> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/SteelPlateReinforce.json";
    static Keys keys()
    {
        return {"strFlag", "thickness", "width", "angle", "count", "dist", "beginPos", "endPos", "mat"};
    }
    static SteelPlateReinforce sample(Sequence& s)
    {
        SteelPlateReinforce x;
        for (std::string* text :
             {&x.strType, &x.thickness, &x.width, &x.angle, &x.count, &x.dist, &x.beginPos, &x.endPos, &x.mat})
            *text = s.text();
        return x;
    }
};

template <>
struct Record<FiberboardReinforce> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/FiberboardReinforce.json";
    static Keys keys()
    {
        return {"strFlag", "thickness",     "width", "angle", "layer",    "topLayeringWidth", "botLayeringWidth",
                "topToEdgeDist", "count", "dist",  "beginPos", "endPos", "mat"};
    }
    static FiberboardReinforce sample(Sequence& s)
    {
        FiberboardReinforce x;
        // Thirteen addresses for thirteen keys, in the same order as keys(), which makes it easy
        // to check that none is missing. Inserting an address in the middle changes the values of
        // the fields after it.
        for (std::string* text : {&x.strFlag, &x.thickness, &x.width, &x.angle, &x.layer, &x.topLayeringWidth,
                                  &x.botLayeringWidth, &x.topToEdgeDist, &x.count, &x.dist, &x.beginPos,
                                  &x.endPos, &x.mat})
            *text = s.text();
        return x;
    }
};

template <>
struct Record<PasteBendingSection> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/PasteBendingSection.json";
    static Keys keys() { return {"strFlag", "thickness", "width", "verticalPos", "beginPos", "endPos", "id"}; }
    static PasteBendingSection sample(Sequence& s)
    {
        PasteBendingSection x;
        for (std::string* text : {&x.strFlag, &x.thickness, &x.width, &x.verticalPos, &x.beginPos, &x.endPos})
            *text = s.text();
        // Set outside the loop because the loop takes std::string members only.
        x.id = s.integer();
        return x;
    }
};

template <>
struct Record<CorrugatedSteelWeb> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/CorrugatedSteelWeb.json";
    static Keys keys()
    {
        return {"bValid", "m_b0", "m_h0", "m_t3", "m_t4", "m_tw", "m_hw",
                "m_aw",   "m_bw", "m_cw", "m_dw", "m_num", "m_MatInfo"};
    }
    static CorrugatedSteelWeb sample(Sequence& s)
    {
        CorrugatedSteelWeb x;
        // Set directly rather than drawn, as with the flags of the section parts, so a lost key
        // shows against a false default.
        x.bValid = true;
        // Fills the ten m_ texts from m_b0 to m_dw. With bValid, m_num and m_MatInfo set
        // separately, that covers the 13 keys.
        for (std::string* text :
             {&x.m_b0, &x.m_h0, &x.m_t3, &x.m_t4, &x.m_tw, &x.m_hw, &x.m_aw, &x.m_bw, &x.m_cw, &x.m_dw})
            *text = s.text();
        x.m_num = s.integer();
        x.m_MatInfo = s.text();
        return x;
    }
};

template <>
struct Record<TranSectionPropertyValue> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/TranSectionPropertyValue.json";
    static Keys keys() { return {"strSectionTitle", "propertyValues"}; }
    static Keys notRequired() { return {"propertyValues"}; }
    // The outer braces are positional: the first text goes to the title and the inner pair to the
    // list. Braces also fix left-to-right evaluation, so the title gets the first draw; a call
    // with ordinary parentheses would not promise that.
    static TranSectionPropertyValue sample(Sequence& s) { return {s.text(), {s.text(), s.text()}}; }
};

// Stands above ParamData, which nests two of these in controlPointTable. x is a real and strX a
// text, each under its own key.
template <>
struct Record<ParamPoint> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/ParamPoint.json";
    static Keys keys() { return {"x", "y", "strX", "strType", "strFunction"}; }
    static ParamPoint sample(Sequence& s)
    {
        ParamPoint x;
        x.x = s.real();
        x.y = s.real();
        x.strX = s.text();
        x.strType = s.text();
        x.strFunction = s.text();
        return x;
    }
};

template <>
struct Record<ParamData> : FetchedKeys {
    static constexpr const char* golden = "sections/tests/golden/ParamData.json";
    static Keys keys()
    {
        return {"strTitle",      "strRemark",       "defaultValue",    "dScale",       "strDimType",
                "leftLinkage",   "strLeftSection",  "strLeftRegion",   "leftPtIndex",  "leftLinkageR",
                "strLeftSectionR", "strLeftRegionR", "leftPtIndexR",   "rightLinkage", "strRightSection",
                "strRightRegion", "rightPtIndex",   "dOffset",         "startPt",      "endPt",
                "controlPointTable"};
    }
    // The two points and the table are the optional ones; the other 18 of the 21 keys have to be
    // present.
    static Keys notRequired() { return {"startPt", "endPt", "controlPointTable"}; }
    static ParamData sample(Sequence& s)
    {
        ParamData x;
        x.strTitle = s.text();
        x.strRemark = s.text();
        x.defaultValue = s.real();
        x.dScale = s.real();
        x.strDimType = s.text();
        // Three reals for each end, six different numbers in all, so exchanged coordinates or
        // exchanged ends both show up.
        x.startPt = {s.real(), s.real(), s.real()};
        x.endPt = {s.real(), s.real(), s.real()};
        x.controlPointTable = {s.make<ParamPoint>(), s.make<ParamPoint>()};
        // The linkage fields come in three similar groups: left, left with the suffix R, and
        // right. Each has a flag, a section, a region and a point index. The texts and indices are
        // drawn separately for each group, so a key wired to the wrong group can be told apart.
        x.leftLinkage = s.flag();
        x.strLeftSection = s.text();
        x.strLeftRegion = s.text();
        x.leftPtIndex = s.integer();
        x.leftLinkageR = s.flag();
        x.strLeftSectionR = s.text();
        x.strLeftRegionR = s.text();
        x.leftPtIndexR = s.integer();
        x.rightLinkage = s.flag();
        x.strRightSection = s.text();
        x.strRightRegion = s.text();
        x.rightPtIndex = s.integer();
        x.dOffset = s.real();
        return x;
    }
};

// In parts, one source each, so they compile in parallel; the tests are
// numbered as in one list (see NumberedFrom).
using SectionRecordsPart1 =
    testing::Types<MCSectionCoorValue_UI, MRib, BaseSectionData, StandardSection, ShapeSection, RegionSection,
                   ScriptSection, SteelBarSection, Trans_CParamValueDefine, SteelPipe, CableAnchor, Trans_C2DPoint,
                   Trans_CSectionCoorValue_UI, Trans_CRibGroupData, SteelPlateSection, Trans_Rib, MBaseUIdata>;
using SectionRecordsPart2 =
    testing::Types<SectionBaseData, TranSubSectionInfo, StressCalPoint, SupportPosition, TendonRelLine, ValidCalWidth,
                   DimInfo, InstallInfo, ConstructionJoint, TorsionResistance, SteelPlateReinforce,
                   FiberboardReinforce, PasteBendingSection, CorrugatedSteelWeb, TranSectionPropertyValue, ParamPoint,
                   ParamData>;

} // namespace contract
