#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// One deck-width item of a model relation.
class SPANCORE_API KQ4BridgeItem {
public:
    std::string strType;
    double dWidth = 0.0;
    int32_t nLayout = 0;
};

// A relation between a main and a slave model of a project.
class SPANCORE_API KQ4ModelRelation {
public:
    std::string mainModel;
    std::string slaveModel;
    std::string slaveGJ;
    std::string stageName;
    std::string mainQiche;
    std::string mainRenqun;
    double qicheAlfa = 0.0;
    double renqunAlfa = 0.0;
    double loadAlfa = 0.0;
    double dL = 0.0;
    double dR = 0.0;
    std::vector<std::string> supportNames;
    std::vector<double> fuBanPos;
    std::vector<KQ4BridgeItem> bidgeWidths;
};

SPANCORE_API void to_json(nlohmann::json& j, const KQ4BridgeItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, KQ4BridgeItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const KQ4ModelRelation& relation);
SPANCORE_API void from_json(const nlohmann::json& j, KQ4ModelRelation& relation);

} // namespace Spanwork
