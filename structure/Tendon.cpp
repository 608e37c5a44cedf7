/*
 * Builds the tendon records of a member and converts them to and from JSON. Points, placements and
 * connectors are appended to a tendonItem, points to a tendonPW, and the finished objects are
 * copied into the lists of a Tendon together with vertical tendons and materials. Names such as
 * m_pwName are stored as given, with no check that a match exists in another list. Each class
 * names its keys once in fields() for both directions, and the free functions at the end pass
 * nlohmann's calls on to the members.
 */
#include "structure/Tendon.h"

#include "core/Fields.h"

namespace Spanwork {

// The bodies live here so that other modules link to one definition. No move operations are
// generated, since copy operations are declared; moving an item copies it.
tendonLayoutItem::tendonLayoutItem() = default;
tendonLayoutItem::tendonLayoutItem(const tendonLayoutItem& other) = default;
tendonLayoutItem& tendonLayoutItem::operator=(const tendonLayoutItem& other) = default;
tendonLayoutItem::~tendonLayoutItem() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, tendonLayoutItem>& x)
{
    io.text("m_name", x.m_name);
    io.text("m_refLine", x.m_refLine);
    io.value("m_dOffset", x.m_dOffset);
    io.text("m_pwName", x.m_pwName);
    // Handled as text here, whereas verticalTendonItem handles a member of the same name with
    // value().
    io.text("m_nStretchBatch", x.m_nStretchBatch);
    io.value("m_juxtaposition", x.m_juxtaposition);
}

void tendonLayoutItem::toJson(json& j) const { writeFields(j, *this); }

void tendonLayoutItem::fromJson(const json& j) { readFields(j, *this); }

tendonConnector::tendonConnector() = default;
tendonConnector::tendonConnector(const tendonConnector& other) = default;
tendonConnector& tendonConnector::operator=(const tendonConnector& other) = default;
tendonConnector::~tendonConnector() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, tendonConnector>& x)
{
    io.text("m_xRefLine", x.m_xRefLine);
    io.value("m_dOffset", x.m_dOffset);
    io.text("m_constructionDirection", x.m_constructionDirection);
}

void tendonConnector::toJson(json& j) const { writeFields(j, *this); }

void tendonConnector::fromJson(const json& j) { readFields(j, *this); }

tendonItem::tendonItem() = default;
tendonItem::tendonItem(const tendonItem& other) = default;
tendonItem& tendonItem::operator=(const tendonItem& other) = default;
tendonItem::~tendonItem() = default;

// Sets the four texts only; points, placements and connectors already added stay, so it can be
// called before or after the add methods. All four parameters have the same type, so a wrong order
// compiles.
void tendonItem::SetTendon(const std::string& name, const std::string& symmetryAxis, const std::string& steelType,
                           const std::string& tensileType)
{
    m_name = name;
    m_symmetryAxis = symmetryAxis;
    m_steelType = steelType;
    m_tensileType = tensileType;
}

// Radius comes before mode here and after it in appendRefPoint, so the last two arguments are
// exchanged on the way. The steel bar builder takes mode first; a call ending in 1, 2.5 means mode
// 1 and radius 2.5 there, but here it would compile as radius 1.0 and mode 2.
void tendonItem::addRefPoint(const std::string& xRefLine, const std::string& yRefLine, double xOffset,
                             double yOffset, double radius, int mode)
{
    appendRefPoint(m_points, xRefLine, yRefLine, xOffset, yOffset, mode, radius);
}

// The pwName is not looked up in the list kept by Tendon, so the tendonPW may be added before or
// after the tendon that names it.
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

// Connectors keep the order of the calls; they are not sorted by offset, nor merged when two share
// a line.
void tendonItem::addTendonConnector(const std::string& xRefLine, double offset,
                                    const std::string& constructionDirection)
{
    tendonConnector connector;
    connector.m_xRefLine = xRefLine;
    connector.m_dOffset = offset;
    connector.m_constructionDirection = constructionDirection;
    m_tendonConnectors.push_back(connector);
}

template <class IO>
void fields(IO& io, FieldRef<IO, tendonItem>& x)
{
    io.text("m_name", x.m_name);
    io.text("m_symmetryAxis", x.m_symmetryAxis);
    io.text("m_steelType", x.m_steelType);
    io.text("m_tensileType", x.m_tensileType);
    io.list("m_points", x.m_points);
    io.list("m_layouts", x.m_layouts);
    io.list("m_tendonConnectors", x.m_tendonConnectors);
}

void tendonItem::toJson(json& j) const { writeFields(j, *this); }

void tendonItem::fromJson(const json& j) { readFields(j, *this); }

tendonPW::tendonPW() = default;
tendonPW::tendonPW(const tendonPW& other) = default;
tendonPW& tendonPW::operator=(const tendonPW& other) = default;
tendonPW::~tendonPW() = default;

// Same argument order as tendonItem::addRefPoint, with the same exchange of radius and mode.
void tendonPW::addRefPoint(const std::string& xRefLine, const std::string& yRefLine, double xOffset,
                           double yOffset, double radius, int mode)
{
    appendRefPoint(m_points, xRefLine, yRefLine, xOffset, yOffset, mode, radius);
}

template <class IO>
void fields(IO& io, FieldRef<IO, tendonPW>& x)
{
    io.text("m_pwName", x.m_pwName);
    io.text("m_symmetryAxis", x.m_symmetryAxis);
    io.list("m_points", x.m_points);
}

void tendonPW::toJson(json& j) const { writeFields(j, *this); }

void tendonPW::fromJson(const json& j) { readFields(j, *this); }

verticalTendonItem::verticalTendonItem() = default;
verticalTendonItem::verticalTendonItem(const verticalTendonItem& other) = default;
verticalTendonItem& verticalTendonItem::operator=(const verticalTendonItem& other) = default;
verticalTendonItem::~verticalTendonItem() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, verticalTendonItem>& x)
{
    io.text("m_name", x.m_name);
    io.text("m_steelType", x.m_steelType);
    io.text("m_tensileType", x.m_tensileType);
    io.value("m_nStretchBatch", x.m_nStretchBatch);
    io.value("m_nHorizontalCount", x.m_nHorizontalCount);
    // The two offsets are independent: neither is derived from the other or compared with it.
    io.value("m_dOffsetTop", x.m_dOffsetTop);
    io.value("m_dOffsetBot", x.m_dOffsetBot);
    io.value("m_dStart", x.m_dStart);
    io.value("m_dDistance", x.m_dDistance);
    io.value("m_nLengthwaysCount", x.m_nLengthwaysCount);
}

void verticalTendonItem::toJson(json& j) const { writeFields(j, *this); }

void verticalTendonItem::fromJson(const json& j) { readFields(j, *this); }

tendonMaterial::tendonMaterial() = default;
tendonMaterial::tendonMaterial(const tendonMaterial& other) = default;
tendonMaterial& tendonMaterial::operator=(const tendonMaterial& other) = default;
tendonMaterial::~tendonMaterial() = default;

template <class IO>
void fields(IO& io, FieldRef<IO, tendonMaterial>& x)
{
    // The list names no units and sets no ranges, so whoever fills a material and whoever reads it
    // have to agree on both.
    io.value("m_dHoleArea", x.m_dHoleArea);
    io.value("m_nNum", x.m_nNum);
    io.value("m_dFrictionCoff", x.m_dFrictionCoff);
    io.value("m_dLocalCoff", x.m_dLocalCoff);
    io.value("m_dTemperature", x.m_dTemperature);
    io.value("m_dS", x.m_dS);
    io.value("m_dHuisuo", x.m_dHuisuo);
    io.value("m_bPreTensile", x.m_bPreTensile);
    io.value("m_bExternal", x.m_bExternal);
    io.value("m_dZhangla", x.m_dZhangla);
    io.value("m_dExternalMax", x.m_dExternalMax);
    io.value("m_dPreTensileLen", x.m_dPreTensileLen);
    io.value("m_dChaozhanglaFactor", x.m_dChaozhanglaFactor);
    io.text("m_ID", x.m_ID);
    io.text("m_MatID", x.m_MatID);
    io.text("m_strUserNote", x.m_strUserNote);
}

void tendonMaterial::toJson(json& j) const { writeFields(j, *this); }

void tendonMaterial::fromJson(const json& j) { readFields(j, *this); }

Tendon::Tendon() = default;
Tendon::Tendon(const Tendon& other) = default;
Tendon& Tendon::operator=(const Tendon& other) = default;
Tendon::~Tendon() = default;

// Copies the item with its points, placements and connectors as they are now; anything added to
// the caller's object later is missing from the Tendon.
void Tendon::addtendon(tendonItem& item) { m_tendonList.push_back(item); }

void Tendon::addTendonPW(tendonPW& pw) { m_pwList.push_back(pw); }

void Tendon::addVerticalTendonItem(verticalTendonItem& item) { m_verticalTendonList.push_back(item); }

// Does not compare m_ID with the materials already in the list, so adding one twice gives two
// entries.
void Tendon::addTendonMaterial(tendonMaterial& material) { m_tendonMaterialList.push_back(material); }

template <class IO>
void fields(IO& io, FieldRef<IO, Tendon>& x)
{
    // Only the top-level keys are set here. The keys inside a list's elements come from the
    // element type's own fields(), so a change to those needs no edit in this function.
    io.text("m_name", x.m_name);
    io.list("m_tendonList", x.m_tendonList);
    io.list("m_pwList", x.m_pwList);
    io.list("m_verticalTendonList", x.m_verticalTendonList);
    io.list("m_tendonMaterialList", x.m_tendonMaterialList);
}

void Tendon::toJson(json& j) const { writeFields(j, *this); }

void Tendon::fromJson(const json& j) { readFields(j, *this); }

// For a vector of items nlohmann calls these once for each element. They hold no keys themselves,
// which leaves fields() as the one place to edit.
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
