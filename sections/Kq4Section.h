#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Export.h"
#include "sections/BaseSectionData.h"
#include "sections/CableAnchor.h"
#include "sections/ConstructionJoint.h"
#include "sections/CorrugatedSteelWeb.h"
#include "sections/DimInfo.h"
#include "sections/Kq4SectionShape.h"
#include "sections/ParamData.h"
#include "sections/RegionSection.h"
#include "sections/SectionBaseData.h"
#include "sections/ShapeSection.h"
#include "sections/SteelBarSection.h"
#include "sections/SteelPlateReinforce.h"
#include "sections/SteelPlateSection.h"
#include "sections/StressCalPoint.h"
#include "sections/SupportPosition.h"
#include "sections/TendonRelLine.h"
#include "sections/TorsionResistance.h"
#include "sections/TranSectionPropertyValue.h"
#include "sections/Trans_Rib.h"
#include "sections/ValidCalWidth.h"

// A cached expression parser with the variables it is bound to.
struct SectionExpression;

// One cross-section. Copies share the parts of pLineTable and regionsTable
// and the parser caches; a part is released with its last holder. There are
// no move operations: moving copies.
class SPANCORE_API Kq4Section {
public:
    using Part = std::shared_ptr<BaseSectionData>;
    using ParserCache = std::map<std::string, std::shared_ptr<SectionExpression>>;

    // Titled with the section word and the next section number.
    Kq4Section();
    explicit Kq4Section(const std::string& title);
    Kq4Section(const Kq4Section& other);
    Kq4Section& operator=(const Kq4Section& other);
    ~Kq4Section();

    int64_t getID() const { return id; }
    void setTitle(const std::string& title) { strTitle = title; }
    static int64_t getCounter();

    // A heap copy of the part (same id and title); the argument stays the caller's.
    void addSection(RegionSection* part);
    void addSection(ShapeSection* part);
    void addSection(SteelBarSection* part);
    void addSection(SteelPlateSection* part);
    // Takes the part over.
    void addSec(BaseSectionData* part);
    void addSec(RegionSection part);
    void addSec(SteelPlateSection part);

    // Lets go of the parts and empties the record tables; the title, single
    // records and by-value part lists stay.
    void clear();
    // Lets go of the parts only.
    void clearPointer();

    int64_t id;
    std::string strTitle;
    std::string strTemMode;
    SectionBaseData baseData;
    std::vector<Part> pLineTable;
    std::vector<Part> regionsTable;
    std::vector<RegionSection> regionValueTable;
    std::vector<SteelPlateSection> steelPlateValueTable;
    std::vector<CableAnchor> cableAnchorTable;
    std::vector<SupportPosition> supportPositionTable;
    std::vector<StressCalPoint> stressCalPointTable;
    std::vector<TendonRelLine> tendonRelLineTable;
    std::vector<ValidCalWidth> validCalWidthTable;
    std::vector<ParamData> paramDataTable;
    std::vector<ConstructionJoint> constructionJointTable;
    std::vector<InstallInfo> InstallInfoArr;
    std::vector<DimInfo> DimInfoArr;
    CorrugatedSteelWeb waveWebInfo;
    std::vector<ParamData> fixDimInfoTable;
    std::vector<TranSectionPropertyValue> sectionFactorTable;
    std::vector<TranSectionPropertyValue> sectionValueTable;
    TranSectionPropertyValue mainSectionFactor;
    TranSectionPropertyValue mainSectionValue;
    TorsionResistance torsionResistanceCheck;
    std::vector<SteelPlateReinforce> steelPlateTable;
    std::vector<FiberboardReinforce> fiberboardReinforceTable;
    std::vector<PasteBendingSection> bendingSectionTable;
    std::vector<Trans_Rib> stiffeningRibTable;
    std::vector<TranSubSectionInfo> subSectionDefine;
    std::map<std::string, double> keyPosValues;
    std::vector<std::pair<std::string, double>> keyPosList;
    ParserCache posParserMap;
    ParserCache paramParserMap;
    std::map<int32_t, std::map<std::string, double>> paramValueCache;
    std::unordered_map<std::string, double> namedValues;

    static int64_t counter;

    // ---- Expression evaluation, key positions and outline geometry ----

    // Appends the name and value of every parameter and fixed dimension at x
    // (metres); refreshes keyPosValues from keyPosList first. A function
    // curve the parser rejects raises mu::ParserError.
    void calcParam(std::vector<std::string>& names, std::vector<double>& values, double x);
    // ys[k] = the value of param at xs[k] (metres); ys keeps its old entries
    // where no curve segment covers a position. Always true.
    bool EvaluateY(const ParamData& param, const std::vector<double>& xs, std::vector<double>& ys) const;
    // An expression over the parameters at x (millimetres). False, with out
    // unchanged, when the parser rejects the text or a parameter name.
    bool DoEval3(double x, const std::string& text, double& out);
    // A position expression over keyPosValues. False on the empty text (out
    // unchanged) and on a parser error (out = 0).
    bool DoEval_Pos2(const std::string& text, double& out);
    // The text with every key-position name replaced by its value (3 decimals, cut).
    std::string getParamRealFunction(const std::string& text) const;
    void initVarList(double x);
    bool isSameKeyPos(std::vector<std::pair<std::string, double>>& list) const;
    // Keeps the entries with a name that is not a number; always true.
    bool setKeyPos(std::vector<std::pair<std::string, double>>& list);
    // The regions, anchor and support points at x (millimetres).
    Kq4SectionShape calcSectionGeomery(int x);
    // Forgets the parameter values cached per millimetre; called by the
    // operations that change the parameters, fixed dimensions or key positions.
    void discardParamValues() { paramValueCache.clear(); }
};
