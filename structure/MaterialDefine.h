#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// The identity of a material: its name (by which other records refer to it),
// its kind, and the owning definition's ID once it is in a material list.
class SPANCORE_API MatInfo {
public:
    std::string m_strName;
    std::string m_MatType;
    int32_t id_ = 0;
};

// A named material with its grade and its shrinkage and creep factors.
class SPANCORE_API MaterialDefine {
public:
    MaterialDefine();
    MaterialDefine(const std::string& name, const std::string& materialType, const std::string& codeName);

    void setRemark(const std::string& text);
    void setFlyash(double value);
    void setShrinkFactor(double value);
    void setCreepFactor(double value);

    MatInfo m_MatInfo;
    std::string m_strCodeName;
    std::string m_strRemarks;
    double fly_ash_dosage = 0.0;
    double shrinkage_factor_ = 1.0;
    double creep_factor_ = 1.0;
    int64_t id = 0;
};

// The material list of a model, one definition per name.
class SPANCORE_API TranMaterialDefine {
public:
    // Appends the definition unless one of the same name (byte for byte) is
    // already listed; the stored copy's id_ becomes its id.
    void addMaterialDefine(MaterialDefine definition);

    std::vector<MaterialDefine> m_vecMaterialDefine;
};

SPANCORE_API void to_json(nlohmann::json& j, const MatInfo& m);
SPANCORE_API void from_json(const nlohmann::json& j, MatInfo& m);
SPANCORE_API void to_json(nlohmann::json& j, const MaterialDefine& m);
SPANCORE_API void from_json(const nlohmann::json& j, MaterialDefine& m);
SPANCORE_API void to_json(nlohmann::json& j, const TranMaterialDefine& t);
SPANCORE_API void from_json(const nlohmann::json& j, TranMaterialDefine& t);

} // namespace Spanwork
