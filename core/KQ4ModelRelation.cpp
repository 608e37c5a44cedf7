/*
 * Maps a relation between a main and a slave model, with its deck-width items, to and from JSON.
 * Each type names its keys once in a fields template, which to_json runs through writeFields and
 * from_json through readFields. A key added or renamed there therefore changes both directions
 * together.
 */
#include "core/KQ4ModelRelation.h"

#include "core/Fields.h"

namespace Spanwork {

template <class IO>
void fields(IO& io, FieldRef<IO, KQ4BridgeItem>& item)
{
    io.text("strType", item.strType, Presence::Unchecked);
    io.value("dWidth", item.dWidth);
    io.value("nLayout", item.nLayout);
}

void to_json(json& j, const KQ4BridgeItem& item) { writeFields(j, item); }

void from_json(const json& j, KQ4BridgeItem& item) { readFields(j, item); }

template <class IO>
void fields(IO& io, FieldRef<IO, KQ4ModelRelation>& r)
{
    // Sets the presence mode for the calls that name none, which are the six texts below. The
    // numbers and lists state their own mode, so moving this line or dropping a Checked changes
    // how a field is treated.
    io.usePresence(Presence::Unchecked);
    io.text("mainModel", r.mainModel);
    io.text("slaveModel", r.slaveModel);
    io.text("slaveGJ", r.slaveGJ);
    io.text("stageName", r.stageName);
    io.text("mainQiche", r.mainQiche);
    io.text("mainRenqun", r.mainRenqun);
    io.value("qicheAlfa", r.qicheAlfa, Presence::Checked);
    io.value("renqunAlfa", r.renqunAlfa, Presence::Checked);
    io.value("loadAlfa", r.loadAlfa, Presence::Checked);
    io.value("dL", r.dL, Presence::Checked);
    io.value("dR", r.dR, Presence::Checked);
    io.textList("supportNames", r.supportNames, {Presence::Unchecked, NonArray::Refuse, ListMode::Append});
    io.list("fuBanPos", r.fuBanPos, {Presence::Checked, NonArray::Refuse});
    // The key keeps the member's spelling. It is part of the JSON format, so another spelling here
    // would no longer match data already written.
    io.listWith("bidgeWidths", r.bidgeWidths, {Presence::Checked, NonArray::Refuse, ListMode::Append},
                readElementFields, writeElementFields);
}

void to_json(json& j, const KQ4ModelRelation& r) { writeFields(j, r); }

void from_json(const json& j, KQ4ModelRelation& r) { readFields(j, r); }

} // namespace Spanwork
