#include "structure/Foundation.h"

#include <utility>

#include "core/Json.h"
#include "core/Text.h"

namespace Spanwork {

namespace {

enum class FoundationKind { Pile, PileCap, Cubic, UShape, Other };

// A script may hold the type in UTF-8; the kinds are code page 936 texts, so
// the type is compared in code page 936 on writing and reading alike.
FoundationKind kindOf(const std::string& type)
{
    const std::string local = utf8_to_string(type);
    if (local == "桩基础")
        return FoundationKind::Pile;
    if (local == "承台桩基础")
        return FoundationKind::PileCap;
    if (local == "矩形扩大基")
        return FoundationKind::Cubic;
    if (local == "U型扩大基")
        return FoundationKind::UShape;
    return FoundationKind::Other;
}

// Reads a part into a fresh default object, then assigns it.
template <class T>
void readPart(const json& j, const char* key, T& member)
{
    T part;
    readValue(j, key, part);
    member = std::move(part);
}

} // namespace

Pile::Pile() : pileType("灌注桩"), MmethodAccurate("精确算法") {}

PileRankFactor::PileRankFactor(int alongBeamNumber_, double distAlongBeam_, int FaceBeamNumber_, double distFaceBeam_)
    : alongBeamNumber(alongBeamNumber_), distAlongBeam(distAlongBeam_), FaceBeamNumber(FaceBeamNumber_),
      distFaceBeam(distFaceBeam_)
{
}

void PileRankFactor::setValue(int alongBeamNumber_, double distAlongBeam_, int FaceBeamNumber_, double distFaceBeam_)
{
    alongBeamNumber = alongBeamNumber_;
    distAlongBeam = distAlongBeam_;
    FaceBeamNumber = FaceBeamNumber_;
    distFaceBeam = distFaceBeam_;
}

PileCap::PileCap() : capType("矩形") {}

void PileCap::setValue(double capThick_, double capSideByBridge_, double capSideFaceBridge_)
{
    capThick = capThick_;
    capSideByBridge = capSideByBridge_;
    capSideFaceBridge = capSideFaceBridge_;
}

Foundation::Foundation() : type("承台桩基础") {}

void to_json(json& j, const Pile& p)
{
    writeText(j, "pileType", p.pileType);
    writeText(j, "pileMaterial", p.pileMaterial);
    writeValue(j, "designedD", p.designedD);
    writeValue(j, "length", p.length);
    writeText(j, "rebarMaterial", p.rebarMaterial);
    writeValue(j, "rebarDistToPileSide", p.rebarDistToPileSide);
    writeValue(j, "rebarD", p.rebarD);
    writeValue(j, "rebarLength", p.rebarLength);
    writeValue(j, "rebarNumber", p.rebarNumber);
    writeText(j, "rebarLength1", p.rebarLength1);
    writeText(j, "rebarNumber1", p.rebarNumber1);
    writeValue(j, "leastCenterDist", p.leastCenterDist);
    writeValue(j, "isCalByMMethod", p.isCalByMMethod);
    writeText(j, "MmethodAccurate", p.MmethodAccurate);
    writeValue(j, "bendStiffReduction", p.bendStiffReduction);
    writeRawText(j, "calLengthAlongBeam", p.calLengthAlongBeam);
    writeRawText(j, "calLengthFaceBeam", p.calLengthFaceBeam);
    writeRawText(j, "CalLengthOfPile", p.CalLengthOfPile);
    writeValue(j, "clearBottonFactor", p.clearBottonFactor);
    writeValue(j, "tipDragProportion", p.tipDragProportion);
    writeRawText(j, "CalSectionPos", p.CalSectionPos);
    writeText(j, "hooping_type", p.hooping_type);
    writeValue(j, "hooping_diam", p.hooping_diam);
    writeText(j, "hooping_dist", p.hooping_dist);
    writeText(j, "hooping_length", p.hooping_length);
}

void from_json(const json& j, Pile& p)
{
    readText(j, "pileType", p.pileType);
    readText(j, "pileMaterial", p.pileMaterial);
    readValue(j, "designedD", p.designedD);
    readValue(j, "length", p.length);
    readText(j, "rebarMaterial", p.rebarMaterial);
    readValue(j, "rebarDistToPileSide", p.rebarDistToPileSide);
    readValue(j, "rebarD", p.rebarD);
    readValue(j, "rebarLength", p.rebarLength);
    readValue(j, "rebarNumber", p.rebarNumber);
    readText(j, "rebarLength1", p.rebarLength1);
    readText(j, "rebarNumber1", p.rebarNumber1);
    readValue(j, "leastCenterDist", p.leastCenterDist);
    readValue(j, "isCalByMMethod", p.isCalByMMethod);
    readText(j, "MmethodAccurate", p.MmethodAccurate);
    readValue(j, "bendStiffReduction", p.bendStiffReduction);
    readRawText(j, "calLengthAlongBeam", p.calLengthAlongBeam);
    readRawText(j, "calLengthFaceBeam", p.calLengthFaceBeam);
    readRawText(j, "CalLengthOfPile", p.CalLengthOfPile);
    readValue(j, "clearBottonFactor", p.clearBottonFactor);
    readValue(j, "tipDragProportion", p.tipDragProportion);
    readRawText(j, "CalSectionPos", p.CalSectionPos);
    readText(j, "hooping_type", p.hooping_type);
    readValue(j, "hooping_diam", p.hooping_diam);
    readText(j, "hooping_dist", p.hooping_dist);
    readText(j, "hooping_length", p.hooping_length);
}

void to_json(json& j, const PileRankFactor& r)
{
    writeValue(j, "alongBeamNumber", r.alongBeamNumber);
    writeValue(j, "distAlongBeam", r.distAlongBeam);
    writeValue(j, "FaceBeamNumber", r.FaceBeamNumber);
    writeValue(j, "distFaceBeam", r.distFaceBeam);
}

void from_json(const json& j, PileRankFactor& r)
{
    readValue(j, "alongBeamNumber", r.alongBeamNumber);
    readValue(j, "distAlongBeam", r.distAlongBeam);
    readValue(j, "FaceBeamNumber", r.FaceBeamNumber);
    readValue(j, "distFaceBeam", r.distFaceBeam);
}

void to_json(json& j, const PileCap& c)
{
    writeText(j, "capType", c.capType);
    writeText(j, "capMaterial", c.capMaterial);
    writeValue(j, "capThick", c.capThick);
    writeValue(j, "capSideByBridge", c.capSideByBridge);
    writeValue(j, "capSideFaceBridge", c.capSideFaceBridge);
    writeValue(j, "isArrangInRank", c.isArrangInRank);
    if (c.isArrangInRank)
        writeValue(j, "pileRank", c.pileRank);
    else
        writeRawText(j, "pileGroupInfo", c.pileGroupInfo);
    writeText(j, "rebarMaterial", c.rebarMaterial);
    writeValue(j, "rebarByBridgeD", c.rebarByBridgeD);
    writeValue(j, "rebarByBridgeH", c.rebarByBridgeH);
    writeValue(j, "rebarByBridgeN", c.rebarByBridgeN);
    writeValue(j, "rebarFaceBridgeD", c.rebarFaceBridgeD);
    writeValue(j, "rebarFaceBridgeH", c.rebarFaceBridgeH);
    writeValue(j, "rebarFaceBridgeN", c.rebarFaceBridgeN);
    writeText(j, "rebarByBridgeD1", c.rebarByBridgeD1);
    writeText(j, "rebarByBridgeH1", c.rebarByBridgeH1);
    writeText(j, "rebarByBridgeN1", c.rebarByBridgeN1);
    writeText(j, "rebarFaceBridgeD1", c.rebarFaceBridgeD1);
    writeText(j, "rebarFaceBridgeH1", c.rebarFaceBridgeH1);
    writeText(j, "rebarFaceBridgeN1", c.rebarFaceBridgeN1);
}

void from_json(const json& j, PileCap& c)
{
    readValue(j, "isArrangInRank", c.isArrangInRank);
    if (c.isArrangInRank)
        readValue(j, "pileRank", c.pileRank);
    else
        readRawText(j, "pileGroupInfo", c.pileGroupInfo);
    readText(j, "capType", c.capType);
    readText(j, "capMaterial", c.capMaterial);
    readValue(j, "capThick", c.capThick);
    readValue(j, "capSideByBridge", c.capSideByBridge);
    readValue(j, "capSideFaceBridge", c.capSideFaceBridge);
    readText(j, "rebarMaterial", c.rebarMaterial);
    readValue(j, "rebarByBridgeD", c.rebarByBridgeD);
    readValue(j, "rebarByBridgeH", c.rebarByBridgeH);
    readValue(j, "rebarByBridgeN", c.rebarByBridgeN);
    readValue(j, "rebarFaceBridgeD", c.rebarFaceBridgeD);
    readValue(j, "rebarFaceBridgeH", c.rebarFaceBridgeH);
    readValue(j, "rebarFaceBridgeN", c.rebarFaceBridgeN);
    readText(j, "rebarByBridgeD1", c.rebarByBridgeD1);
    readText(j, "rebarByBridgeH1", c.rebarByBridgeH1);
    readText(j, "rebarByBridgeN1", c.rebarByBridgeN1);
    readText(j, "rebarFaceBridgeD1", c.rebarFaceBridgeD1);
    readText(j, "rebarFaceBridgeH1", c.rebarFaceBridgeH1);
    readText(j, "rebarFaceBridgeN1", c.rebarFaceBridgeN1);
}

void to_json(json& j, const CubicExtended& c)
{
    writeText(j, "material", c.material);
    writeText(j, "type", c.type);
    writeValue(j, "sideByBridge", c.sideByBridge);
    writeValue(j, "sideFaceBridge", c.sideFaceBridge);
    writeRawText(j, "strExPandInfo", c.strExPandInfo);
}

void from_json(const json& j, CubicExtended& c)
{
    readText(j, "material", c.material);
    readText(j, "type", c.type);
    readValue(j, "sideByBridge", c.sideByBridge);
    readValue(j, "sideFaceBridge", c.sideFaceBridge);
    readRawText(j, "strExPandInfo", c.strExPandInfo);
}

void to_json(json& j, const UShapeExtended& u)
{
    writeText(j, "material", u.material);
    writeValue(j, "type", u.type);
    writeValue(j, "dAlfa", u.dAlfa);
    writeValue(j, "dFrontLength", u.dFrontLength);
    writeValue(j, "dFrontWidth", u.dFrontWidth);
    writeValue(j, "dLeftLength", u.dLeftLength);
    writeValue(j, "dRightLength", u.dRightLength);
    writeValue(j, "dSideWidth", u.dSideWidth);
    writeRawText(j, "strExPandInfo", u.strExPandInfo);
}

void from_json(const json& j, UShapeExtended& u)
{
    readText(j, "material", u.material);
    readValue(j, "type", u.type);
    readValue(j, "dAlfa", u.dAlfa);
    readValue(j, "dFrontLength", u.dFrontLength);
    readValue(j, "dFrontWidth", u.dFrontWidth);
    readValue(j, "dLeftLength", u.dLeftLength);
    readValue(j, "dRightLength", u.dRightLength);
    readValue(j, "dSideWidth", u.dSideWidth);
    readRawText(j, "strExPandInfo", u.strExPandInfo);
}

void to_json(json& j, const WashAndGeo& w)
{
    writeValue(j, "fdnTopElev", w.fdnTopElev);
    writeValue(j, "groundElev", w.groundElev);
    writeValue(j, "localElev", w.localElev);
    writeText(j, "drillID", w.drillID);
}

void from_json(const json& j, WashAndGeo& w)
{
    readValue(j, "fdnTopElev", w.fdnTopElev);
    readValue(j, "groundElev", w.groundElev);
    readValue(j, "localElev", w.localElev);
    readText(j, "drillID", w.drillID);
}

void to_json(json& j, const Foundation& f)
{
    writeText(j, "name", f.name);
    writeText(j, "type", f.type);
    writeValue(j, "dbeta", f.dbeta);
    writeValue(j, "foundationCenter", f.foundationCenter);
    switch (kindOf(f.type)) {
    case FoundationKind::Pile:
        writeValue(j, "pileFoundation", f.pileFoundation);
        break;
    case FoundationKind::PileCap:
        writeValue(j, "pileCapFoundation", f.pileCapFoundation);
        writeValue(j, "pileFoundation", f.pileFoundation);
        break;
    case FoundationKind::Cubic:
        writeValue(j, "cubicExtendedFoundation", f.cubicExtendedFoundation);
        break;
    case FoundationKind::UShape:
        writeValue(j, "uExtendedFoundation", f.uExtendedFoundation);
        break;
    case FoundationKind::Other:
        break;
    }
    writeValue(j, "wag", f.wag);
}

void from_json(const json& j, Foundation& f)
{
    readText(j, "name", f.name);
    readText(j, "type", f.type);
    readValue(j, "dbeta", f.dbeta);
    readValue(j, "foundationCenter", f.foundationCenter);
    switch (kindOf(f.type)) {
    case FoundationKind::Pile:
        readPart(j, "pileFoundation", f.pileFoundation);
        break;
    case FoundationKind::PileCap:
        readPart(j, "pileCapFoundation", f.pileCapFoundation);
        readPart(j, "pileFoundation", f.pileFoundation);
        break;
    case FoundationKind::Cubic:
        readPart(j, "cubicExtendedFoundation", f.cubicExtendedFoundation);
        break;
    case FoundationKind::UShape:
        readPart(j, "uExtendedFoundation", f.uExtendedFoundation);
        break;
    case FoundationKind::Other:
        break;
    }
    readPart(j, "wag", f.wag);
}

} // namespace Spanwork
