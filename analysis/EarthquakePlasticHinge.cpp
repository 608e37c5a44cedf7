/*
 * Converts plastic hinges and their yield surfaces to and from JSON, and renders a surface as one
 * line of text. A hinge holds three surfaces, each stored under its own key through the
 * YieldSurfaceParam conversions.
 */
#include "analysis/EarthquakePlasticHinge.h"

#include "core/Fields.h"
#include "core/NumberText.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, YieldSurfaceParam>& p)
{
    io.value("P0", p.P0);
    io.value("Pt", p.Pt);
    io.value("My0", p.My0);
    io.value("Mz0", p.Mz0);
    io.value("a1", p.a1);
    io.value("a2", p.a2);
    io.value("a3", p.a3);
    io.value("b1", p.b1);
    io.value("b2", p.b2);
    io.value("b3", p.b3);
    io.value("a", p.a);
    io.value("b", p.b);
}

std::string YieldSurfaceParam::tostring() const
{
    // This order fixes the place of each number in the text; inserting a value shifts all those
    // after it for whoever splits the text.
    const double values[] = {P0, Pt, My0, Mz0, a1, a2, a3, b1, b2, b3, a, b};
    std::string text;
    for (double v : values) {
        // A printed number is never empty, so the text is empty only before the first value;
        // twelve values thus give eleven marks.
        if (!text.empty())
            text += '`';
        // With "%g" six significant digits remain: 1234567 becomes 1.23457e+06, so the text can be
        // coarser than the doubles held.
        text += toCString(v);
    }
    return text;
}

EarthquakePlasticHinge::EarthquakePlasticHinge(const std::string& name_) : name(name_) {}

template <class IO>
void fields(IO& io, FieldRef<IO, EarthquakePlasticHinge>& h)
{
    // Holds for the text fields; the node, the three surfaces and totalVRatio each override it.
    io.usePresence(Presence::Unchecked);
    io.text("name", h.name);
    io.value("node", h.node, Presence::Checked);
    io.text("type", h.type);
    io.text("timeHistoryHingeFeature", h.timeHistoryHingeFeature);
    io.value("timeHistoryParam", h.timeHistoryParam, Presence::Checked);
    io.text("pushOverHingeFeature", h.pushOverHingeFeature);
    io.value("pushOverParam", h.pushOverParam, Presence::Checked);
    io.text("strengthHingeFeature", h.strengthHingeFeature);
    io.value("strengthParam", h.strengthParam, Presence::Checked);
    io.value("totalVRatio", h.totalVRatio, Presence::Checked);
    io.text("equivalentPlasticHingeLength", h.equivalentPlasticHingeLength);
    io.text("maxAllowableAngle", h.maxAllowableAngle);
    io.text("minAxialForce", h.minAxialForce);
    io.text("dDuctilityCoefficient", h.dDuctilityCoefficient);
}

void to_json(json& j, const YieldSurfaceParam& param) { writeFields(j, param); }

void from_json(const json& j, YieldSurfaceParam& param) { readFields(j, param); }

void to_json(json& j, const EarthquakePlasticHinge& hinge) { writeFields(j, hinge); }

void from_json(const json& j, EarthquakePlasticHinge& hinge) { readFields(j, hinge); }

} // namespace Spanwork
