/*
 * Assembles the steel details of a member and converts them to and from JSON. Ribs are appended to
 * a stiffeningRibItem, and that run is then copied into a StiffeningRib beside the shear connector
 * runs, so a run has to be complete before it is added. Each class lists its keys once in
 * fields(), which serves writing and reading alike; the free functions at the end let nlohmann
 * reach the members.
 */
#include "structure/StiffeningRib.h"

#include "core/Fields.h"

namespace Spanwork {

// Defaulted, so a new member is copied without further work but still needs its own line in
// fields().
ribItem::ribItem() = default;
ribItem::ribItem(const ribItem& other) = default;
ribItem& ribItem::operator=(const ribItem& other) = default;
ribItem::~ribItem() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, ribItem>& x)
{
    io.text("m_masterName", x.m_masterName);
    io.text("m_typeName", x.m_typeName);
    io.text("m_layoutSide", x.m_layoutSide);
}

void ribItem::toJson(json& j) const { writeFields(j, *this); }

void ribItem::fromJson(const json& j) { readFields(j, *this); }

stiffeningRibItem::stiffeningRibItem() = default;
stiffeningRibItem::stiffeningRibItem(const stiffeningRibItem& other) = default;
stiffeningRibItem& stiffeningRibItem::operator=(const stiffeningRibItem& other) = default;
stiffeningRibItem::~stiffeningRibItem() = default;

// Nothing is looked up or compared: repeated names give repeated entries. The three parameters
// have the same type, so a wrong order compiles.
void stiffeningRibItem::addRibItem(const std::string& masterName, const std::string& typeName,
                                   const std::string& layoutSide)
{
    ribItem rib;
    rib.m_masterName = masterName;
    rib.m_typeName = typeName;
    rib.m_layoutSide = layoutSide;
    m_ribItem.push_back(rib);
}

template <class IO>
void fields(IO& io, FieldRef<IO, stiffeningRibItem>& x)
{
    io.list("m_ribItem", x.m_ribItem);
    io.value("m_dStart", x.m_dStart);
    io.value("m_dDistance", x.m_dDistance);
    io.value("m_nLengthwaysCount", x.m_nLengthwaysCount);
}

void stiffeningRibItem::toJson(json& j) const { writeFields(j, *this); }

void stiffeningRibItem::fromJson(const json& j) { readFields(j, *this); }

shearConnectionItem::shearConnectionItem() = default;
shearConnectionItem::shearConnectionItem(const shearConnectionItem& other) = default;
shearConnectionItem& shearConnectionItem::operator=(const shearConnectionItem& other) = default;
shearConnectionItem::~shearConnectionItem() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, shearConnectionItem>& x)
{
    // The same keys are handled whatever m_type holds, so no field is left out for a kind of
    // connector that does not use it.
    io.text("m_type", x.m_type);
    io.text("m_subSec", x.m_subSec);
    io.value("m_nHorizontalCount", x.m_nHorizontalCount);
    io.value("m_dDiameter", x.m_dDiameter);
    io.value("m_dTensileStrength", x.m_dTensileStrength);
    io.value("m_dStudEs", x.m_dStudEs);
    io.value("m_dCircularHoleDiameter", x.m_dCircularHoleDiameter);
    io.value("m_kkb_thickness", x.m_kkb_thickness);
    io.text("m_kkb_cl_name", x.m_kkb_cl_name);
    io.text("m_gccj_cl_name", x.m_gccj_cl_name);
    // Start, distance and count are stored as given; positions along the member are not worked out
    // here.
    io.value("m_dStart", x.m_dStart);
    io.value("m_dDistance", x.m_dDistance);
    io.value("m_nLengthwaysCount", x.m_nLengthwaysCount);
}

void shearConnectionItem::toJson(json& j) const { writeFields(j, *this); }

void shearConnectionItem::fromJson(const json& j) { readFields(j, *this); }

StiffeningRib::StiffeningRib() = default;
StiffeningRib::StiffeningRib(const StiffeningRib& other) = default;
StiffeningRib& StiffeningRib::operator=(const StiffeningRib& other) = default;
StiffeningRib::~StiffeningRib() = default;

void StiffeningRib::addShearConnectionItem(shearConnectionItem& item) { m_shearConnectionList.push_back(item); }

// Copies a single run despite the List in the name; a rib added to the caller's item afterwards
// does not reach this copy.
void StiffeningRib::addStiffeningRibList(stiffeningRibItem& item) { m_stiffeningRibList.push_back(item); }

template <class IO>
void fields(IO& io, FieldRef<IO, StiffeningRib>& x)
{
    io.text("m_name", x.m_name);
    io.list("m_shearConnectionList", x.m_shearConnectionList);
    io.list("m_stiffeningRibList", x.m_stiffeningRibList);
}

void StiffeningRib::toJson(json& j) const { writeFields(j, *this); }

void StiffeningRib::fromJson(const json& j) { readFields(j, *this); }

// These must stay in Spanwork, where argument-dependent lookup finds them.
void to_json(json& j, const ribItem& item) { item.toJson(j); }
void from_json(const json& j, ribItem& item) { item.fromJson(j); }
void to_json(json& j, const stiffeningRibItem& item) { item.toJson(j); }
void from_json(const json& j, stiffeningRibItem& item) { item.fromJson(j); }
void to_json(json& j, const shearConnectionItem& item) { item.toJson(j); }
void from_json(const json& j, shearConnectionItem& item) { item.fromJson(j); }
void to_json(json& j, const StiffeningRib& rib) { rib.toJson(j); }
void from_json(const json& j, StiffeningRib& rib) { rib.fromJson(j); }

} // namespace Spanwork
