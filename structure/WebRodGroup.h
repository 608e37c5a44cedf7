#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/GJInfor.h"

namespace Spanwork {

// The section of one web rod.
class SPANCORE_API SectionDef {
public:
    std::string webRodNumber;
    double NodePos = 0.0;
    std::string SectionName;
    double beta = 0.0;
    std::string installStage;
};

// The web members of a truss between the nodes of two chords.
class SPANCORE_API WebRodGroup {
public:
    // Draws an ID.
    WebRodGroup();

    int64_t id = 0;
    std::string name;
    std::string number;
    std::string leftNumberMode;
    std::string leftNumber;
    std::string rightNumberMode;
    std::string rightNumber;
    std::vector<SectionDef> sectionDefGroup;
    std::string checkType;
    std::string GJTemplate;
    double weightFactor = 1.0;
    std::vector<StableFactorSteel> stableFactorGroup;
    int32_t nSegment = 1;
    double RigidArmlength = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const SectionDef& def);
SPANCORE_API void from_json(const nlohmann::json& j, SectionDef& def);
SPANCORE_API void to_json(nlohmann::json& j, const WebRodGroup& group);
SPANCORE_API void from_json(const nlohmann::json& j, WebRodGroup& group);

} // namespace Spanwork
