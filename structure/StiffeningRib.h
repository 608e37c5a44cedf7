/*
 * Describes the steel details of a member as value types. A StiffeningRib holds two independent
 * lists: rib runs, each with its own ribs and spacing, and shear connector runs. Fill a run
 * completely and then add it, since the lists keep copies. The classes have no common base, so the
 * start, distance and count found in both kinds of run are repeated in each.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// One rib of a run.
class SPANCORE_API ribItem {
public:
    ribItem();
    ribItem(const ribItem& other);
    ribItem& operator=(const ribItem& other);
    // Allows deletion through a ribItem pointer; a vector of ribItem would still slice a derived
    // type.
    virtual ~ribItem();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_masterName;
    std::string m_typeName;
    std::string m_layoutSide;
};

// A run of stiffening ribs along a member.
class SPANCORE_API stiffeningRibItem {
public:
    stiffeningRibItem();
    stiffeningRibItem(const stiffeningRibItem& other);
    stiffeningRibItem& operator=(const stiffeningRibItem& other);
    virtual ~stiffeningRibItem();

    void addRibItem(const std::string& masterName, const std::string& typeName, const std::string& layoutSide);

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    // Holds the run's ribs in the order they were added, despite the singular name; empty in a new
    // run.
    std::vector<ribItem> m_ribItem;
    double m_dStart = 0.0;
    double m_dDistance = 0.0;
    // A count held as a double.
    double m_nLengthwaysCount = 0.0;
};

// A run of shear connectors (studs or perforated plates) along a member.
class SPANCORE_API shearConnectionItem {
public:
    shearConnectionItem();
    shearConnectionItem(const shearConnectionItem& other);
    shearConnectionItem& operator=(const shearConnectionItem& other);
    virtual ~shearConnectionItem();

    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_type;
    std::string m_subSec;
    // Starts at 1, unlike the other numbers of this class, which start at 0.
    int32_t m_nHorizontalCount = 1;
    double m_dDiameter = 0.0;
    double m_dTensileStrength = 0.0;
    double m_dStudEs = 0.0;
    double m_dCircularHoleDiameter = 0.0;
    double m_kkb_thickness = 0.0;
    std::string m_kkb_cl_name;
    std::string m_gccj_cl_name;
    double m_dStart = 0.0;
    double m_dDistance = 0.0;
    // A count held as a double.
    double m_nLengthwaysCount = 0.0;
};

// The steel details of one member: rib runs and shear connector runs.
class SPANCORE_API StiffeningRib {
public:
    StiffeningRib();
    StiffeningRib(const StiffeningRib& other);
    StiffeningRib& operator=(const StiffeningRib& other);
    virtual ~StiffeningRib();

    // Cannot take a temporary, because the parameter is a non-const reference.
    void addShearConnectionItem(shearConnectionItem& item);
    // Appends one run.
    void addStiffeningRibList(stiffeningRibItem& item);

    // Not virtual, so a derived class called through this type would write only the keys of
    // StiffeningRib.
    void toJson(nlohmann::json& j) const;
    void fromJson(const nlohmann::json& j);

    std::string m_name;
    std::vector<shearConnectionItem> m_shearConnectionList;
    std::vector<stiffeningRibItem> m_stiffeningRibList;
};

// nlohmann calls these for j = item and j.get<T>(); the latter needs T's default constructor.
SPANCORE_API void to_json(nlohmann::json& j, const ribItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, ribItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const stiffeningRibItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, stiffeningRibItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const shearConnectionItem& item);
SPANCORE_API void from_json(const nlohmann::json& j, shearConnectionItem& item);
SPANCORE_API void to_json(nlohmann::json& j, const StiffeningRib& rib);
SPANCORE_API void from_json(const nlohmann::json& j, StiffeningRib& rib);

} // namespace Spanwork
