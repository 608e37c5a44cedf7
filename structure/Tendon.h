#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/refPoint.h"

namespace Spanwork {

// One placement of a tendon across the section.
class SPANCORE_API tendonLayoutItem {
public:
    tendonLayoutItem();
    tendonLayoutItem(const tendonLayoutItem& other);
    tendonLayoutItem& operator=(const tendonLayoutItem& other);
    virtual ~tendonLayoutItem();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::string m_refLine;
    double m_dOffset = 0.0;
    // Names a tendonPW; not resolved here.
    std::string m_pwName;
    // The batch text ("N", "T") that construction stages tension by; a text
    // here although verticalTendonItem holds the same key as an integer.
    std::string m_nStretchBatch;
    int32_t m_juxtaposition = 1;
};

// A tendon connector.
class SPANCORE_API tendonConnector {
public:
    tendonConnector();
    tendonConnector(const tendonConnector& other);
    tendonConnector& operator=(const tendonConnector& other);
    virtual ~tendonConnector();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_xRefLine;
    double m_dOffset = 0.0;
    std::string m_constructionDirection;
};

// One tendon: its profile points and its placements.
class SPANCORE_API tendonItem {
public:
    tendonItem();
    tendonItem(const tendonItem& other);
    tendonItem& operator=(const tendonItem& other);
    virtual ~tendonItem();

    // The lists stay as they are.
    void SetTendon(const std::string& name, const std::string& symmetryAxis, const std::string& steelType,
                   const std::string& tensileType);
    // Radius before mode, unlike the bar builder.
    void addRefPoint(const std::string& xRefLine, const std::string& yRefLine, double xOffset, double yOffset,
                     double radius, int mode);
    void addTendonLayoutItem(const std::string& name, const std::string& refLine, double offset,
                             const std::string& pwName, const std::string& stretchBatch, int juxtaposition);
    void addTendonConnector(const std::string& xRefLine, double offset, const std::string& constructionDirection);

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::string m_symmetryAxis;
    std::string m_steelType;
    std::string m_tensileType;
    std::vector<refPoint> m_points;
    std::vector<tendonLayoutItem> m_layouts;
    std::vector<tendonConnector> m_tendonConnectors;
};

// A named tendon curve.
class SPANCORE_API tendonPW {
public:
    tendonPW();
    tendonPW(const tendonPW& other);
    tendonPW& operator=(const tendonPW& other);
    virtual ~tendonPW();

    // Radius before mode, as tendonItem::addRefPoint.
    void addRefPoint(const std::string& xRefLine, const std::string& yRefLine, double xOffset, double yOffset,
                     double radius, int mode);

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_pwName;
    std::string m_symmetryAxis;
    std::vector<refPoint> m_points;
};

// A run of vertical prestressing bars.
class SPANCORE_API verticalTendonItem {
public:
    verticalTendonItem();
    verticalTendonItem(const verticalTendonItem& other);
    verticalTendonItem& operator=(const verticalTendonItem& other);
    virtual ~verticalTendonItem();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::string m_steelType;
    std::string m_tensileType;
    // A batch number here, not a text as in tendonLayoutItem.
    int32_t m_nStretchBatch = 0;
    int32_t m_nHorizontalCount = 0;
    double m_dOffsetTop = 0.0;
    double m_dOffsetBot = 0.0;
    double m_dStart = 0.0;
    double m_dDistance = 0.0;
    // A count held as a double.
    double m_nLengthwaysCount = 0.0;
};

// Material and stressing data of a tendon kind. The two switches are ints,
// written as JSON integers.
class SPANCORE_API tendonMaterial {
public:
    tendonMaterial();
    tendonMaterial(const tendonMaterial& other);
    tendonMaterial& operator=(const tendonMaterial& other);
    ~tendonMaterial();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    double m_dHoleArea = 0.0;
    int32_t m_nNum = 1;
    double m_dFrictionCoff = 0.0;
    double m_dLocalCoff = 0.0;
    double m_dTemperature = 0.0;
    double m_dS = 0.0;
    double m_dHuisuo = 0.0;
    int32_t m_bPreTensile = 0;
    int32_t m_bExternal = 0;
    double m_dZhangla = 0.0;
    double m_dExternalMax = 0.0;
    double m_dPreTensileLen = 0.0;
    double m_dChaozhanglaFactor = 0.0;
    std::string m_ID;
    std::string m_MatID;
    std::string m_strUserNote;
};

// The prestressing of one member, named like its component; construction
// stages tension it by this name and a batch text.
class SPANCORE_API Tendon {
public:
    Tendon();
    Tendon(const Tendon& other);
    Tendon& operator=(const Tendon& other);
    virtual ~Tendon();

    void addtendon(tendonItem& item);
    void addTendonPW(tendonPW& pw);
    void addVerticalTendonItem(verticalTendonItem& item);
    void addTendonMaterial(tendonMaterial& material);

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::vector<tendonItem> m_tendonList;
    std::vector<tendonPW> m_pwList;
    std::vector<verticalTendonItem> m_verticalTendonList;
    std::vector<tendonMaterial> m_tendonMaterialList;
};

SPANCORE_API void to_json(nlohmann::json& j, const tendonLayoutItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, tendonLayoutItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const tendonConnector& connector);
SPANCORE_API void from_json(const nlohmann::json& j, tendonConnector& connector);
SPANCORE_API void to_json(nlohmann::json& j, const tendonItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, tendonItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const tendonPW& pw);
SPANCORE_API void from_json(const nlohmann::json& j, tendonPW& pw);
SPANCORE_API void to_json(nlohmann::json& j, const verticalTendonItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, verticalTendonItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const tendonMaterial& material);
SPANCORE_API void from_json(const nlohmann::json& j, tendonMaterial& material);
SPANCORE_API void to_json(nlohmann::json& j, const Tendon& tendon);
SPANCORE_API void from_json(const nlohmann::json& j, Tendon& tendon);

} // namespace Spanwork
