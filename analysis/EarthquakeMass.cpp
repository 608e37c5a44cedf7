/*
 * Converts point and linear masses to and from JSON and builds both records from position texts.
 * The detail builders serve the earthquake case, which appends what they return. Each record has
 * its own fields template, shared by its reader and writer.
 */
#include "analysis/EarthquakeMass.h"
#include "analysis/EarthquakeMassBuilders.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, EarthquakePointMass>& m)
{
    io.value("pos", m.pos);
    io.value("mass", m.mass);
    io.text("direction", m.direction, Presence::Unchecked);
}

template <class IO>
void fields(IO& io, FieldRef<IO, EarthquakeLinerMass>& m)
{
    io.value("beginPos", m.beginPos);
    io.value("endPos", m.endPos);
    io.value("mass", m.mass);
    io.text("direction", m.direction, Presence::Unchecked);
}

void to_json(json& j, const EarthquakePointMass& mass) { writeFields(j, mass); }

void from_json(const json& j, EarthquakePointMass& mass) { readFields(j, mass); }

void to_json(json& j, const EarthquakeLinerMass& mass) { writeFields(j, mass); }

void from_json(const json& j, EarthquakeLinerMass& mass) { readFields(j, mass); }

namespace detail {

EarthquakePointMass makePointMass(const std::vector<std::string>& texts, double mass)
{
    EarthquakePointMass record;
    // setArray takes the texts by place, so their order matters.
    record.pos.setArray(texts);
    record.mass = mass;
    return record;
}

// Fills the two ends independently, each from its own list; the mass goes in unchanged, zero and
// negative values included.
EarthquakeLinerMass makeLinerMass(const std::vector<std::string>& beginTexts,
                                  const std::vector<std::string>& endTexts, double mass)
{
    EarthquakeLinerMass record;
    record.beginPos.setArray(beginTexts);
    record.endPos.setArray(endTexts);
    record.mass = mass;
    return record;
}

} // namespace detail

} // namespace Spanwork
