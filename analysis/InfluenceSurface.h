#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/ImpactStandMethod.h"
#include "core/Export.h"

namespace Spanwork {

// One band of lanes placed relative to a line.
class SPANCORE_API HorArrange {
public:
    HorArrange() = default;
    HorArrange(const std::string& lineType, const std::string& axis, double offset, int laneNum);

    // "lineType,axis,offset,laneNum".
    std::string getStr() const;

    std::string lineType;
    std::string axis;
    double offset = 0.0;
    int32_t laneNum = 0;
};

// One transverse band of a deck section (a barrier, a carriageway...).
class SPANCORE_API HorArrangeMul {
public:
    // Every field followed by a comma, the last one included.
    std::string getStr() const;

    std::string type;
    double width = 0.0;
    int32_t laneNum = 0;
    std::string location;
};

// A deck section at (x, y) with its bands across the deck.
class SPANCORE_API MulSecMethod {
public:
    MulSecMethod() = default;
    MulSecMethod(double x, double y);

    void addArran(const std::string& type, double width, int laneNum, const std::string& location);
    // "x~y~" followed by the bands joined by ";".
    std::string getStr() const;

    double x = 0.0;
    double y = 0.0;
    std::vector<HorArrangeMul> horArrange;
};

// A live-load case evaluated by influence surfaces over a deck of several
// components. The library only holds and writes it.
class SPANCORE_API InfluenceSurface {
public:
    // Both draw an ID.
    InfluenceSurface();
    // loadStep and sidewalkWidth are stored as "%f" texts.
    InfluenceSurface(const std::string& name, double span, const std::string& arrangeType, double loadStep,
                     double sidewalkWidth);

    void addBridgeDeck(const std::string& name);
    void setDeckLine(const std::string& line, double dOffset = 0.0);
    void addArran(const std::string& lineType, const std::string& axis, double offset, int laneNum);
    // The reference stays valid until the next addMulArran, an assignment,
    // a read or the surface's destruction.
    MulSecMethod& addMulArran(double x, double y);
    void setLoad(const std::string& carLoad, double carFactor, const std::string& crowdLoad, double crowdFactor);
    // Both stored as "%f" texts.
    void setImpactFactor(double p, double n);
    void setImpactFactorStandMethod(const std::string& structorType, double dL, double dM1, double dF, double dN,
                                    double dHg, const std::string& strComponent, const std::string& strNode,
                                    int iSide);
    void setImpactFactorStandMethodRailWay(const std::string& structorType, double dL, double dhc, double dh,
                                           double dnada, double df, const std::string& strComponent,
                                           const std::string& strNode, int iSide);

    // Every section of mulArrange followed by a backquote.
    std::string getStr() const;
    // The bands of horArrange joined by ";".
    std::string getArrangeStr() const;

    int32_t id = 0;
    std::string name;
    std::vector<std::string> units;
    std::string road;
    double offset = 0.0;
    double span = 20.0;
    std::string arrangeType;
    std::vector<HorArrange> horArrange;
    std::vector<MulSecMethod> mulArrange;
    std::string carLoad;
    std::string crowdLoad;
    double carFactor = 1.0;
    double crowdFactor = 1.0;
    std::string impactFactorP;
    std::string impactFactorN;
    ImpactStandMethod impactStandMethod;
    std::string loadStep;
    std::string sidewalkWidth;
};

SPANCORE_API void to_json(nlohmann::json& j, const HorArrange& band);
SPANCORE_API void from_json(const nlohmann::json& j, HorArrange& band);
SPANCORE_API void to_json(nlohmann::json& j, const HorArrangeMul& band);
SPANCORE_API void from_json(const nlohmann::json& j, HorArrangeMul& band);
SPANCORE_API void to_json(nlohmann::json& j, const MulSecMethod& section);
SPANCORE_API void from_json(const nlohmann::json& j, MulSecMethod& section);
SPANCORE_API void to_json(nlohmann::json& j, const InfluenceSurface& surface);
SPANCORE_API void from_json(const nlohmann::json& j, InfluenceSurface& surface);

} // namespace Spanwork
