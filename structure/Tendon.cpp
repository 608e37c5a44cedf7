#include "structure/Tendon.h"

#include "core/Json.h"

namespace Spanwork {

tendonLayoutItem::tendonLayoutItem() = default;
tendonLayoutItem::tendonLayoutItem(const tendonLayoutItem& other) = default;
tendonLayoutItem& tendonLayoutItem::operator=(const tendonLayoutItem& other) = default;
tendonLayoutItem::~tendonLayoutItem() = default;

void tendonLayoutItem::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeText(j, "m_refLine", m_refLine);
    writeValue(j, "m_dOffset", m_dOffset);
    writeText(j, "m_pwName", m_pwName);
    writeText(j, "m_nStretchBatch", m_nStretchBatch);
    writeValue(j, "m_juxtaposition", m_juxtaposition);
}

void tendonLayoutItem::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readText(j, "m_refLine", m_refLine);
    readValue(j, "m_dOffset", m_dOffset);
    readText(j, "m_pwName", m_pwName);
    readText(j, "m_nStretchBatch", m_nStretchBatch);
    readValue(j, "m_juxtaposition", m_juxtaposition);
}

tendonConnector::tendonConnector() = default;
tendonConnector::tendonConnector(const tendonConnector& other) = default;
tendonConnector& tendonConnector::operator=(const tendonConnector& other) = default;
tendonConnector::~tendonConnector() = default;

void tendonConnector::toJson(json& j) const
{
    writeText(j, "m_xRefLine", m_xRefLine);
    writeValue(j, "m_dOffset", m_dOffset);
    writeText(j, "m_constructionDirection", m_constructionDirection);
}

void tendonConnector::fromJson(const json& j)
{
    readText(j, "m_xRefLine", m_xRefLine);
    readValue(j, "m_dOffset", m_dOffset);
    readText(j, "m_constructionDirection", m_constructionDirection);
}

tendonItem::tendonItem() = default;
tendonItem::tendonItem(const tendonItem& other) = default;
tendonItem& tendonItem::operator=(const tendonItem& other) = default;
tendonItem::~tendonItem() = default;

void tendonItem::SetTendon(const std::string& name, const std::string& symmetryAxis, const std::string& steelType,
                           const std::string& tensileType)
{
    m_name = name;
    m_symmetryAxis = symmetryAxis;
    m_steelType = steelType;
    m_tensileType = tensileType;
}

void tendonItem::addRefPoint(const std::string& xRefLine, const std::string& yRefLine, double xOffset,
                             double yOffset, double radius, int mode)
{
    appendRefPoint(m_points, xRefLine, yRefLine, xOffset, yOffset, mode, radius);
}

void tendonItem::addTendonLayoutItem(const std::string& name, const std::string& refLine, double offset,
                                     const std::string& pwName, const std::string& stretchBatch, int juxtaposition)
{
    tendonLayoutItem layout;
    layout.m_name = name;
    layout.m_refLine = refLine;
    layout.m_dOffset = offset;
    layout.m_pwName = pwName;
    layout.m_nStretchBatch = stretchBatch;
    layout.m_juxtaposition = juxtaposition;
    m_layouts.push_back(layout);
}

void tendonItem::addTendonConnector(const std::string& xRefLine, double offset,
                                    const std::string& constructionDirection)
{
    tendonConnector connector;
    connector.m_xRefLine = xRefLine;
    connector.m_dOffset = offset;
    connector.m_constructionDirection = constructionDirection;
    m_tendonConnectors.push_back(connector);
}

void tendonItem::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeText(j, "m_symmetryAxis", m_symmetryAxis);
    writeText(j, "m_steelType", m_steelType);
    writeText(j, "m_tensileType", m_tensileType);
    writeList(j, "m_points", m_points);
    writeList(j, "m_layouts", m_layouts);
    writeList(j, "m_tendonConnectors", m_tendonConnectors);
}

void tendonItem::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readText(j, "m_symmetryAxis", m_symmetryAxis);
    readText(j, "m_steelType", m_steelType);
    readText(j, "m_tensileType", m_tensileType);
    readList(j, "m_points", m_points);
    readList(j, "m_layouts", m_layouts);
    readList(j, "m_tendonConnectors", m_tendonConnectors);
}

tendonPW::tendonPW() = default;
tendonPW::tendonPW(const tendonPW& other) = default;
tendonPW& tendonPW::operator=(const tendonPW& other) = default;
tendonPW::~tendonPW() = default;

void tendonPW::addRefPoint(const std::string& xRefLine, const std::string& yRefLine, double xOffset,
                           double yOffset, double radius, int mode)
{
    appendRefPoint(m_points, xRefLine, yRefLine, xOffset, yOffset, mode, radius);
}

void tendonPW::toJson(json& j) const
{
    writeText(j, "m_pwName", m_pwName);
    writeText(j, "m_symmetryAxis", m_symmetryAxis);
    writeList(j, "m_points", m_points);
}

void tendonPW::fromJson(const json& j)
{
    readText(j, "m_pwName", m_pwName);
    readText(j, "m_symmetryAxis", m_symmetryAxis);
    readList(j, "m_points", m_points);
}

verticalTendonItem::verticalTendonItem() = default;
verticalTendonItem::verticalTendonItem(const verticalTendonItem& other) = default;
verticalTendonItem& verticalTendonItem::operator=(const verticalTendonItem& other) = default;
verticalTendonItem::~verticalTendonItem() = default;

void verticalTendonItem::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeText(j, "m_steelType", m_steelType);
    writeText(j, "m_tensileType", m_tensileType);
    writeValue(j, "m_nStretchBatch", m_nStretchBatch);
    writeValue(j, "m_nHorizontalCount", m_nHorizontalCount);
    writeValue(j, "m_dOffsetTop", m_dOffsetTop);
    writeValue(j, "m_dOffsetBot", m_dOffsetBot);
    writeValue(j, "m_dStart", m_dStart);
    writeValue(j, "m_dDistance", m_dDistance);
    writeValue(j, "m_nLengthwaysCount", m_nLengthwaysCount);
}

void verticalTendonItem::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readText(j, "m_steelType", m_steelType);
    readText(j, "m_tensileType", m_tensileType);
    readValue(j, "m_nStretchBatch", m_nStretchBatch);
    readValue(j, "m_nHorizontalCount", m_nHorizontalCount);
    readValue(j, "m_dOffsetTop", m_dOffsetTop);
    readValue(j, "m_dOffsetBot", m_dOffsetBot);
    readValue(j, "m_dStart", m_dStart);
    readValue(j, "m_dDistance", m_dDistance);
    readValue(j, "m_nLengthwaysCount", m_nLengthwaysCount);
}

tendonMaterial::tendonMaterial() = default;
tendonMaterial::tendonMaterial(const tendonMaterial& other) = default;
tendonMaterial& tendonMaterial::operator=(const tendonMaterial& other) = default;
tendonMaterial::~tendonMaterial() = default;

void tendonMaterial::toJson(json& j) const
{
    writeValue(j, "m_dHoleArea", m_dHoleArea);
    writeValue(j, "m_nNum", m_nNum);
    writeValue(j, "m_dFrictionCoff", m_dFrictionCoff);
    writeValue(j, "m_dLocalCoff", m_dLocalCoff);
    writeValue(j, "m_dTemperature", m_dTemperature);
    writeValue(j, "m_dS", m_dS);
    writeValue(j, "m_dHuisuo", m_dHuisuo);
    writeValue(j, "m_bPreTensile", m_bPreTensile);
    writeValue(j, "m_bExternal", m_bExternal);
    writeValue(j, "m_dZhangla", m_dZhangla);
    writeValue(j, "m_dExternalMax", m_dExternalMax);
    writeValue(j, "m_dPreTensileLen", m_dPreTensileLen);
    writeValue(j, "m_dChaozhanglaFactor", m_dChaozhanglaFactor);
    writeText(j, "m_ID", m_ID);
    writeText(j, "m_MatID", m_MatID);
    writeText(j, "m_strUserNote", m_strUserNote);
}

void tendonMaterial::fromJson(const json& j)
{
    readValue(j, "m_dHoleArea", m_dHoleArea);
    readValue(j, "m_nNum", m_nNum);
    readValue(j, "m_dFrictionCoff", m_dFrictionCoff);
    readValue(j, "m_dLocalCoff", m_dLocalCoff);
    readValue(j, "m_dTemperature", m_dTemperature);
    readValue(j, "m_dS", m_dS);
    readValue(j, "m_dHuisuo", m_dHuisuo);
    readValue(j, "m_bPreTensile", m_bPreTensile);
    readValue(j, "m_bExternal", m_bExternal);
    readValue(j, "m_dZhangla", m_dZhangla);
    readValue(j, "m_dExternalMax", m_dExternalMax);
    readValue(j, "m_dPreTensileLen", m_dPreTensileLen);
    readValue(j, "m_dChaozhanglaFactor", m_dChaozhanglaFactor);
    readText(j, "m_ID", m_ID);
    readText(j, "m_MatID", m_MatID);
    readText(j, "m_strUserNote", m_strUserNote);
}

Tendon::Tendon() = default;
Tendon::Tendon(const Tendon& other) = default;
Tendon& Tendon::operator=(const Tendon& other) = default;
Tendon::~Tendon() = default;

void Tendon::addtendon(tendonItem& item) { m_tendonList.push_back(item); }

void Tendon::addTendonPW(tendonPW& pw) { m_pwList.push_back(pw); }

void Tendon::addVerticalTendonItem(verticalTendonItem& item) { m_verticalTendonList.push_back(item); }

void Tendon::addTendonMaterial(tendonMaterial& material) { m_tendonMaterialList.push_back(material); }

void Tendon::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeList(j, "m_tendonList", m_tendonList);
    writeList(j, "m_pwList", m_pwList);
    writeList(j, "m_verticalTendonList", m_verticalTendonList);
    writeList(j, "m_tendonMaterialList", m_tendonMaterialList);
}

void Tendon::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readList(j, "m_tendonList", m_tendonList);
    readList(j, "m_pwList", m_pwList);
    readList(j, "m_verticalTendonList", m_verticalTendonList);
    readList(j, "m_tendonMaterialList", m_tendonMaterialList);
}

void to_json(json& j, const tendonLayoutItem& item) { item.toJson(j); }
void from_json(const json& j, tendonLayoutItem& item) { item.fromJson(j); }
void to_json(json& j, const tendonConnector& connector) { connector.toJson(j); }
void from_json(const json& j, tendonConnector& connector) { connector.fromJson(j); }
void to_json(json& j, const tendonItem& item) { item.toJson(j); }
void from_json(const json& j, tendonItem& item) { item.fromJson(j); }
void to_json(json& j, const tendonPW& pw) { pw.toJson(j); }
void from_json(const json& j, tendonPW& pw) { pw.fromJson(j); }
void to_json(json& j, const verticalTendonItem& item) { item.toJson(j); }
void from_json(const json& j, verticalTendonItem& item) { item.fromJson(j); }
void to_json(json& j, const tendonMaterial& material) { material.toJson(j); }
void from_json(const json& j, tendonMaterial& material) { material.fromJson(j); }
void to_json(json& j, const Tendon& tendon) { tendon.toJson(j); }
void from_json(const json& j, Tendon& tendon) { tendon.fromJson(j); }

} // namespace Spanwork
