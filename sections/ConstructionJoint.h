#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

// A construction joint between the main section and a later sub-section.
class SPANCORE_API ConstructionJoint {
public:
    ConstructionJoint();
    ConstructionJoint(const ConstructionJoint&) = default;
    ConstructionJoint& operator=(const ConstructionJoint&) = default;
    ~ConstructionJoint() = default;

    // strTitle and id stay.
    void setData(bool bToLeft, const std::string& subSectionName, const std::string& strPos,
                 const std::string& applySection);

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);
    // The joint alone as a JSON file; raises std::system_error naming the path
    // when the file cannot be written.
    void writeToFile(const std::string& path) const;

    std::string strTitle;
    std::string applySection;
    bool bToLeft = true;
    std::string subSectionName;
    std::string strPos;
    int64_t id;
};
