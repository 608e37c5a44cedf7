#include "structure/MaterialDefine.h"

#include <algorithm>
#include <utility>

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

MaterialDefine::MaterialDefine() : id(drawID()) {}

MaterialDefine::MaterialDefine(const std::string& name, const std::string& materialType, const std::string& codeName)
    : m_strCodeName(codeName), id(drawID())
{
    m_MatInfo.m_strName = name;
    m_MatInfo.m_MatType = materialType;
}

void MaterialDefine::setRemark(const std::string& text) { m_strRemarks = text; }

void MaterialDefine::setFlyash(double value) { fly_ash_dosage = value; }

void MaterialDefine::setShrinkFactor(double value) { shrinkage_factor_ = value; }

void MaterialDefine::setCreepFactor(double value) { creep_factor_ = value; }

void TranMaterialDefine::addMaterialDefine(MaterialDefine definition)
{
    const bool listed = std::any_of(m_vecMaterialDefine.begin(), m_vecMaterialDefine.end(),
                                    [&definition](const MaterialDefine& m) {
                                        return m.m_MatInfo.m_strName == definition.m_MatInfo.m_strName;
                                    });
    if (listed)
        return;
    definition.m_MatInfo.id_ = lowID(definition.id);
    m_vecMaterialDefine.push_back(std::move(definition));
}

void to_json(json& j, const MatInfo& m)
{
    writeText(j, "m_strName", m.m_strName);
    writeText(j, "m_MatType", m.m_MatType);
    writeValue(j, "id_", m.id_);
}

void from_json(const json& j, MatInfo& m)
{
    readText(j, "m_strName", m.m_strName, Presence::Unchecked);
    readText(j, "m_MatType", m.m_MatType, Presence::Unchecked);
    readValue(j, "id_", m.id_);
}

void to_json(json& j, const MaterialDefine& m)
{
    writeValue(j, "m_MatInfo", m.m_MatInfo);
    writeText(j, "m_strCodeName", m.m_strCodeName);
    writeText(j, "m_strRemarks", m.m_strRemarks);
    writeValue(j, "fly_ash_dosage", m.fly_ash_dosage);
    writeValue(j, "shrinkage_factor_", m.shrinkage_factor_);
    writeValue(j, "creep_factor_", m.creep_factor_);
    writeValue(j, "id", m.id);
}

void from_json(const json& j, MaterialDefine& m)
{
    readValue(j, "m_MatInfo", m.m_MatInfo);
    readText(j, "m_strCodeName", m.m_strCodeName, Presence::Unchecked);
    readText(j, "m_strRemarks", m.m_strRemarks, Presence::Unchecked);
    readValue(j, "fly_ash_dosage", m.fly_ash_dosage);
    readValue(j, "shrinkage_factor_", m.shrinkage_factor_);
    readValue(j, "creep_factor_", m.creep_factor_);
    readValue(j, "id", m.id);
}

void to_json(json& j, const TranMaterialDefine& t) { writeList(j, "m_vecMaterialDefine", t.m_vecMaterialDefine); }

void from_json(const json& j, TranMaterialDefine& t) { readList(j, "m_vecMaterialDefine", t.m_vecMaterialDefine); }

} // namespace Spanwork
