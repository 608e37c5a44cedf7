/*
 * Builds cable groups with their default texts and maps stay cables and cable groups to and from
 * JSON. Each record has one field list, a template that serves both writeFields and readFields, so
 * a key is spelled once for both directions. A new group draws its ID on construction, before
 * anything is read into it.
 */
#include "structure/CableGroup.h"

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

CableGroup::CableGroup()
    : id(drawID()), leftNumberMode("梁节序号式"), rightNumberMode("梁节序号式"), materialName("拉索材料")
{
}

void CableGroup::CreateSlopCable() {}

template <class IO>
void fields(IO& io, FieldRef<IO, SlopeCable>& cable)
{
    io.usePresence(Presence::Unchecked);
    io.text("name", cable.name);
    io.value("nodeLeft", cable.nodeLeft);
    io.value("nodeRight", cable.nodeRight);
    io.value("dArea", cable.dArea);
}

void to_json(json& j, const SlopeCable& cable) { writeFields(j, cable); }

void from_json(const json& j, SlopeCable& cable) { readFields(j, cable); }

template <class IO>
void fields(IO& io, FieldRef<IO, CableGroup>& group)
{
    const Presence u = Presence::Unchecked;
    io.usePresence(u);
    io.value("id", group.id, Presence::Checked);
    io.text("name", group.name);
    io.text("slopeNumberName", group.slopeNumberName);
    io.value("cableNumber", group.cableNumber);
    io.value("isSubGroup", group.isSubGroup);
    // The flag has to be listed before this test: on reading it has just been filled, and it
    // decides whether mainGroupName is touched. When it is false, the object read into keeps the
    // name it held.
    if (group.isSubGroup)
        io.text("mainGroupName", group.mainGroupName);
    io.text("leftNumberMode", group.leftNumberMode);
    io.text("leftNumber", group.leftNumber);
    io.text("rightNumberMode", group.rightNumberMode);
    io.text("rightNumber", group.rightNumber);
    io.text("leftAnchorPos", group.leftAnchorPos);
    io.text("rightAnchorPos", group.rightAnchorPos);
    io.value("isDrawLeft", group.isDrawLeft);
    io.text("materialName", group.materialName);
    io.value("area", group.area);
    io.list("areaMap", group.areaMap, ListRead{u, NonArray::Empty, ListMode::Replace});
}

void to_json(json& j, const CableGroup& group) { writeFields(j, group); }

void from_json(const json& j, CableGroup& group) { readFields(j, group); }

} // namespace Spanwork
