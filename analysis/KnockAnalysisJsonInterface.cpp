/*
 * Collects point loads and converts them to and from JSON under the one key pointLoads.
 */
#include "analysis/KnockAnalysisJsonInterface.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"

namespace Spanwork {

// Stores a copy that keeps the caller's ID; adding the same load twice leaves two entries.
void KnockAnalysisJsonInterface::addPointLoad(const PointLoad& load) { pointLoads.push_back(load); }

template <class IO>
void fields(IO& io, FieldRef<IO, KnockAnalysisJsonInterface>& analysis)
{
    io.list("pointLoads", analysis.pointLoads, detail::stageList);
}

void to_json(json& j, const KnockAnalysisJsonInterface& analysis) { writeFields(j, analysis); }

void from_json(const json& j, KnockAnalysisJsonInterface& analysis) { readFields(j, analysis); }

} // namespace Spanwork
