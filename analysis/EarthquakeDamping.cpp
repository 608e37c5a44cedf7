/*
 * Stores one damper record and converts it to and from JSON. Both conversions go through the
 * single fields template, so a key added there is written and read alike.
 */
#include "analysis/EarthquakeDamping.h"

#include "core/Fields.h"

namespace Spanwork {

EarthquakeDamping::EarthquakeDamping(const std::string& name_) : name(name_) {}

template <class IO>
void fields(IO& io, FieldRef<IO, EarthquakeDamping>& d)
{
    // Sets the presence rule for the fields below that pass none; the two nodes and m_bground name
    // Checked themselves.
    io.usePresence(Presence::Unchecked);
    io.text("name", d.name);
    io.value("node1", d.node1, Presence::Checked);
    io.text("seat1", d.seat1);
    io.value("node2", d.node2, Presence::Checked);
    io.text("seat2", d.seat2);
    io.rawText("connectPos", d.connectPos);
    io.value("m_bground", d.m_bground, Presence::Checked);
    io.rawText("directionAngle", d.directionAngle);
    io.rawText("stiffnessCoeff", d.stiffnessCoeff);
    io.rawText("dampingFactor", d.dampingFactor);
    io.rawText("dampingExponent", d.dampingExponent);
}

void to_json(json& j, const EarthquakeDamping& damping) { writeFields(j, damping); }

void from_json(const json& j, EarthquakeDamping& damping) { readFields(j, damping); }

} // namespace Spanwork
