#include "core/KQ4ModelRelation.h"

#include "core/Json.h"

namespace Spanwork {

void to_json(json& j, const KQ4BridgeItem& item)
{
    writeText(j, "strType", item.strType);
    writeValue(j, "dWidth", item.dWidth);
    writeValue(j, "nLayout", item.nLayout);
}

void from_json(const json& j, KQ4BridgeItem& item)
{
    readText(j, "strType", item.strType, Presence::Unchecked);
    readValue(j, "dWidth", item.dWidth);
    readValue(j, "nLayout", item.nLayout);
}

void to_json(json& j, const KQ4ModelRelation& r)
{
    writeText(j, "mainModel", r.mainModel);
    writeText(j, "slaveModel", r.slaveModel);
    writeText(j, "slaveGJ", r.slaveGJ);
    writeText(j, "stageName", r.stageName);
    writeText(j, "mainQiche", r.mainQiche);
    writeText(j, "mainRenqun", r.mainRenqun);
    writeValue(j, "qicheAlfa", r.qicheAlfa);
    writeValue(j, "renqunAlfa", r.renqunAlfa);
    writeValue(j, "loadAlfa", r.loadAlfa);
    writeValue(j, "dL", r.dL);
    writeValue(j, "dR", r.dR);
    writeTextList(j, "supportNames", r.supportNames);
    writeList(j, "fuBanPos", r.fuBanPos);
    writeList(j, "bidgeWidths", r.bidgeWidths);
}

void from_json(const json& j, KQ4ModelRelation& r)
{
    readText(j, "mainModel", r.mainModel, Presence::Unchecked);
    readText(j, "slaveModel", r.slaveModel, Presence::Unchecked);
    readText(j, "slaveGJ", r.slaveGJ, Presence::Unchecked);
    readText(j, "stageName", r.stageName, Presence::Unchecked);
    readText(j, "mainQiche", r.mainQiche, Presence::Unchecked);
    readText(j, "mainRenqun", r.mainRenqun, Presence::Unchecked);
    readValue(j, "qicheAlfa", r.qicheAlfa);
    readValue(j, "renqunAlfa", r.renqunAlfa);
    readValue(j, "loadAlfa", r.loadAlfa);
    readValue(j, "dL", r.dL);
    readValue(j, "dR", r.dR);
    readTextList(j, "supportNames", r.supportNames, {Presence::Unchecked, NonArray::Empty, ListMode::Append});
    readList(j, "fuBanPos", r.fuBanPos);
    readList(j, "bidgeWidths", r.bidgeWidths, {Presence::Checked, NonArray::Empty, ListMode::Append});
}

} // namespace Spanwork
