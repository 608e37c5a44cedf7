#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/Loads.h"
#include "core/Export.h"

namespace Spanwork {

// The collision analysis of a model: the point loads of the impacts.
class SPANCORE_API KnockAnalysisJsonInterface {
public:
    void addPointLoad(const PointLoad& load);

    std::vector<PointLoad> pointLoads;
};

SPANCORE_API void to_json(nlohmann::json& j, const KnockAnalysisJsonInterface& analysis);
SPANCORE_API void from_json(const nlohmann::json& j, KnockAnalysisJsonInterface& analysis);

} // namespace Spanwork
