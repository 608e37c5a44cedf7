/*
 * Converts foundations and their parts between C++ objects and JSON, and sets the default texts of
 * new objects. For each class one fields template lists the keys, and both to_json (through
 * writeFields) and from_json (through readFields) rely on that list, so the two directions stay in
 * step. Foundation sits on top: its type text goes through kindOf, and the kind found selects
 * which part objects take part. Fields that steer a branch are therefore listed before the branch.
 */
#include "structure/Foundation.h"

#include <utility>

#include "core/Fields.h"
#include "core/Text.h"

namespace Spanwork {

namespace {

enum class FoundationKind { Pile, PileCap, Cubic, UShape, Other };

// A script may hold the type in UTF-8; the kinds are code page 936 texts, so
// the type is compared in code page 936 on writing and reading alike.
FoundationKind kindOf(const std::string& type)
{
    const std::string local = utf8_to_string(type);
    // The whole text has to match, so a type that merely contains one of these names does not
    // count. The literals must also reach the compiled program in code page 936, or no kind is
    // recognised.
    if (local == "桩基础")
        return FoundationKind::Pile;
    if (local == "承台桩基础")
        return FoundationKind::PileCap;
    if (local == "矩形扩大基")
        return FoundationKind::Cubic;
    if (local == "U型扩大基")
        return FoundationKind::UShape;
    // An unknown type is not an error. The foundation is still written and read, but with its
    // common fields and wag alone.
    return FoundationKind::Other;
}

} // namespace

// Sets the two non-ASCII defaults; the other defaults stand beside the members in the class.
Pile::Pile() : pileType("灌注桩"), MmethodAccurate("精确算法") {}

// The arguments go count, spacing, count, spacing. Since int and double convert into each other
// silently, a swapped pair still compiles: 2.5 given as a count becomes 2.
PileRankFactor::PileRankFactor(int alongBeamNumber_, double distAlongBeam_, int FaceBeamNumber_, double distFaceBeam_)
    : alongBeamNumber(alongBeamNumber_), distAlongBeam(distAlongBeam_), FaceBeamNumber(FaceBeamNumber_),
      distFaceBeam(distFaceBeam_)
{
}

// Overwrites the whole grid, so there is no way here to change one direction and keep the other.
void PileRankFactor::setValue(int alongBeamNumber_, double distAlongBeam_, int FaceBeamNumber_, double distFaceBeam_)
{
    alongBeamNumber = alongBeamNumber_;
    distAlongBeam = distAlongBeam_;
    FaceBeamNumber = FaceBeamNumber_;
    distFaceBeam = distFaceBeam_;
}

PileCap::PileCap() : capType("矩形") {}

// All three arguments are doubles, so only their order tells them apart: setValue(2.0, 6.0, 8.0)
// gives a thickness of 2.0, 6.0 along the bridge and 8.0 across it.
void PileCap::setValue(double capThick_, double capSideByBridge_, double capSideFaceBridge_)
{
    capThick = capThick_;
    capSideByBridge = capSideByBridge_;
    capSideFaceBridge = capSideFaceBridge_;
}

// With this default, a new foundation writes both its cap and its piles until type is changed.
Foundation::Foundation() : type("承台桩基础") {}

// The quoted keys are the stored format and the members merely follow them. A member can be
// renamed freely, but a changed key no longer finds the value in existing JSON.
template <class IO>
void fields(IO& io, FieldRef<IO, Pile>& p)
{
    io.text("pileType", p.pileType);
    io.text("pileMaterial", p.pileMaterial);
    io.value("designedD", p.designedD);
    io.value("length", p.length);
    io.text("rebarMaterial", p.rebarMaterial);
    io.value("rebarDistToPileSide", p.rebarDistToPileSide);
    io.value("rebarD", p.rebarD);
    io.value("rebarLength", p.rebarLength);
    io.value("rebarNumber", p.rebarNumber);
    io.text("rebarLength1", p.rebarLength1);
    io.text("rebarNumber1", p.rebarNumber1);
    io.value("leastCenterDist", p.leastCenterDist);
    io.value("isCalByMMethod", p.isCalByMMethod);
    io.text("MmethodAccurate", p.MmethodAccurate);
    io.value("bendStiffReduction", p.bendStiffReduction);
    // The members marked raw in the class go through rawText, the other strings through text. Keep
    // mark and call in agreement when adding a field.
    io.rawText("calLengthAlongBeam", p.calLengthAlongBeam);
    io.rawText("calLengthFaceBeam", p.calLengthFaceBeam);
    io.rawText("CalLengthOfPile", p.CalLengthOfPile);
    io.value("clearBottonFactor", p.clearBottonFactor);
    io.value("tipDragProportion", p.tipDragProportion);
    io.rawText("CalSectionPos", p.CalSectionPos);
    io.text("hooping_type", p.hooping_type);
    io.value("hooping_diam", p.hooping_diam);
    io.text("hooping_dist", p.hooping_dist);
    io.text("hooping_length", p.hooping_length);
}

// The JSON library finds to_json and from_json by argument-dependent lookup, so both must stay in
// the namespace of the type they convert.
void to_json(json& j, const Pile& p) { writeFields(j, p); }

void from_json(const json& j, Pile& p) { readFields(j, p); }

template <class IO>
void fields(IO& io, FieldRef<IO, PileRankFactor>& r)
{
    io.value("alongBeamNumber", r.alongBeamNumber);
    io.value("distAlongBeam", r.distAlongBeam);
    io.value("FaceBeamNumber", r.FaceBeamNumber);
    io.value("distFaceBeam", r.distFaceBeam);
}

void to_json(json& j, const PileRankFactor& r) { writeFields(j, r); }

void from_json(const json& j, PileRankFactor& r) { readFields(j, r); }

template <class IO>
void fields(IO& io, FieldRef<IO, PileCap>& c)
{
    // Must come before the branch: on reading, the test below uses the value just read. Listed
    // later, the branch would go by whatever the object held before, which is true for a new cap.
    io.value("isArrangInRank", c.isArrangInRank);
    // Only one arrangement is stored. With the flag false, pileGroupInfo is written and pileRank
    // is not, so a new cap read from that JSON keeps the default grid of 2 by 2 piles.
    if (c.isArrangInRank)
        io.value("pileRank", c.pileRank);
    else
        io.rawText("pileGroupInfo", c.pileGroupInfo);
    io.text("capType", c.capType);
    io.text("capMaterial", c.capMaterial);
    io.value("capThick", c.capThick);
    io.value("capSideByBridge", c.capSideByBridge);
    io.value("capSideFaceBridge", c.capSideFaceBridge);
    io.text("rebarMaterial", c.rebarMaterial);
    io.value("rebarByBridgeD", c.rebarByBridgeD);
    io.value("rebarByBridgeH", c.rebarByBridgeH);
    io.value("rebarByBridgeN", c.rebarByBridgeN);
    io.value("rebarFaceBridgeD", c.rebarFaceBridgeD);
    io.value("rebarFaceBridgeH", c.rebarFaceBridgeH);
    io.value("rebarFaceBridgeN", c.rebarFaceBridgeN);
    // The keys ending in 1 are texts that stand beside the numbers of similar name above. Both
    // sets are stored, and neither is derived from the other here.
    io.text("rebarByBridgeD1", c.rebarByBridgeD1);
    io.text("rebarByBridgeH1", c.rebarByBridgeH1);
    io.text("rebarByBridgeN1", c.rebarByBridgeN1);
    io.text("rebarFaceBridgeD1", c.rebarFaceBridgeD1);
    io.text("rebarFaceBridgeH1", c.rebarFaceBridgeH1);
    io.text("rebarFaceBridgeN1", c.rebarFaceBridgeN1);
}

void to_json(json& j, const PileCap& c) { writeFields(j, c); }

void from_json(const json& j, PileCap& c) { readFields(j, c); }

template <class IO>
void fields(IO& io, FieldRef<IO, CubicExtended>& c)
{
    io.text("material", c.material);
    io.text("type", c.type);
    io.value("sideByBridge", c.sideByBridge);
    io.value("sideFaceBridge", c.sideFaceBridge);
    io.rawText("strExPandInfo", c.strExPandInfo);
}

void to_json(json& j, const CubicExtended& c) { writeFields(j, c); }

void from_json(const json& j, CubicExtended& c) { readFields(j, c); }

template <class IO>
void fields(IO& io, FieldRef<IO, UShapeExtended>& u)
{
    io.text("material", u.material);
    // An integer here, while the type of CubicExtended is a text; the two are not interchangeable
    // in the JSON.
    io.value("type", u.type);
    io.value("dAlfa", u.dAlfa);
    io.value("dFrontLength", u.dFrontLength);
    io.value("dFrontWidth", u.dFrontWidth);
    io.value("dLeftLength", u.dLeftLength);
    io.value("dRightLength", u.dRightLength);
    io.value("dSideWidth", u.dSideWidth);
    io.rawText("strExPandInfo", u.strExPandInfo);
}

void to_json(json& j, const UShapeExtended& u) { writeFields(j, u); }

void from_json(const json& j, UShapeExtended& u) { readFields(j, u); }

template <class IO>
void fields(IO& io, FieldRef<IO, WashAndGeo>& w)
{
    io.value("fdnTopElev", w.fdnTopElev);
    io.value("groundElev", w.groundElev);
    io.value("localElev", w.localElev);
    io.text("drillID", w.drillID);
}

void to_json(json& j, const WashAndGeo& w) { writeFields(j, w); }

void from_json(const json& j, WashAndGeo& w) { readFields(j, w); }

template <class IO>
void fields(IO& io, FieldRef<IO, Foundation>& f)
{
    io.text("name", f.name);
    // Has to precede the switch, which on reading picks the parts by the type just read.
    io.text("type", f.type);
    io.value("dbeta", f.dbeta);
    io.value("foundationCenter", f.foundationCenter);
    // Only the parts of the type are kept; each is read into a fresh part.
    switch (kindOf(f.type)) {
    case FoundationKind::Pile:
        io.part("pileFoundation", f.pileFoundation);
        break;
    // The one kind with two parts, as a cap needs the piles below it. Data held for another kind,
    // such as a footing, is left out of the JSON and lost on a round trip.
    case FoundationKind::PileCap:
        io.part("pileCapFoundation", f.pileCapFoundation);
        io.part("pileFoundation", f.pileFoundation);
        break;
    case FoundationKind::Cubic:
        io.part("cubicExtendedFoundation", f.cubicExtendedFoundation);
        break;
    case FoundationKind::UShape:
        io.part("uExtendedFoundation", f.uExtendedFoundation);
        break;
    case FoundationKind::Other:
        break;
    }
    // Stands outside the switch because it applies to every kind, Other included.
    io.part("wag", f.wag);
}

void to_json(json& j, const Foundation& f) { writeFields(j, f); }

void from_json(const json& j, Foundation& f) { readFields(j, f); }

} // namespace Spanwork
