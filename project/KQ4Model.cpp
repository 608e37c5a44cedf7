/*
 * Builds up one bridge model in memory and maps it to and from JSON. The builders copy their
 * argument into a member, and getSection hands out a pointer into the stored sections for editing
 * in place. Both JSON directions go through the single template fields, so the key names and the
 * member each belongs to are written down once.
 */
#include "project/KQ4Model.h"

#include "core/Fields.h"
#include "core/Text.h"

namespace Spanwork {

KQ4Model::KQ4Model(const std::string& modelName) : name(modelName) {}

void KQ4Model::addSection(const Kq4Section& section) { sectionList.push_back(section); }
void KQ4Model::setBridgeModel(const BridgeModel& model) { bridgeModel = model; }
void KQ4Model::addConstruction(const ConstructionJsonInterface& stage) { constructionList.push_back(stage); }
void KQ4Model::setOperation(const OperationJsonInterface& stage) { operation = stage; }
void KQ4Model::addEarthquake(const EarthquakeJsonInterface& analysis) { earthquakeList.push_back(analysis); }
void KQ4Model::addKnockAnalysis(const KnockAnalysisJsonInterface& analysis) { knockList = analysis; }
void KQ4Model::setGeneralInfo(const KQ4ModelGeneral& general) { generalInfo = general; }
void KQ4Model::setGeologyInfo(const TranGeology& geology) { geologyInfo = geology; }
void KQ4Model::setDrillHoleInfo(const TranDrillHole& holes) { drillHoleInfo = holes; }
// Returns nothing, so a caller learns of a refused duplicate only by looking into materialDefine.
void KQ4Model::addMatDefine(const MaterialDefine& material) { materialDefine.addMaterialDefine(material); }
void KQ4Model::addPierInfo(const PierAbut& pier) { pierInfo = pier; }
void KQ4Model::addSteelBar(const SteelBar& bar) { steelbars.push_back(bar); }
void KQ4Model::addStiffeningRib(const StiffeningRib& rib) { stiffeningribs.push_back(rib); }
void KQ4Model::addTendon(const Tendon& tendon) { tendons.push_back(tendon); }
void KQ4Model::addReport(const Reportdata& report) { reportdata = report; }

void KQ4Model::clear()
{
    // By reference, so the stored sections are emptied and not copies; the bars, tendons, stages
    // and other parts keep their data.
    for (Kq4Section& section : sectionList)
        section.clear();
}

Kq4Section* KQ4Model::getSection(const std::string& title)
{
    const SameText same(title);
    // Front to back: of two sections with the same title, only the earlier can be found. The
    // reference matters, as the address returned must be that of the list's own element.
    for (Kq4Section& section : sectionList)
        if (same(section.strTitle))
            return &section;
    return nullptr;
}

namespace {

// Each element is a fresh section (new ID and title number) filled from its object.
void readSection(const json& j, Kq4Section& section) { section.fromJson2(j); }
void writeSection(json& j, const Kq4Section& section) { section.toJson2(j); }

} // namespace

// A member without a line here is neither saved nor loaded. The strings are the stored keys, so
// renaming one cuts off documents already written.
template <class IO>
void fields(IO& io, FieldRef<IO, KQ4Model>& model)
{
    // Sections need their own reader and writer because they go through fromJson2 and toJson2.
    io.listWith("sectionList", model.sectionList, {Presence::Checked, NonArray::ArrayOrNull, ListMode::Append},
                readSection, writeSection);
    textMap(io, "calcInfo", model.calcInfo);
    io.value("bridgeModel", model.bridgeModel);
    io.list("constructionList", model.constructionList);
    io.value("operation", model.operation);
    io.list("earthquakeList", model.earthquakeList);
    io.value("knockList", model.knockList);
    io.value("generalInfo", model.generalInfo);
    io.value("geologyInfo", model.geologyInfo);
    io.value("drillHoleInfo", model.drillHoleInfo);
    io.value("materialDefine", model.materialDefine);
    io.value("pierInfo", model.pierInfo);
    io.text("name", model.name, Presence::Unchecked);
    io.list("steelbars", model.steelbars);
    io.list("stiffeningribs", model.stiffeningribs);
    io.list("tendons", model.tendons);
    io.value("reportdata", model.reportdata);
    io.text("calcMode", model.calcMode, Presence::Unchecked);
}

// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in KQ4Model's
// namespace.
void to_json(json& j, const KQ4Model& model) { writeFields(j, model); }
void from_json(const json& j, KQ4Model& model) { readFields(j, model); }

} // namespace Spanwork
