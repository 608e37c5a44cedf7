#include "structure/WebRodGroup.h"

#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

WebRodGroup::WebRodGroup()
    : id(drawID()),
      leftNumberMode("梁节序号式"),
      rightNumberMode("梁节序号式"),
      checkType("钢结构"),
      GJTemplate("常规空间钢梁")
{
}

void to_json(json& j, const SectionDef& def)
{
    writeText(j, "webRodNumber", def.webRodNumber);
    writeValue(j, "NodePos", def.NodePos);
    writeText(j, "SectionName", def.SectionName);
    writeValue(j, "beta", def.beta);
    writeText(j, "installStage", def.installStage);
}

void from_json(const json& j, SectionDef& def)
{
    const Presence u = Presence::Unchecked;
    readText(j, "webRodNumber", def.webRodNumber, u);
    readValue(j, "NodePos", def.NodePos, u);
    readText(j, "SectionName", def.SectionName, u);
    readValue(j, "beta", def.beta, u);
    readText(j, "installStage", def.installStage, u);
}

void to_json(json& j, const WebRodGroup& group)
{
    writeValue(j, "id", group.id);
    writeText(j, "name", group.name);
    writeText(j, "number", group.number);
    writeText(j, "leftNumberMode", group.leftNumberMode);
    writeText(j, "leftNumber", group.leftNumber);
    writeText(j, "rightNumberMode", group.rightNumberMode);
    writeText(j, "rightNumber", group.rightNumber);
    writeList(j, "sectionDefGroup", group.sectionDefGroup);
    writeText(j, "checkType", group.checkType);
    writeText(j, "GJTemplate", group.GJTemplate);
    writeValue(j, "weightFactor", group.weightFactor);
    writeList(j, "stableFactorGroup", group.stableFactorGroup);
    writeValue(j, "nSegment", group.nSegment);
    writeValue(j, "RigidArmlength", group.RigidArmlength);
}

void from_json(const json& j, WebRodGroup& group)
{
    const Presence u = Presence::Unchecked;
    const ListRead list{u, NonArray::Empty, ListMode::Replace};
    readValue(j, "id", group.id);
    readText(j, "name", group.name, u);
    readText(j, "number", group.number, u);
    readText(j, "leftNumberMode", group.leftNumberMode, u);
    readText(j, "leftNumber", group.leftNumber, u);
    readText(j, "rightNumberMode", group.rightNumberMode, u);
    readText(j, "rightNumber", group.rightNumber, u);
    readList(j, "sectionDefGroup", group.sectionDefGroup, list);
    readText(j, "checkType", group.checkType, u);
    readText(j, "GJTemplate", group.GJTemplate, u);
    readValue(j, "weightFactor", group.weightFactor, u);
    readList(j, "stableFactorGroup", group.stableFactorGroup, list);
    readValue(j, "nSegment", group.nSegment, u);
    readValue(j, "RigidArmlength", group.RigidArmlength, u);
}

} // namespace Spanwork
