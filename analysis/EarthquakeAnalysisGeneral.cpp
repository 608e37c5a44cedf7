/*
 * Gives the general earthquake settings their starting values and maps them to and from JSON
 * through one fields template. Nothing here parses the numeric texts or checks their range.
 */
#include "analysis/EarthquakeAnalysisGeneral.h"

#include "core/Fields.h"

namespace Spanwork {

// The Chinese defaults mean "take the extreme value" and "code standard value" and are stored as
// data. Texts not listed here start empty, and the bools keep the defaults from their
// declarations.
EarthquakeAnalysisGeneral::EarthquakeAnalysisGeneral()
    : modNumber("50"), spectrumReduction("0.8"), internalForceReduction("0.667"), timeHistoryRule("取最值"),
      dampingRatio("0.05"), checkMethod("规范标准值"), foundationMFactor("2")
{
}

template <class IO>
void fields(IO& io, FieldRef<IO, EarthquakeAnalysisGeneral>& g)
{
    // Sets the rule for the calls below that name none; the three bools override it with Checked.
    io.usePresence(Presence::Unchecked);
    io.text("note", g.note);
    io.text("checkComponent", g.checkComponent);
    io.rawText("modNumber", g.modNumber);
    io.rawText("spectrumReduction", g.spectrumReduction);
    io.rawText("internalForceReduction", g.internalForceReduction);
    io.text("timeHistoryRule", g.timeHistoryRule);
    io.value("considerInternalForce", g.considerInternalForce, Presence::Checked);
    io.rawText("dampingRatio", g.dampingRatio);
    io.text("checkMethod", g.checkMethod);
    io.rawText("foundationMFactor", g.foundationMFactor);
    io.text("foundationCapacityFactor", g.foundationCapacityFactor);
    io.text("loadToQuality", g.loadToQuality);
    io.value("outputNormalSecStrengthByM", g.outputNormalSecStrengthByM, Presence::Checked);
    io.value("strength_using_stdvalue", g.strength_using_stdvalue, Presence::Checked);
}

void to_json(json& j, const EarthquakeAnalysisGeneral& general) { writeFields(j, general); }

void from_json(const json& j, EarthquakeAnalysisGeneral& general) { readFields(j, general); }

} // namespace Spanwork
