/*
 * Adds to the record contract suite those states of a record in which a member's value decides the
 * keys that are written. Since Record is specialised by type, a state gets its own derived type,
 * and its specialisation supplies a golden path, a key set and a sample. The samples start from a
 * base record drawn from the Sequence, and then set the members that select the state along with
 * the data belonging to it. The type list at the end passes the states to RecordContract.
 */
#include "structure/tests/StructureRecords.h"

namespace contract {

// The other states of the records whose keys follow a member: each state is
// a type of its own, filled from the registered sample.

struct ManualMainCable3D : MainCable3D {};
struct GroupedPileCap : PileCap {};
struct PlainNode : Node {};
struct MainCableGroup : CableGroup {};
struct ControlPolyLine3D : ControlPolyLine {};
struct ControlPolyLinePoints : ControlPolyLine {};
// One base needs four types here: a second specialisation of Record for Foundation itself would
// not compile, so the kinds cannot share it.
struct PileFoundation : Foundation {};
struct CubicFoundation : Foundation {};
struct UShapeFoundation : Foundation {};
struct UntypedFoundation : Foundation {};

// Neither type appears in the parameters, so callers must name both, the variant first. A member
// added to a variant would keep its default here, because the base part alone is filled.
template <class Variant, class Base>
Variant filledAs(Sequence& s)
{
    Variant v;
    // The cast selects the base part as the target, since a Base cannot be assigned to a Variant
    // as a whole.
    static_cast<Base&>(v) = s.make<Base>();
    return v;
}

template <>
struct Record<ManualMainCable3D> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ManualMainCable3D.json";
    static Keys keys()
    {
        return {"id", "name", "lcInformation", "cableLine", "material", "strArea", "isAutoLine", "weightFactor",
                "initialState"};
    }
    // The flag and the text go together: with isAutoLine false, initialState joins the expected
    // keys, so it is given a value of its own after the base has been filled.
    static ManualMainCable3D sample(Sequence& s)
    {
        auto x = filledAs<ManualMainCable3D, MainCable3D>(s);
        x.isAutoLine = false;
        x.initialState = s.text();
        return x;
    }
};

template <>
struct Record<GroupedPileCap> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/GroupedPileCap.json";
    static Keys keys()
    {
        return {"capType",           "capMaterial",      "capThick",        "capSideByBridge",  "capSideFaceBridge",
                "isArrangInRank",    "pileGroupInfo",    "rebarMaterial",   "rebarByBridgeD",   "rebarByBridgeH",
                "rebarByBridgeN",    "rebarFaceBridgeD", "rebarFaceBridgeH", "rebarFaceBridgeN", "rebarByBridgeD1",
                "rebarByBridgeH1",   "rebarByBridgeN1",  "rebarFaceBridgeD1", "rebarFaceBridgeH1", "rebarFaceBridgeN1"};
    }
    static GroupedPileCap sample(Sequence& s)
    {
        auto x = filledAs<GroupedPileCap, PileCap>(s);
        x.isArrangInRank = false;
        // Set after filledAs, which would otherwise overwrite it with the base sample's value. The
        // same order holds in the other samples.
        x.pileGroupInfo = s.text();
        return x;
    }
};

template <>
struct Record<PlainNode> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/PlainNode.json";
    static Keys keys()
    {
        return {"id",          "bSpeNode",        "bStructBlock",        "bSpanLine",     "bXuanBiLine",
                "beginDist",   "strBeginDist",    "isOutLable",          "isReduceMoment", "constraintWidth",
                "constraintPos", "subWeb",        "suddenChangeSection", "suddenChangeSubWeb", "fitType",
                "addWeight",   "Section",         "refAxis",             "originPt",      "XAxis",
                "YAxis",       "GJName"};
    }
    // Both flags must be cleared for this state. They stay in the key list themselves, so a false
    // flag is still expected in the output.
    static PlainNode sample(Sequence& s)
    {
        auto x = filledAs<PlainNode, Node>(s);
        x.bSpeNode = false;
        x.bStructBlock = false;
        return x;
    }
};

template <>
struct Record<MainCableGroup> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/MainCableGroup.json";
    static Keys keys()
    {
        return {"id",          "name",           "slopeNumberName", "cableNumber",   "isSubGroup",
                "leftNumberMode", "leftNumber",  "rightNumberMode", "rightNumber",   "leftAnchorPos",
                "rightAnchorPos", "isDrawLeft",  "materialName",    "area",          "areaMap"};
    }
    static MainCableGroup sample(Sequence& s)
    {
        auto x = filledAs<MainCableGroup, CableGroup>(s);
        // isSubGroup is the one member that differs from the base sample, so it alone selects the
        // key list above.
        x.isSubGroup = false;
        return x;
    }
};

template <>
struct Record<ControlPolyLine3D> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ControlPolyLine3D.json";
    // Shares its first five keys with the points state below; the type string decides whether pl3D
    // or vertices comes sixth.
    static Keys keys() { return {"id", "typeID", "name", "length", "type", "pl3D"}; }
    static ControlPolyLine3D sample(Sequence& s)
    {
        auto x = filledAs<ControlPolyLine3D, ControlPolyLine>(s);
        x.type = "3D";
        x.pl3D = s.make<Polyline3D>();
        return x;
    }
};

template <>
struct Record<ControlPolyLinePoints> : RecordDefaults {
    static constexpr const char* golden = "structure/tests/golden/ControlPolyLinePoints.json";
    static Keys keys() { return {"id", "typeID", "name", "length", "type", "vertices"}; }
    static ControlPolyLinePoints sample(Sequence& s)
    {
        auto x = filledAs<ControlPolyLinePoints, ControlPolyLine>(s);
        x.type = "points";
        // Braced elements are evaluated left to right, so the two points are drawn from the
        // Sequence in a fixed order.
        x.vertices = {s.make<Point>(), s.make<Point>()};
        return x;
    }
};

// Foundations of each kind write the parts of that kind only.
template <class Variant>
struct FoundationRecord : RecordDefaults {
    // Fills both extended parts whatever the type is, so a part written under the wrong kind would
    // appear as a key that the state does not list.
    static Variant filled(Sequence& s, const char* type)
    {
        auto x = filledAs<Variant, Foundation>(s);
        x.type = type;
        x.cubicExtendedFoundation = s.make<CubicExtended>();
        x.uExtendedFoundation = s.make<UShapeExtended>();
        return x;
    }
    // Takes the kind's own keys by value and adds the five common ones: with({"pileFoundation"})
    // yields six keys, with({}) yields five.
    static Keys with(Keys parts)
    {
        parts.insert({"name", "type", "dbeta", "foundationCenter", "wag"});
        return parts;
    }
};

template <>
struct Record<PileFoundation> : FoundationRecord<PileFoundation> {
    static constexpr const char* golden = "structure/tests/golden/PileFoundation.json";
    static Keys keys() { return with({"pileFoundation"}); }
    static PileFoundation sample(Sequence& s) { return filled(s, "桩基础"); }
};

template <>
struct Record<CubicFoundation> : FoundationRecord<CubicFoundation> {
    static constexpr const char* golden = "structure/tests/golden/CubicFoundation.json";
    static Keys keys() { return with({"cubicExtendedFoundation"}); }
    static CubicFoundation sample(Sequence& s) { return filled(s, "矩形扩大基"); }
};

template <>
struct Record<UShapeFoundation> : FoundationRecord<UShapeFoundation> {
    static constexpr const char* golden = "structure/tests/golden/UShapeFoundation.json";
    static Keys keys() { return with({"uExtendedFoundation"}); }
    static UShapeFoundation sample(Sequence& s) { return filled(s, "U型扩大基"); }
};

template <>
struct Record<UntypedFoundation> : FoundationRecord<UntypedFoundation> {
    static constexpr const char* golden = "structure/tests/golden/UntypedFoundation.json";
    static Keys keys() { return with({}); }
    // "other" matches none of the three kinds above, so the common keys alone are expected
    // although the extended parts are filled.
    static UntypedFoundation sample(Sequence& s) { return filled(s, "other"); }
};

using StructureStates = testing::Types<ManualMainCable3D, GroupedPileCap, PlainNode, MainCableGroup, ControlPolyLine3D,
                                       ControlPolyLinePoints, PileFoundation, CubicFoundation, UShapeFoundation,
                                       UntypedFoundation>;
// A new state needs a type, a Record specialisation above this point and an entry in the list.
// Without the entry it compiles but is not run.
INSTANTIATE_TYPED_TEST_SUITE_P(StructureStates, RecordContract, StructureStates);

} // namespace contract
