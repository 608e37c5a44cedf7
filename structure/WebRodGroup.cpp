/*
 * Gives a new web rod group its ID and default texts, and maps groups and their section
 * definitions to and from JSON. The group's fields template hands sectionDefGroup to io.list, and
 * each SectionDef has a fields template of its own.
 */
#include "structure/WebRodGroup.h"

#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

// The ID is kept in full as 64 bits. Members not listed here take the defaults of the class, such
// as weightFactor 1 and nSegment 1.
WebRodGroup::WebRodGroup()
    : id(drawID()),
      leftNumberMode("梁节序号式"),
      rightNumberMode("梁节序号式"),
      checkType("钢结构"),
      GJTemplate("常规空间钢梁")
{
}

template <class IO>
void fields(IO& io, FieldRef<IO, SectionDef>& def)
{
    io.usePresence(Presence::Unchecked);
    io.text("webRodNumber", def.webRodNumber);
    io.value("NodePos", def.NodePos);
    io.text("SectionName", def.SectionName);
    io.value("beta", def.beta);
    io.text("installStage", def.installStage);
}

void to_json(json& j, const SectionDef& def) { writeFields(j, def); }

void from_json(const json& j, SectionDef& def) { readFields(j, def); }

template <class IO>
void fields(IO& io, FieldRef<IO, WebRodGroup>& group)
{
    const Presence u = Presence::Unchecked;
    // Both lists of the group are read with this one setting, so a change here affects them
    // together.
    const ListRead list{u, NonArray::Empty, ListMode::Replace};
    io.usePresence(u);
    // The only key that overrides the Unchecked presence set just above.
    io.value("id", group.id, Presence::Checked);
    io.text("name", group.name);
    io.text("number", group.number);
    io.text("leftNumberMode", group.leftNumberMode);
    io.text("leftNumber", group.leftNumber);
    io.text("rightNumberMode", group.rightNumberMode);
    io.text("rightNumber", group.rightNumber);
    io.list("sectionDefGroup", group.sectionDefGroup, list);
    io.text("checkType", group.checkType);
    io.text("GJTemplate", group.GJTemplate);
    io.value("weightFactor", group.weightFactor);
    io.list("stableFactorGroup", group.stableFactorGroup, list);
    io.value("nSegment", group.nSegment);
    io.value("RigidArmlength", group.RigidArmlength);
}

void to_json(json& j, const WebRodGroup& group) { writeFields(j, group); }

void from_json(const json& j, WebRodGroup& group) { readFields(j, group); }

} // namespace Spanwork
