/*
 * Builds drill holes layer by layer and maps them to and from JSON. A caller gets a hole from
 * addDrillHole, fills it through addSoilRock and hands it to addPdrillHole, which moves it into
 * the list; until then the model does not hold it. One fields template per class names the keys
 * for both writing and reading, so a new member needs a line there to be stored.
 */
#include "structure/TranDrillHole.h"

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

One_DrillHole::One_DrillHole() : id_(lowID(drawID())) {}

void One_DrillHole::addSoilRock(const std::string& name, double thickness)
{
    TranDrillHole_SoilRock layer;
    layer.m_strName = name;
    layer.m_dH = thickness;
    m_vecSoilRock.push_back(layer);
}

std::unique_ptr<One_DrillHole> TranDrillHole::addDrillHole(const std::string& name, double topElevation,
                                                           const std::string& waterElevation)
{
    auto hole = std::make_unique<One_DrillHole>();
    hole->m_szName = name;
    hole->m_dElev_Top = topElevation;
    hole->m_WaterElev = waterElevation;
    return hole;
}

void TranDrillHole::addPdrillHole(std::unique_ptr<One_DrillHole> drillHole)
{
    if (drillHole == nullptr)
        return;
    // Moving the hole out of the pointer keeps the id_ drawn at its construction; the emptied
    // object is freed with the parameter.
    m_vecDrillHole.push_back(std::move(*drillHole));
}

template <class IO>
void fields(IO& io, FieldRef<IO, TranDrillHole_SoilRock>& l)
{
    io.text("m_strName", l.m_strName);
    io.value("m_dH", l.m_dH);
}

void to_json(json& j, const TranDrillHole_SoilRock& l) { writeFields(j, l); }

void from_json(const json& j, TranDrillHole_SoilRock& l) { readFields(j, l); }

template <class IO>
void fields(IO& io, FieldRef<IO, One_DrillHole>& d)
{
    io.text("m_szName", d.m_szName);
    io.value("m_dElev_Top", d.m_dElev_Top);
    io.rawText("m_WaterElev", d.m_WaterElev);
    io.list("m_vecSoilRock", d.m_vecSoilRock);
    io.value("id_", d.id_);
}

void to_json(json& j, const One_DrillHole& d) { writeFields(j, d); }

void from_json(const json& j, One_DrillHole& d) { readFields(j, d); }

template <class IO>
void fields(IO& io, FieldRef<IO, TranDrillHole>& t)
{
    io.list("m_vecDrillHole", t.m_vecDrillHole);
}

void to_json(json& j, const TranDrillHole& t) { writeFields(j, t); }

void from_json(const json& j, TranDrillHole& t) { readFields(j, t); }

} // namespace Spanwork
