/*
 * Converts the operation stage's buckling settings to and from JSON, the combinations being a
 * table of two-text rows.
 */
#include "analysis/OperationBuckling.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, OperationBuckling>& buckling)
{
    io.usePresence(Presence::Unchecked);
    io.rawText("modNumber", buckling.modNumber);
    io.text("wholeTemp", buckling.wholeTemp);
    io.text("gradientTemp", buckling.gradientTemp);
    // The 2 in both row converters must match the array size of bucklingCombination, so changing
    // the row width means changing all three.
    io.listWith("bucklingCombination", buckling.bucklingCombination, detail::tableRead(Presence::Unchecked),
                detail::readConvertedRow<2>, detail::writeConvertedRow<2>);
}

void to_json(json& j, const OperationBuckling& buckling) { writeFields(j, buckling); }

void from_json(const json& j, OperationBuckling& buckling) { readFields(j, buckling); }

} // namespace Spanwork
