#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Export.h"
#include "sections/BaseSectionData.h"
#include "sections/BoxSectionParm.h"
#include "sections/CableAnchor.h"
#include "sections/ConstructionJoint.h"
#include "sections/CorrugatedSteelWeb.h"
#include "sections/DimInfo.h"
#include "sections/Kq4SectionShape.h"
#include "sections/ParamData.h"
#include "sections/RegionSection.h"
#include "sections/SectionBaseData.h"
#include "sections/ScriptSection.h"
#include "sections/ShapeSection.h"
#include "sections/StandardSection.h"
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
    // Fills temperatureParamMap once.
    static void InitMap();
    // The first id stored for a name stays.
    static void add_id_name(const std::string& name, int64_t partId);
    // 0 when the name is unknown.
    static int64_t get_id_by_name(const std::string& name);
    // The first name in key order with that id, "error" when none has it.
    static std::string get_name_by_id(int64_t partId);

    // The first value stored for a name stays.
    void set(const std::string& name, double value);
    // Appends "variable:value;" to the gradient text; unknown labels are ignored.
    void setGradientCInfo(const std::string& label, const std::string& value);
    void setSectionBaseData(const std::string& beamLineX, const std::string& beamLineY, int splitNumber,
                            const std::string& strSecType, int bAutoSortPoint, int neutralAxisType);
    void setSubSectionInfo(const std::string& strSectionFlag, const std::string& strMat,
                           const std::string& structureOrder, const std::string& effectiveWidthMode,
                           const std::string& effectiveWidthType, int nDefaultNumber, double atmoLength,
                           const std::string& reinforceSection);
    // The stored parameter; valid until paramDataTable next grows.
    ParamData* createAndAddParam(const std::string& strTitle, double defaultValue, const std::string& strRemark);

    // A heap copy of the part (same id and title); the argument stays the
    // caller's. A null part adds nothing.
    void addSection(RegionSection* part);
    void addSection(ShapeSection* part);
    void addSection(SteelBarSection* part);
    void addSection(SteelPlateSection* part);
    // Takes the part over (null adds nothing).
    void addSec(BaseSectionData* part);
    void addSec(RegionSection part);
    void addSec(SteelPlateSection part);
    void clearMapParser() {}

    // Parts kept by the section. The returned isotherm stays valid while a
    // section holds it.
    RegionSection* addIsotherm(const std::string& addTMode, const std::string& m_addT,
                               const std::string& m_downTMode, const std::string& m_downT);
    // Take a heap part over into pLineTable (null adds nothing).
    void addIsotherm(RegionSection* region);
    void addLine(RegionSection* region);
    void addScriptSection(const std::string& script);
    void addScriptSection(const std::string& script, const std::vector<std::string>& names);
    void addStandardSection(const std::string& strKind, const std::string& strType, double x, double y,
                            const std::string& sectionFlag, double angle);

    // Part factories: the new part is not kept and belongs to the caller.
    RegionSection* addLine(bool bClose, const std::string& title);
    RegionSection* addRegionSection(const std::string& sectionFlag, bool bEmpty);
    ShapeSection* addShapeSection(const std::string& shapeType, double x, double y, const std::string& sectionFlag,
                                  bool bEmpty);
    SteelPlateSection* addSteelBoxSection(const std::string& title, const std::string& sectionFlag, int layoutType,
                                          const std::string& strThick, const std::string& plateType,
                                          int startFixed, int endFixed, int numberOfLongRib,
                                          int stableReductionFactor);

    // Record builders. The two position parsers raise std::invalid_argument
    // or std::out_of_range and then append nothing.
    void addCableAnchor(const std::string& title, const std::string& posX, const std::string& posY,
                        const std::string& vertCalMethod);
    void addSupportPosition(const std::string& title, const std::string& posX, const std::string& posY);
    void addStressCalPoint(const std::string& title, std::string posX, std::string posY,
                           const std::string& applySection, bool bCalMain, bool bAutoCalcShear);
    void addTendonRelLine(const std::string& posX, const std::string& posY, const std::string& strType,
                          double angle);
    void addTendonRelLineWithTitle(const std::string& posX, const std::string& posY, const std::string& title,
                                   const std::string& strType, double angle);
    void addCantileverLine(const std::string& strX, const std::string& strBX);
    void addTBeamCantileverLine(const std::string& strX, const std::string& strBX, const std::string& strBH,
                                const std::string& strHH, const std::string& strHF, bool bIn);
    void addSplitLine(const std::string& strX, const std::string& strBX);
    // The stored line; valid until validCalWidthTable next grows.
    ValidCalWidth* addWebLine(const std::string& strX, const std::string& boxW, const std::string& strBX,
                              const std::string& boxBW);
    void addConstParam(const std::string& strTitle, double defaultValue, const std::string& strRemark);
    void addParamData(const ParamData& data);
    void addFixDimInfo(const std::string& strTitle, const std::string& strRemark, double defaultValue,
                       const std::string& strDimType, double x1, double y1, double x2, double y2);
    void addFixDimInfo(const std::string& strTitle, const std::string& strRemark, double defaultValue,
                       const std::string& strDimType, bool leftLinkage, const std::string& strLeftRegion,
                       int leftPtIndex, bool rightLinkage, const std::string& strRightRegion, int rightPtIndex,
                       double dOffset);
    void addFixDimInfo(const std::string& strTitle, const std::string& strRemark, double defaultValue,
                       const std::string& strDimType, bool leftLinkage, const std::string& strLeftRegion,
                       int leftPtIndex, bool rightLinkage, const std::string& strRightRegion, int rightPtIndex,
                       double dOffset, double x1, double y1, double x2, double y2);
    void addSGF(bool bToLeft, const std::string& subSectionName, const std::string& strPos,
                const std::string& applySection);
    void addGBJiaGu(const std::string& strFlag, const std::string& thickness, const std::string& width,
                    const std::string& angle, const std::string& count, const std::string& dist,
                    const std::string& beginPos, const std::string& endPos);
    void addXWBJiaGu(const std::string& strFlag, const std::string& thickness, const std::string& width,
                     const std::string& angle, const std::string& layer, const std::string& topLayeringWidth,
                     const std::string& botLayeringWidth, const std::string& topToEdgeDist,
                     const std::string& count, const std::string& dist, const std::string& beginPos,
                     const std::string& endPos);
    void addKWGB(const std::string& strFlag, const std::string& thickness, const std::string& width,
                 const std::string& verticalPos, const std::string& beginPos, const std::string& endPos);
    void addSectionFactor(const std::string& strSectionTitle, const std::vector<std::string>& propertyValues);
    void addSectionValue(const std::string& strSectionTitle, const std::vector<std::string>& propertyValues);
    void addRib(const Trans_Rib& rib);

    // Box-girder outline: the outer region and, when pl is 0, one opening per
    // cell, as fixed coordinates. Nothing happens when H or B is 0 or n < 0.
    // A cell count that is not a number, infinite or above maxBoxCells, any
    // other number it reads that is not finite, and coordinates that would
    // overflow raise std::invalid_argument before anything changes.
    void creatBoxSection(const Spanwork::BoxSectionParm& parm);
    // No deck holds more cells; larger counts are typing errors that would
    // otherwise allocate without end.
    static constexpr int maxBoxCells = 1000;
    // The same from the named values of set(); a missing name reads 0 and is
    // not added.
    void creatBoxSection();

    // Sample sections: each appends fixed data to the tables.
    void initStrTitle();
    void initGBJiaGu();
    void initPLineTable();
    void initSGF();
    void initSectinPropertyValue();
    void initTendonRelLine();
    void initcableAnchorTable();
    void initsubSectionDefine();
    void testRegionSection();
    void testRib();
    void testSmallBox();
    void testStandarSection();
    void testSteelBox();
    void testStressCalPoint();
    void testSupportPos();
    void testValidCalWidth();

    // Single members.
    void addTemMode(const std::string& name);
    void addMainSectionFactor(const std::vector<std::string>& values);
    void addMainSectionValue(const std::vector<std::string>& values);
    void addWaveWebInfo(bool bValid, const std::string& m_h0, const std::string& m_t3, const std::string& m_t4,
                        const std::string& m_hw, const std::string& m_aw, const std::string& m_bw,
                        const std::string& m_dw);
    void addTorsionResistance(const std::string& strType, const std::string& height, const std::string& width,
                              const std::string& top, const std::string& web, const std::string& coreWidth,
                              const std::string& coreHeight, const std::string& stirrupMat,
                              const std::string& zjMat, const std::string& stirrupD, const std::string& stirrupDist,
                              const std::string& zjd, const std::string& zjcount);

    // Lets go of the parts and empties the record tables; the title, single
    // records and by-value part lists stay.
    void clear();
    // Lets go of the parts only.
    void clearPointer();

    // The model file's section object: strTemMode without its final ",",
    // list keys only for non-empty lists.
    void toJson2(nlohmann::json& obj) const;
    // Appends to the lists already held; absent keys read as null.
    void fromJson2(const nlohmann::json& obj);
    // The section as a file of its own (strTemMode whole). Raises
    // std::system_error naming the path when it cannot be written.
    void toJson(const std::string& path) const;
    // Reads as fromJson2 does; a file that cannot be parsed or a key that
    // fails to read leaves the section unchanged. True when it returns.
    bool fromJson(const std::string& path);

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
    // At most maxCachedPositions entries: emptied when full.
    std::map<int32_t, std::map<std::string, double>> paramValueCache;
    std::unordered_map<std::string, double> namedValues;

    // Whole millimetres whose parameter values DoEval3 keeps: enough for the
    // nodes of any component, few enough that memory stays flat.
    static constexpr std::size_t maxCachedPositions = 1024;

    // Process-wide and shared by every thread: the counter hands each
    // number to one section; the two tables are filled and read under locks
    // of their own by InitMap, add_id_name and the look-ups, so use them
    // through those (a caller that touches them directly must keep other
    // threads away).
    static std::atomic<int64_t> counter;
    static std::map<std::string, std::string> temperatureParamMap;
    static std::map<std::string, int64_t> id_name;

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
