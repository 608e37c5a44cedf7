#include "structure/StiffeningRib.h"

#include "core/Json.h"

namespace Spanwork {

ribItem::ribItem() = default;
ribItem::ribItem(const ribItem& other) = default;
ribItem& ribItem::operator=(const ribItem& other) = default;
ribItem::~ribItem() = default;

void ribItem::toJson(json& j) const
{
    writeText(j, "m_masterName", m_masterName);
    writeText(j, "m_typeName", m_typeName);
    writeText(j, "m_layoutSide", m_layoutSide);
}

void ribItem::fromJson(const json& j)
{
    readText(j, "m_masterName", m_masterName);
    readText(j, "m_typeName", m_typeName);
    readText(j, "m_layoutSide", m_layoutSide);
}

stiffeningRibItem::stiffeningRibItem() = default;
stiffeningRibItem::stiffeningRibItem(const stiffeningRibItem& other) = default;
stiffeningRibItem& stiffeningRibItem::operator=(const stiffeningRibItem& other) = default;
stiffeningRibItem::~stiffeningRibItem() = default;

void stiffeningRibItem::addRibItem(const std::string& masterName, const std::string& typeName,
                                   const std::string& layoutSide)
{
    ribItem rib;
    rib.m_masterName = masterName;
    rib.m_typeName = typeName;
    rib.m_layoutSide = layoutSide;
    m_ribItem.push_back(rib);
}

void stiffeningRibItem::toJson(json& j) const
{
    writeList(j, "m_ribItem", m_ribItem);
    writeValue(j, "m_dStart", m_dStart);
    writeValue(j, "m_dDistance", m_dDistance);
    writeValue(j, "m_nLengthwaysCount", m_nLengthwaysCount);
}

void stiffeningRibItem::fromJson(const json& j)
{
    readList(j, "m_ribItem", m_ribItem);
    readValue(j, "m_dStart", m_dStart);
    readValue(j, "m_dDistance", m_dDistance);
    readValue(j, "m_nLengthwaysCount", m_nLengthwaysCount);
}

shearConnectionItem::shearConnectionItem() = default;
shearConnectionItem::shearConnectionItem(const shearConnectionItem& other) = default;
shearConnectionItem& shearConnectionItem::operator=(const shearConnectionItem& other) = default;
shearConnectionItem::~shearConnectionItem() = default;

void shearConnectionItem::toJson(json& j) const
{
    writeText(j, "m_type", m_type);
    writeText(j, "m_subSec", m_subSec);
    writeValue(j, "m_nHorizontalCount", m_nHorizontalCount);
    writeValue(j, "m_dDiameter", m_dDiameter);
    writeValue(j, "m_dTensileStrength", m_dTensileStrength);
    writeValue(j, "m_dStudEs", m_dStudEs);
    writeValue(j, "m_dCircularHoleDiameter", m_dCircularHoleDiameter);
    writeValue(j, "m_kkb_thickness", m_kkb_thickness);
    writeText(j, "m_kkb_cl_name", m_kkb_cl_name);
    writeText(j, "m_gccj_cl_name", m_gccj_cl_name);
    writeValue(j, "m_dStart", m_dStart);
    writeValue(j, "m_dDistance", m_dDistance);
    writeValue(j, "m_nLengthwaysCount", m_nLengthwaysCount);
}

void shearConnectionItem::fromJson(const json& j)
{
    readText(j, "m_type", m_type);
    readText(j, "m_subSec", m_subSec);
    readValue(j, "m_nHorizontalCount", m_nHorizontalCount);
    readValue(j, "m_dDiameter", m_dDiameter);
    readValue(j, "m_dTensileStrength", m_dTensileStrength);
    readValue(j, "m_dStudEs", m_dStudEs);
    readValue(j, "m_dCircularHoleDiameter", m_dCircularHoleDiameter);
    readValue(j, "m_kkb_thickness", m_kkb_thickness);
    readText(j, "m_kkb_cl_name", m_kkb_cl_name);
    readText(j, "m_gccj_cl_name", m_gccj_cl_name);
    readValue(j, "m_dStart", m_dStart);
    readValue(j, "m_dDistance", m_dDistance);
    readValue(j, "m_nLengthwaysCount", m_nLengthwaysCount);
}

StiffeningRib::StiffeningRib() = default;
StiffeningRib::StiffeningRib(const StiffeningRib& other) = default;
StiffeningRib& StiffeningRib::operator=(const StiffeningRib& other) = default;
StiffeningRib::~StiffeningRib() = default;

void StiffeningRib::addShearConnectionItem(shearConnectionItem& item) { m_shearConnectionList.push_back(item); }

void StiffeningRib::addStiffeningRibList(stiffeningRibItem& item) { m_stiffeningRibList.push_back(item); }

void StiffeningRib::toJson(json& j) const
{
    writeText(j, "m_name", m_name);
    writeList(j, "m_shearConnectionList", m_shearConnectionList);
    writeList(j, "m_stiffeningRibList", m_stiffeningRibList);
}

void StiffeningRib::fromJson(const json& j)
{
    readText(j, "m_name", m_name);
    readList(j, "m_shearConnectionList", m_shearConnectionList);
    readList(j, "m_stiffeningRibList", m_stiffeningRibList);
}

void to_json(json& j, const ribItem& item) { item.toJson(j); }
void from_json(const json& j, ribItem& item) { item.fromJson(j); }
void to_json(json& j, const stiffeningRibItem& item) { item.toJson(j); }
void from_json(const json& j, stiffeningRibItem& item) { item.fromJson(j); }
void to_json(json& j, const shearConnectionItem& item) { item.toJson(j); }
void from_json(const json& j, shearConnectionItem& item) { item.fromJson(j); }
void to_json(json& j, const StiffeningRib& rib) { rib.toJson(j); }
void from_json(const json& j, StiffeningRib& rib) { rib.fromJson(j); }

} // namespace Spanwork
