#pragma once

// The small records a construction stage lists as its actions; the operation
// stage lists gradient temperatures and anti-overturning items too.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// A component part that a stage installs or removes.
class SPANCORE_API ComponentInstallUninstall {
public:
    std::string option;
    std::string component;
    std::string componentPart;
};

// A tendon action of a stage (tensioning, grouting, ...).
class SPANCORE_API TendonInstallUninstall {
public:
    std::string option;
    std::string tendonName;
    std::string tendonGroup;
};

// A gradient-temperature load on a component.
class SPANCORE_API GradientTemperature {
public:
    std::string name;
    std::string component;
    std::string temMode;
};

// The form-traveller steps of a stage.
class SPANCORE_API HangBasket {
public:
    std::string install;
    std::string pouring;
    std::string anchor;
    std::string forward;
    std::string uninstall;
};

// A cable-force adjustment.
class SPANCORE_API AdjustChain {
public:
    AdjustChain() = default;
    AdjustChain(const std::string& cableGroup, const std::string& cableNum, double force,
                const std::string& adjustType);

    std::string m_cableGroup;
    std::string m_cableNum;
    double m_force = 0.0;
    std::string m_adjustType;
};

// An item of the anti-overturning check.
class SPANCORE_API PreventOverturn {
public:
    PreventOverturn() = default;
    // points is cut at each ",;" (a lone comma or semicolon does not cut).
    PreventOverturn(const std::string& name, const std::string& num, const std::string& points);

    std::string name;
    std::string num;
    std::vector<std::string> point;
};

SPANCORE_API void to_json(nlohmann::json& j, const ComponentInstallUninstall& r);
SPANCORE_API void from_json(const nlohmann::json& j, ComponentInstallUninstall& r);
SPANCORE_API void to_json(nlohmann::json& j, const TendonInstallUninstall& r);
SPANCORE_API void from_json(const nlohmann::json& j, TendonInstallUninstall& r);
SPANCORE_API void to_json(nlohmann::json& j, const GradientTemperature& r);
SPANCORE_API void from_json(const nlohmann::json& j, GradientTemperature& r);
SPANCORE_API void to_json(nlohmann::json& j, const HangBasket& r);
SPANCORE_API void from_json(const nlohmann::json& j, HangBasket& r);
SPANCORE_API void to_json(nlohmann::json& j, const AdjustChain& r);
SPANCORE_API void from_json(const nlohmann::json& j, AdjustChain& r);
SPANCORE_API void to_json(nlohmann::json& j, const PreventOverturn& r);
SPANCORE_API void from_json(const nlohmann::json& j, PreventOverturn& r);

} // namespace Spanwork
