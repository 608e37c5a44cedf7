#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/Node.h"

namespace Spanwork {

// The information record of a component.
class SPANCORE_API GJInfor {
public:
    GJInfor();

    std::string name;
    std::string checkType;
    std::string GJTemplate;
    double weightFactor = 1.0;
    double loadAge = 28.0;
    double calLength = 0.0;
    double calLength2 = 0.0;
    double beta = 0.0;
    std::string referAxis;
    bool bvertGj = false;
    bool bVertSection = false;
    bool bMirrorSection = false;
    bool bShowJJL = false;
};

// Where a component lies on its control line. The position texts are held
// as given ("0", "L", a number, or a factor and "L" joined by "*").
class SPANCORE_API LocationInfo {
public:
    std::string controlLine;
    std::string startPosition = "0";
    std::string endPosition = "L";
};

// A deck-crack check range. The end's name is part of the file format.
class SPANCORE_API DeckCrack {
public:
    double startPosition = 0.0;
    double endPostion = 0.0;
};

class SPANCORE_API ShearFactor {
public:
    double pos = 0.0;
    double factor = 0.0;
};

// A stability entry of a composite component; its node draws an ID.
class SPANCORE_API StableFactorComposit {
public:
    Node checkNode;
    double sideUnstableFactor = 0.0;
    double MyBuck = 0.0;
};

// A stability entry of a steel component.
class SPANCORE_API StableFactorSteel {
public:
    std::string strName;
    double calLength = 0.0;
    double YRotFactor = 0.0;
    double MyFactor = 0.0;
    double MyBuck = 0.0;
    double ZRotFactor = 0.0;
    double MzFactor = 0.0;
    double MzBuck = 0.0;
};

// A member segment between two nodes; each node draws an ID.
class SPANCORE_API Segment {
public:
    std::string name;
    std::string direct;
    Node startNode;
    Node endNode;
    std::string GJName;
};

SPANCORE_API void to_json(nlohmann::json& j, const GJInfor& info);
SPANCORE_API void from_json(const nlohmann::json& j, GJInfor& info);
SPANCORE_API void to_json(nlohmann::json& j, const LocationInfo& info);
SPANCORE_API void from_json(const nlohmann::json& j, LocationInfo& info);
SPANCORE_API void to_json(nlohmann::json& j, const DeckCrack& crack);
SPANCORE_API void from_json(const nlohmann::json& j, DeckCrack& crack);
SPANCORE_API void to_json(nlohmann::json& j, const ShearFactor& factor);
SPANCORE_API void from_json(const nlohmann::json& j, ShearFactor& factor);
SPANCORE_API void to_json(nlohmann::json& j, const StableFactorComposit& factor);
SPANCORE_API void from_json(const nlohmann::json& j, StableFactorComposit& factor);
SPANCORE_API void to_json(nlohmann::json& j, const StableFactorSteel& factor);
SPANCORE_API void from_json(const nlohmann::json& j, StableFactorSteel& factor);
SPANCORE_API void to_json(nlohmann::json& j, const Segment& segment);
SPANCORE_API void from_json(const nlohmann::json& j, Segment& segment);

} // namespace Spanwork
