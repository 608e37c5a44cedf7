#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "analysis/ConstructionJsonInterface.h"
#include "analysis/EarthquakeJsonInterface.h"
#include "analysis/KnockAnalysisJsonInterface.h"
#include "analysis/OperationJsonInterface.h"
#include "core/Export.h"
#include "core/KQ4ModelGeneral.h"
#include "project/Reportdata.h"
#include "sections/Kq4Section.h"
#include "structure/BridgeModel.h"
#include "structure/MaterialDefine.h"
#include "structure/PierAbut.h"
#include "structure/SteelBar.h"
#include "structure/StiffeningRib.h"
#include "structure/Tendon.h"
#include "structure/TranDrillHole.h"
#include "structure/TranGeology.h"

namespace Spanwork {

// One bridge model of a project. Every part is held by value; the add
// builders append a copy, the set builders (and addKnockAnalysis,
// addPierInfo, addReport) replace the part by a copy.
class SPANCORE_API KQ4Model {
public:
    KQ4Model() = default;
    // The name is stored as given.
    explicit KQ4Model(const std::string& modelName);

    void addSection(const Kq4Section& section);
    void setBridgeModel(const BridgeModel& model);
    void addConstruction(const ConstructionJsonInterface& stage);
    void setOperation(const OperationJsonInterface& stage);
    void addEarthquake(const EarthquakeJsonInterface& analysis);
    void addKnockAnalysis(const KnockAnalysisJsonInterface& analysis);
    void setGeneralInfo(const KQ4ModelGeneral& general);
    void setGeologyInfo(const TranGeology& geology);
    void setDrillHoleInfo(const TranDrillHole& holes);
    // Refused when a material of the same name is already defined.
    void addMatDefine(const MaterialDefine& material);
    void addPierInfo(const PierAbut& pier);
    void addSteelBar(const SteelBar& bar);
    void addStiffeningRib(const StiffeningRib& rib);
    void addTendon(const Tendon& tendon);
    void addReport(const Reportdata& report);

    // Empties every section; the sections stay listed with their titles and IDs.
    void clear();
    // The first section titled exactly so, or null. Valid until the list changes.
    Kq4Section* getSection(const std::string& title);

    std::string calcMode;
    std::string name;
    std::vector<Kq4Section> sectionList;
    BridgeModel bridgeModel;
    std::vector<ConstructionJsonInterface> constructionList;
    OperationJsonInterface operation;
    std::vector<EarthquakeJsonInterface> earthquakeList;
    KnockAnalysisJsonInterface knockList;
    KQ4ModelGeneral generalInfo;
    TranGeology geologyInfo;
    TranDrillHole drillHoleInfo;
    TranMaterialDefine materialDefine;
    PierAbut pierInfo;
    std::vector<SteelBar> steelbars;
    std::vector<StiffeningRib> stiffeningribs;
    std::vector<Tendon> tendons;
    Reportdata reportdata;
    std::map<std::string, std::string> calcInfo;
};

SPANCORE_API void to_json(nlohmann::json& j, const KQ4Model& model);
SPANCORE_API void from_json(const nlohmann::json& j, KQ4Model& model);

} // namespace Spanwork
