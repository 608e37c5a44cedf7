#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/Point.h"

namespace Spanwork {

// The piles of a foundation.
class SPANCORE_API Pile {
public:
    Pile();

    std::string pileType;
    std::string pileMaterial = "C50";
    double designedD = 1.0;
    double length = 15.0;
    std::string rebarMaterial = "HRB400";
    double rebarDistToPileSide = 55.0;
    double rebarD = 20.0;
    double rebarLength = 14.9;
    int32_t rebarNumber = 10;
    std::string rebarLength1;
    std::string rebarNumber1;
    double leastCenterDist = 0.0;
    bool isCalByMMethod = true;
    std::string MmethodAccurate;
    double bendStiffReduction = 0.8;
    std::string calLengthAlongBeam; // raw
    std::string calLengthFaceBeam;  // raw
    std::string CalLengthOfPile;    // raw
    double clearBottonFactor = 0.8;
    double tipDragProportion = 1.0;
    std::string CalSectionPos; // raw
    std::string hooping_type;
    double hooping_diam = 0.0;
    std::string hooping_dist;
    std::string hooping_length;
};

// The pile grid of a cap: counts and spacings along and across the bridge.
class SPANCORE_API PileRankFactor {
public:
    PileRankFactor() = default;
    PileRankFactor(int alongBeamNumber, double distAlongBeam, int FaceBeamNumber, double distFaceBeam);

    void setValue(int alongBeamNumber, double distAlongBeam, int FaceBeamNumber, double distFaceBeam);

    int32_t alongBeamNumber = 2;
    double distAlongBeam = 2.0;
    int32_t FaceBeamNumber = 2;
    double distFaceBeam = 2.0;
};

// A pile cap. "ByBridge" is along the bridge, "FaceBridge" across it.
class SPANCORE_API PileCap {
public:
    PileCap();

    // Thickness and the two sides only.
    void setValue(double capThick, double capSideByBridge, double capSideFaceBridge);

    std::string capType;
    std::string capMaterial = "C50";
    double capThick = 2.0;
    double capSideByBridge = 4.0;
    double capSideFaceBridge = 4.0;
    bool isArrangInRank = true;
    PileRankFactor pileRank;
    std::string pileGroupInfo; // raw; used when the piles do not stand in ranks
    std::string rebarMaterial = "HRB400";
    double rebarByBridgeD = 20.0;
    double rebarByBridgeH = 70.0;
    int32_t rebarByBridgeN = 10;
    double rebarFaceBridgeD = 20.0;
    double rebarFaceBridgeH = 70.0;
    int32_t rebarFaceBridgeN = 10;
    std::string rebarByBridgeD1;
    std::string rebarByBridgeH1;
    std::string rebarByBridgeN1;
    std::string rebarFaceBridgeD1;
    std::string rebarFaceBridgeH1;
    std::string rebarFaceBridgeN1;
};

// A rectangular spread footing.
class SPANCORE_API CubicExtended {
public:
    std::string material = "C50";
    std::string type;
    double sideByBridge = 0.0;
    double sideFaceBridge = 0.0;
    std::string strExPandInfo; // raw
};

// A U-shaped spread footing.
class SPANCORE_API UShapeExtended {
public:
    std::string material = "C50";
    int32_t type = 0;
    double dAlfa = 0.0;
    double dFrontLength = 0.0;
    double dFrontWidth = 0.0;
    double dLeftLength = 0.0;
    double dRightLength = 0.0;
    double dSideWidth = 0.0;
    std::string strExPandInfo; // raw
};

// Scour and geology data; drillID names a drill hole of the model.
class SPANCORE_API WashAndGeo {
public:
    double fdnTopElev = 0.0;
    double groundElev = 0.0;
    double localElev = 0.0;
    std::string drillID;
};

// A foundation of the structural model. It carries every kind's data; the
// type text decides which parts its JSON form holds.
class SPANCORE_API Foundation {
public:
    Foundation();

    std::string name;
    std::string type;
    Pile pileFoundation;
    PileCap pileCapFoundation;
    CubicExtended cubicExtendedFoundation;
    UShapeExtended uExtendedFoundation;
    WashAndGeo wag;
    double dbeta = 0.0;
    Point foundationCenter;
};

SPANCORE_API void to_json(nlohmann::json& j, const Pile& p);
SPANCORE_API void from_json(const nlohmann::json& j, Pile& p);
SPANCORE_API void to_json(nlohmann::json& j, const PileRankFactor& r);
SPANCORE_API void from_json(const nlohmann::json& j, PileRankFactor& r);
SPANCORE_API void to_json(nlohmann::json& j, const PileCap& c);
SPANCORE_API void from_json(const nlohmann::json& j, PileCap& c);
SPANCORE_API void to_json(nlohmann::json& j, const CubicExtended& c);
SPANCORE_API void from_json(const nlohmann::json& j, CubicExtended& c);
SPANCORE_API void to_json(nlohmann::json& j, const UShapeExtended& u);
SPANCORE_API void from_json(const nlohmann::json& j, UShapeExtended& u);
SPANCORE_API void to_json(nlohmann::json& j, const WashAndGeo& w);
SPANCORE_API void from_json(const nlohmann::json& j, WashAndGeo& w);
SPANCORE_API void to_json(nlohmann::json& j, const Foundation& f);
SPANCORE_API void from_json(const nlohmann::json& j, Foundation& f);

} // namespace Spanwork
