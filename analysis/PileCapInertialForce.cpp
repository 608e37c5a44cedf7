/*
 * Holds the six force components of a pile cap with its foundation name and coordinate system, and
 * gives them as comma-separated text or as JSON.
 */
#include "analysis/PileCapInertialForce.h"

#include "core/Fields.h"
#include "core/NumberText.h"

namespace Spanwork {

PileCapInertialForce::PileCapInertialForce() : m_coordSystem("整体坐标系") {}

// Replaces all eight members. An empty coordSystem is stored as it is and does not bring back the
// constructor's default.
void PileCapInertialForce::setData(const std::string& foundation, double fx, double fy, double fz, double mx,
                                   double my, double mz, const std::string& coordSystem)
{
    m_fundation = foundation;
    m_fx = fx;
    m_fy = fy;
    m_fz = fz;
    m_mx = mx;
    m_my = my;
    m_mz = mz;
    m_coordSystem = coordSystem;
}

std::string PileCapInertialForce::tostring() const
{
    // With foundation "A", m_fx 1.5 and the rest at their defaults the result is
    // "A,1.5,0,0,0,0,0,整体坐标系,", trailing comma included.
    std::string text = m_fundation + ",";
    for (double v : {m_fx, m_fy, m_fz, m_mx, m_my, m_mz})
        text += toCString(v) + ",";
    return text + m_coordSystem + ",";
}

template <class IO>
void fields(IO& io, FieldRef<IO, PileCapInertialForce>& f)
{
    io.usePresence(Presence::Unchecked);
    io.text("m_fundation", f.m_fundation);
    io.text("m_coordSystem", f.m_coordSystem);
    io.value("m_fx", f.m_fx);
    io.value("m_fy", f.m_fy);
    io.value("m_fz", f.m_fz);
    io.value("m_mx", f.m_mx);
    io.value("m_my", f.m_my);
    io.value("m_mz", f.m_mz);
}

void to_json(json& j, const PileCapInertialForce& force) { writeFields(j, force); }

void from_json(const json& j, PileCapInertialForce& force) { readFields(j, force); }

} // namespace Spanwork
