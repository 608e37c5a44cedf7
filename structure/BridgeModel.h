#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "sections/MRib.h"
#include "structure/BeamGJ.h"
#include "structure/CableGroup.h"
#include "structure/CableNode.h"
#include "structure/ControlPolyLine.h"
#include "structure/Foundation.h"
#include "structure/MainCable2D.h"
#include "structure/MainCable3D.h"
#include "structure/Point.h"
#include "structure/RigidArm.h"
#include "structure/WebRodGroup.h"

namespace Spanwork {

// The structural model of one bridge model: ten lists held by value and the
// builders that fill them. Elements refer to each other by name only.
// Builders that return a pointer return the element just appended; it stays
// valid until the next insertion into that list or until the list is replaced.
class SPANCORE_API BridgeModel {
public:
    // Control lines; each draws an ID and advances the type counter.
    ControlPolyLine* addControlLine2D(const std::string& name, const std::string& workPlane);
    ControlPolyLine* addControlLine3D(const std::string& name);
    ControlPolyLine* addControlLinePoints(const std::string& name);

    // Lays a component with its end nodes "L" and "R" along the line, which
    // is not added to the control lines.
    BeamGJ* addBeamByLine(const std::string& name, ControlPolyLine line, const std::string& startPosition,
                          const std::string& endPosition);
    void addBeam(const BeamGJ& beam);
    // Takes the component over; null does nothing.
    void addBeam(std::unique_ptr<BeamGJ> beam);
    // Copies the component; null does nothing.
    void addComponent(const BeamGJ* beam);
    // The first component of that exact name, or null.
    BeamGJ* getBeam(const std::string& name);

    // A pile-cap foundation. Counts are truncated toward zero (NaN gives 0,
    // values beyond the 32-bit range saturate); the spacings use them as given.
    // Draws no ID.
    void addCapPile(Point center, double capThick, double sideAlong, double sideAcross, double pileD,
                    double pileLength, double countAlong, double countAcross);

    // A 2D main cable on a new line through the two points; the last
    // argument has no effect.
    MainCable2D* addMainCable2D(Point first, Point second, double sag, int32_t fixPointNumber, int32_t reserved);
    // A 3D main cable on a new "points" line through its nodes.
    MainCable3D* addMainCable3D(std::vector<CableNode> nodes);
    // A copy of the last cable of that name, else a default one. Draws an ID
    // either way.
    MainCable3D FindMainCable3DByName(const std::string& name) const;

    void addSlopeCableGroupByNumber(std::string leftNumber, std::string rightNumber, int32_t cableNumber);
    void addSlopeCableGroupByBeamName(std::string leftNumber, std::string rightNumber, int32_t cableNumber);
    void addWebRodGroupByNumber(std::string leftNumber, std::string rightNumber, int32_t groupNumber,
                                int32_t nSegment);
    // Pairs of (structure name, node name).
    void addRigidArm(const std::vector<std::pair<std::string, std::string>>& pairs);
    void addRigidArm(const std::vector<std::pair<std::string, std::string>>& pairs, std::string name);
    void addRib(const MRib& rib);

    // A new coordinate system stored nowhere; the caller owns it.
    std::unique_ptr<userCoord> addUserCoord(const std::string& name);
    // Takes the coordinate system over; null does nothing.
    void addUserCoord(std::unique_ptr<userCoord> coord);

    std::vector<userCoord> userCoordSystems;
    std::vector<ControlPolyLine> controlLines;
    std::vector<BeamGJ> beamGJGroup;
    std::vector<CableGroup> cableGroups;
    std::vector<MainCable2D> mainCables2D;
    std::vector<MainCable3D> mainCables3D;
    std::vector<Foundation> founds;
    std::vector<WebRodGroup> webRods;
    std::vector<RigidArm> rigidArmGroup;
    std::vector<MRib> stiffeningRibTable;
};

SPANCORE_API void to_json(nlohmann::json& j, const BridgeModel& model);
SPANCORE_API void from_json(const nlohmann::json& j, BridgeModel& model);

} // namespace Spanwork
