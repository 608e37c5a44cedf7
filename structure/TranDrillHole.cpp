#include "structure/TranDrillHole.h"

#include "core/IDManager.h"
#include "core/Json.h"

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
    m_vecDrillHole.push_back(std::move(*drillHole));
}

void to_json(json& j, const TranDrillHole_SoilRock& l)
{
    writeText(j, "m_strName", l.m_strName);
    writeValue(j, "m_dH", l.m_dH);
}

void from_json(const json& j, TranDrillHole_SoilRock& l)
{
    readText(j, "m_strName", l.m_strName);
    readValue(j, "m_dH", l.m_dH);
}

void to_json(json& j, const One_DrillHole& d)
{
    writeText(j, "m_szName", d.m_szName);
    writeValue(j, "m_dElev_Top", d.m_dElev_Top);
    writeRawText(j, "m_WaterElev", d.m_WaterElev);
    writeList(j, "m_vecSoilRock", d.m_vecSoilRock);
    writeValue(j, "id_", d.id_);
}

void from_json(const json& j, One_DrillHole& d)
{
    readText(j, "m_szName", d.m_szName);
    readValue(j, "m_dElev_Top", d.m_dElev_Top);
    readRawText(j, "m_WaterElev", d.m_WaterElev);
    readList(j, "m_vecSoilRock", d.m_vecSoilRock);
    readValue(j, "id_", d.id_);
}

void to_json(json& j, const TranDrillHole& t) { writeList(j, "m_vecDrillHole", t.m_vecDrillHole); }

void from_json(const json& j, TranDrillHole& t) { readList(j, "m_vecDrillHole", t.m_vecDrillHole); }

} // namespace Spanwork
