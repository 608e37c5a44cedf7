/*
 * Creates material definitions, collects them in a list without repeated names, and converts both
 * to and from JSON. A definition draws its ID when constructed; addMaterialDefine then copies the
 * low part of that ID into the nested m_MatInfo. The JSON form nests in the same way: list,
 * definition, information.
 */
#include "structure/MaterialDefine.h"

#include <algorithm>
#include <utility>

#include "core/Fields.h"
#include "core/IDManager.h"
#include "core/Text.h"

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

// The first definition of a name wins. A later one is dropped without a report, so a caller who
// wants to replace an entry must change the list itself.
void TranMaterialDefine::addMaterialDefine(MaterialDefine definition)
{
    const SameText same(definition.m_MatInfo.m_strName);
    const bool listed = std::any_of(m_vecMaterialDefine.begin(), m_vecMaterialDefine.end(),
                                    [&same](const MaterialDefine& m) { return same(m.m_MatInfo.m_strName); });
    if (listed)
        return;
    // Overwrites any id_ the caller had set, so that it follows the definition's own ID. It must
    // be done before the move below, which leaves definition unfit for further use.
    definition.m_MatInfo.id_ = lowID(definition.id);
    m_vecMaterialDefine.push_back(std::move(definition));
}

template <class IO>
void fields(IO& io, FieldRef<IO, MatInfo>& m)
{
    io.text("m_strName", m.m_strName, Presence::Unchecked);
    io.text("m_MatType", m.m_MatType, Presence::Unchecked);
    // Stored as well as the definition's id, although addMaterialDefine derives the one from the
    // other.
    io.value("id_", m.id_);
}

void to_json(json& j, const MatInfo& m) { writeFields(j, m); }

void from_json(const json& j, MatInfo& m) { readFields(j, m); }

template <class IO>
void fields(IO& io, FieldRef<IO, MaterialDefine>& m)
{
    io.value("m_MatInfo", m.m_MatInfo);
    io.text("m_strCodeName", m.m_strCodeName, Presence::Unchecked);
    io.text("m_strRemarks", m.m_strRemarks, Presence::Unchecked);
    io.value("fly_ash_dosage", m.fly_ash_dosage);
    io.value("shrinkage_factor_", m.shrinkage_factor_);
    io.value("creep_factor_", m.creep_factor_);
    io.value("id", m.id);
}

void to_json(json& j, const MaterialDefine& m) { writeFields(j, m); }

void from_json(const json& j, MaterialDefine& m) { readFields(j, m); }

template <class IO>
void fields(IO& io, FieldRef<IO, TranMaterialDefine>& t)
{
    io.list("m_vecMaterialDefine", t.m_vecMaterialDefine);
}

void to_json(json& j, const TranMaterialDefine& t) { writeFields(j, t); }

void from_json(const json& j, TranMaterialDefine& t) { readFields(j, t); }

} // namespace Spanwork
