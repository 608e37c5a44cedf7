/*
 * Converts a TimeHistory to and from JSON through a single field list: to_json and from_json both
 * lead to fields(), so a change there affects writing and reading together.
 */
#include "analysis/TimeHistory.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, TimeHistory>& h)
{
    // The record contract tests list these same 14 keys, so a renamed key must change there too.
    io.text("name", h.name, Presence::Unchecked);
    io.text("method", h.method, Presence::Unchecked);
    io.value("angle", h.angle);
    io.text("lWave", h.lWave, Presence::Unchecked);
    io.text("tWave", h.tWave, Presence::Unchecked);
    io.text("vWave", h.vWave, Presence::Unchecked);
    io.value("time", h.time);
    io.value("timeStep", h.timeStep);
    io.value("stepNum", h.stepNum);
    io.value("linear", h.linear);
    io.value("deviation", h.deviation);
    io.value("iterationNum", h.iterationNum);
    io.value("period", h.period);
    io.value("period2", h.period2);
}

void to_json(json& j, const TimeHistory& history) { writeFields(j, history); }

void from_json(const json& j, TimeHistory& history) { readFields(j, history); }

} // namespace Spanwork
