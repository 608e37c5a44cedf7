/*
 * Holds the ordinary reinforcement of a member as plain records with public data. A steelBarItem
 * carries what the bar items have in common; the lengthways, side and inclined items derive from
 * it and add their spacing, while stirrups stand apart. A SteelBar owns one list by value for each
 * of the four item types, so copying it copies its items too. Fill the items first and add them
 * afterwards, because the add methods copy. The header needs only nlohmann's forward declarations;
 * code that creates a json object has to include the full library.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/refPoint.h"

namespace Spanwork {

// One placement of a bar across the section.
class SPANCORE_API steelBarLayoutItem {
public:
    steelBarLayoutItem();
    steelBarLayoutItem(const steelBarLayoutItem& other);
    steelBarLayoutItem& operator=(const steelBarLayoutItem& other);
    // Virtual for deletion through a base pointer; toJson and fromJson are not virtual.
    virtual ~steelBarLayoutItem();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::string m_refLine;
    double m_dOffset = 0.0;
};

// A sectional placement of a bar.
class SPANCORE_API steelBarSecLayoutItem {
public:
    steelBarSecLayoutItem();
    steelBarSecLayoutItem(const steelBarSecLayoutItem& other);
    steelBarSecLayoutItem& operator=(const steelBarSecLayoutItem& other);
    virtual ~steelBarSecLayoutItem();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::string m_refLine;
    double m_dOffset = 0.0;
    double m_totalLen = 0.0;
    // Start offsets in the order the caller gave; the list may be empty, and its length is tied to
    // no other field.
    std::vector<double> m_offsetStartVec;
};

// The common part of the bar items: steel, diameter, profile and placements.
class SPANCORE_API steelBarItem {
public:
    steelBarItem();
    steelBarItem(const steelBarItem& other);
    steelBarItem& operator=(const steelBarItem& other);
    virtual ~steelBarItem();

    // Mode before radius, unlike the tendon builders.
    void addRefPoint(const std::string& xRefLine, const std::string& yRefLine, double xOffset, double yOffset,
                     int mode, double radius);
    // Appends without looking for an equal placement, so two identical calls give two entries.
    void addLayoutItem(const std::string& name, const std::string& refLine, double offset);
    void addSecLayoutItem(const std::string& name, const std::string& refLine, double offset, double totalLen,
                          const std::vector<double>& offsetStarts);

    // Not virtual, and hidden by the functions of the same name in the derived items. Called
    // through a steelBarItem reference, it handles only the common keys, so convert an item
    // through its own type.
    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::string m_steelType;
    bool m_bFrame = false;
    // Starts at 2, not 0. Because SetBase passes it over, a derived item that needs another value
    // must have it set directly.
    int32_t m_nUtilityType = 2;
    double m_dDiameter = 0.0;
    // Starts at 1, not 0, and SetBase does overwrite it with the base's value.
    int32_t m_juxtaposition = 1;
    std::vector<refPoint> m_points;
    std::vector<steelBarLayoutItem> m_layouts;
    std::vector<steelBarSecLayoutItem> m_seclayouts;
};

// A longitudinal bar item.
class SPANCORE_API lengthwaysSteelBarItem : public steelBarItem {
public:
    lengthwaysSteelBarItem();
    lengthwaysSteelBarItem(const lengthwaysSteelBarItem& other);
    lengthwaysSteelBarItem& operator=(const lengthwaysSteelBarItem& other);
    ~lengthwaysSteelBarItem() override;

    // Takes name, steel, frame flag, diameter, juxtaposition, points and
    // layouts; the utility type, sectional placements and own members stay.
    void SetBase(steelBarItem& base);

    // Hides steelBarItem::toJson and writes the common keys as well as the three below.
    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    // An int32_t despite the b in its name, unlike m_bFrame, which is a bool.
    int32_t m_bCircleJM = 0;
    double m_fSpace = 0.0;
    int32_t m_nLayout = 0;
};

// A side longitudinal bar item.
class SPANCORE_API lengthwaysSteelSideWayBarItem : public steelBarItem {
public:
    lengthwaysSteelSideWayBarItem();
    lengthwaysSteelSideWayBarItem(const lengthwaysSteelSideWayBarItem& other);
    lengthwaysSteelSideWayBarItem& operator=(const lengthwaysSteelSideWayBarItem& other);
    ~lengthwaysSteelSideWayBarItem() override;

    // As lengthwaysSteelBarItem::SetBase.
    void SetBase(steelBarItem& base);
    void addSpace(double space);

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    // Takes the place of the single m_fSpace of the lengthways item; empty until addSpace is
    // called or JSON is read.
    std::vector<double> m_SpaceVec;
};

// An inclined bar item.
class SPANCORE_API slopeSteelBarItem : public steelBarItem {
public:
    slopeSteelBarItem();
    slopeSteelBarItem(const slopeSteelBarItem& other);
    slopeSteelBarItem& operator=(const slopeSteelBarItem& other);
    ~slopeSteelBarItem() override;

    // As lengthwaysSteelBarItem::SetBase.
    void SetBase(steelBarItem& base);
    void addSpace(double space);

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::vector<double> m_SpaceVec;
};

// A run of stirrups along a member. Its keys are capitalised, unlike the bar
// items' ones.
class SPANCORE_API stirrupSteelItem {
public:
    stirrupSteelItem();
    stirrupSteelItem(const stirrupSteelItem& other);
    stirrupSteelItem& operator=(const stirrupSteelItem& other);
    // Not virtual, unlike the bar items' destructor: a type derived from this one must not be
    // deleted through a stirrupSteelItem pointer.
    ~stirrupSteelItem();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_Name;
    std::string m_SteelType;
    std::string m_StirrupType;
    std::string m_subSec;
    int32_t m_HorizontalCount = 0;
    double m_dDiameter = 0.0;
    // A second count and diameter, stored separately; neither is derived from m_HorizontalCount or
    // m_dDiameter.
    int32_t m_HorizontalCountH = 0;
    double m_dDiameterH = 0.0;
    double m_dStart = 0.0;
    double m_dDistance = 0.0;
    // A count held as a double: a diaphragm's count keeps its fraction.
    double m_nLengthwaysCount = 0.0;
};

// The ordinary reinforcement of one member, tied to its component by name.
class SPANCORE_API SteelBar {
public:
    SteelBar();
    SteelBar(const SteelBar& other);
    SteelBar& operator=(const SteelBar& other);
    ~SteelBar();

    // The parameter is a non-const reference, so a temporary cannot be passed. The caller keeps
    // its object and may change it and add it again.
    void addLengthwaysSteelBarItem(lengthwaysSteelBarItem& item);
    void addLengthwaysSteelSideWayBarItem(lengthwaysSteelSideWayBarItem& item);
    void addSlopeSteelBarItem(slopeSteelBarItem& item);
    void addStirrupSteelItem(stirrupSteelItem& item);

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::vector<lengthwaysSteelBarItem> m_lengthwaysSteelBarList;
    std::vector<lengthwaysSteelSideWayBarItem> m_lengthwaysSteelSideWayBarList;
    std::vector<slopeSteelBarItem> m_slopeSteelBarList;
    std::vector<stirrupSteelItem> m_stirrupSteelList;
};

// nlohmann's get<T>() default-constructs the object and then calls from_json, so the default
// constructors of these classes have to stay public.
SPANCORE_API void to_json(nlohmann::json& j, const steelBarLayoutItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, steelBarLayoutItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const steelBarSecLayoutItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, steelBarSecLayoutItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const steelBarItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, steelBarItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const lengthwaysSteelBarItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, lengthwaysSteelBarItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const lengthwaysSteelSideWayBarItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, lengthwaysSteelSideWayBarItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const slopeSteelBarItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, slopeSteelBarItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const stirrupSteelItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, stirrupSteelItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const SteelBar& bar);
SPANCORE_API void from_json(const nlohmann::json& j, SteelBar& bar);

} // namespace Spanwork
