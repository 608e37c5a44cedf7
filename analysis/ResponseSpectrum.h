#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// The design-code parameters behind one spectrum rule. The numbers stay
// texts: the analysis program reads them as the user typed them.
class SPANCORE_API RulePtr {
public:
    RulePtr();

    std::string category;
    std::string period;
    std::string g;
    std::string coefficient;
    std::string type;
    std::string level;
};

// The response-spectrum definition of an earthquake case: a horizontal and a
// vertical rule, each with its parameters, and the combination settings.
class SPANCORE_API ResponseSpectrum {
public:
    std::string hRule;
    std::string vRule;
    RulePtr hRulePtr;
    RulePtr vRulePtr;
    std::string hFunction;
    std::string vFunction;
    std::string calcDirection;
    std::string combinationMethod;
    std::string directionCombination;
    std::string effectRule;
    std::string vAngle;
    std::string oFfsetForce;
};

SPANCORE_API void to_json(nlohmann::json& j, const RulePtr& rule);
SPANCORE_API void from_json(const nlohmann::json& j, RulePtr& rule);
SPANCORE_API void to_json(nlohmann::json& j, const ResponseSpectrum& spectrum);
SPANCORE_API void from_json(const nlohmann::json& j, ResponseSpectrum& spectrum);

} // namespace Spanwork
