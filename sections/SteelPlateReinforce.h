/*
 * Holds three plain records for strengthening a section: steel plates, fibre sheets and bending
 * plates. Dimensions and positions are kept as texts, so turning them into numbers is left to the
 * code that uses a record. A record is filled in one call by addData or from JSON by fromJson, and
 * toJson hands it on. The members are public, so a text can also be changed without passing
 * through either.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A bonded steel plate strengthening the section. strType is written under
// the key "strFlag".
class SPANCORE_API SteelPlateReinforce {
public:
    // mat stays.
    void addData(const std::string& strType, const std::string& thickness, const std::string& width,
                 const std::string& angle, const std::string& count, const std::string& dist,
                 const std::string& beginPos, const std::string& endPos);

    void toJson(nlohmann::json& obj) const;
    // Takes a non-const reference, so a const object or a temporary has to be copied into a
    // variable before the call.
    void fromJson(nlohmann::json& obj);

    // Renaming this member must leave its key alone, or JSON written earlier would no longer
    // match.
    std::string strType;
    std::string thickness;
    std::string width;
    std::string angle;
    std::string count;
    std::string dist;
    std::string beginPos;
    std::string endPos;
    // addData has no parameter for it, so a refilled record carries on with its previous mat.
    std::string mat;
};

// A bonded fibre sheet strengthening the section.
class SPANCORE_API FiberboardReinforce {
public:
    // mat stays.
    void addData(const std::string& strFlag, const std::string& thickness, const std::string& width,
                 const std::string& angle, const std::string& layer, const std::string& topLayeringWidth,
                 const std::string& botLayeringWidth, const std::string& topToEdgeDist, const std::string& count,
                 const std::string& dist, const std::string& beginPos, const std::string& endPos);

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    std::string strFlag;
    std::string thickness;
    std::string width;
    std::string angle;
    std::string layer;
    std::string topLayeringWidth;
    std::string botLayeringWidth;
    std::string topToEdgeDist;
    std::string count;
    std::string dist;
    std::string beginPos;
    std::string endPos;
    std::string mat;
};

// A bonded plate carrying bending; id is the owning section's ID.
class SPANCORE_API PasteBendingSection {
public:
    // id stays.
    void addData(const std::string& strFlag, const std::string& thickness, const std::string& width,
                 const std::string& verticalPos, const std::string& beginPos, const std::string& endPos);

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    std::string strFlag;
    std::string thickness;
    std::string width;
    std::string verticalPos;
    std::string beginPos;
    std::string endPos;
    // Stays 0 until assigned directly, as addData cannot set it.
    int64_t id = 0;
};
