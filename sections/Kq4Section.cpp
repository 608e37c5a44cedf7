/*
 * Builds up a cross-section from parts, lines, parameters and check records, and saves and loads
 * it as JSON. The add methods append to the section's tables; one fields template then walks those
 * tables for both directions, with separate FieldWriter and FieldReader overloads where the two
 * differ. Reading appends to the tables and does not replace them. All sections share a counter
 * for default titles and two maps, one of gradient labels and one of part names, each map behind
 * its own mutex.
 */
#include "sections/Kq4Section.h"

#include <mutex>
#include <utility>

#include "core/Fields.h"
#include "core/Format.h"
#include "core/IDManager.h"
#include "core/JsonFile.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "sections/SectionMutexes.h"
#include "sections/SteelPipe.h"

std::atomic<int64_t> Kq4Section::counter{0};
// Label to variable name, shared by all sections; the constructors fill it through InitMap and
// setGradientCInfo reads it, both under gradientLabelsMutex.
std::map<std::string, std::string> Kq4Section::temperatureParamMap;
// Part name to part id, shared by all sections, so equal names from two sections meet in one
// entry. Guarded by partNamesMutex.
std::map<std::string, int64_t> Kq4Section::id_name;

namespace {

// The locks of the two process-wide tables, held only while one is filled or
// read. Constant-initialised, so they exist before any static constructor runs.
std::mutex gradientLabelsMutex;
std::mutex partNamesMutex;

} // namespace

// A fork takes the tables' locks after the geometry lock (SectionMutexes.h).
void lockSectionTables()
{
    // The methods below take one of these locks at a time; this is where both are held together.
    // Code that needs both must take them in this order, or two threads could wait for each other.
    gradientLabelsMutex.lock();
    partNamesMutex.lock();
}

void unlockSectionTables()
{
    // The calling thread must hold both locks, since unlocking a std::mutex that the thread does
    // not own is undefined.
    partNamesMutex.unlock();
    gradientLabelsMutex.unlock();
}

// Declared where the process counters are reset together.
namespace Spanwork::detail {
// Forgets the part names but leaves the gradient labels, which are fixed text. Afterwards an old
// name looks up as 0 and can be registered again with a new id.
void resetSectionPartNames()
{
    const std::lock_guard<std::mutex> lock(partNamesMutex);
    Kq4Section::id_name.clear();
}
} // namespace Spanwork::detail

// Takes a number from the shared counter for the default title. The constructor with a title does
// not, so titled sections use up no numbers; both draw an id.
Kq4Section::Kq4Section() : id(Spanwork::drawID())
{
    strTitle = "截面" + std::to_string(getCounter());
    InitMap();
}

Kq4Section::Kq4Section(const std::string& title) : id(Spanwork::drawID())
{
    InitMap();
    strTitle = title;
}

// Copies member by member: the copy keeps the id of its source, and its part lists point to the
// same part objects. A change to a part through one section therefore shows in the other.
Kq4Section::Kq4Section(const Kq4Section& other) = default;

Kq4Section& Kq4Section::operator=(const Kq4Section& other) = default;

Kq4Section::~Kq4Section() = default;

int64_t Kq4Section::getCounter() { return Spanwork::advanceCounter(counter, "Kq4Section::counter") + 1; }

// Both constructors call this, but only an empty map is filled. The lock covers the test and the
// fill together, so threads building their first sections cannot see a half-filled map.
void Kq4Section::InitMap()
{
    const std::lock_guard<std::mutex> lock(gradientLabelsMutex);
    if (!temperatureParamMap.empty())
        return;
    // Several labels may lead to one variable: "左侧温度T2" and "左侧温度2" both give LeftT2. The label
    // can therefore not be recovered from the variable.
    temperatureParamMap = {
        {"沥青铺装厚", "d"},
        {"砼桥面板厚度t", "t"},
        {"左侧温度T2", "LeftT2"},
        {"右侧温度T1", "RightT1"},
        {"单箱宽度B1", "B1"},
        {"钢管直径D", "D"},
        {"梁高方向温差T01", "T01"},
        {"梁宽方向温差T02", "T02"},
        {"日照温差曲线最值T0", "T0"},
        {"日照温差曲线指数a", "a"},
        {"降温温差曲线最值T01a", "T01a"},
        {"日照温差曲线指数a1", "a1"},
        {"降温温差曲线指数a2", "a2"},
        {"上缘温度1", "TopT1"},
        {"下缘温度1", "BotT1"},
        {"上缘温度2", "TopT2"},
        {"下缘温度2", "BotT2"},
        {"左侧温度1", "LeftT1"},
        {"右侧温度1", "RightT1"},
        {"左侧温度2", "LeftT2"},
        {"右侧温度2", "RightT2"},
    };
}

// The first id given for a name stays: after ("A", 5) a call with ("A", 9) changes nothing, and
// the caller is not told.
void Kq4Section::add_id_name(const std::string& name, int64_t partId)
{
    const std::lock_guard<std::mutex> lock(partNamesMutex);
    if (Spanwork::findSameText(id_name, name) == id_name.end())
        id_name.emplace(name, partId);
}

// An unknown name gives 0, so 0 cannot serve as the id of a named part.
int64_t Kq4Section::get_id_by_name(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(partNamesMutex);
    const auto it = Spanwork::findSameText(id_name, name);
    return it == id_name.end() ? 0 : it->second;
}

// Searches the whole map, as it is ordered by name and not by id. If several names carry the id,
// the first in name order is returned; if none does, the text "error" comes back in place of an
// exception.
std::string Kq4Section::get_name_by_id(int64_t partId)
{
    const std::lock_guard<std::mutex> lock(partNamesMutex);
    for (const auto& entry : id_name)
        if (entry.second == partId)
            return entry.first;
    return "error";
}

void Kq4Section::set(const std::string& name, double value) { namedValues.emplace(name, value); }

// Appends one "variable:value;" entry to the base data, so label "沥青铺装厚" with value "100" adds
// "d:100;". A label that is not in the map is dropped silently, and a repeated label adds a second
// entry.
void Kq4Section::setGradientCInfo(const std::string& label, const std::string& value)
{
    const std::string local = Spanwork::utf8_to_string(label);
    std::string variable;
    {
        // The lock is needed for the shared map alone. The name is copied out so that the append
        // to this section's own data runs after the lock is released.
        const std::lock_guard<std::mutex> lock(gradientLabelsMutex);
        const auto it = temperatureParamMap.find(local);
        if (it == temperatureParamMap.end())
            return;
        variable = it->second;
    }
    baseData.strGradientCInfo += variable + ":" + value + ";";
}

void Kq4Section::setSectionBaseData(const std::string& beamLineX, const std::string& beamLineY, int splitNumber,
                                    const std::string& strSecType, int bAutoSortPoint, int neutralAxisType)
{
    baseData.setData(beamLineX, beamLineY, splitNumber, strSecType, bAutoSortPoint, neutralAxisType);
}

void Kq4Section::setSubSectionInfo(const std::string& strSectionFlag, const std::string& strMat,
                                   const std::string& structureOrder, const std::string& effectiveWidthMode,
                                   const std::string& effectiveWidthType, int nDefaultNumber, double atmoLength,
                                   const std::string& reinforceSection)
{
    // A new entry is appended without looking for an earlier one, so two calls with the same
    // strSectionFlag leave two entries.
    TranSubSectionInfo info;
    info.strSectionFlag = strSectionFlag;
    info.strMat = strMat;
    info.structureOrder = structureOrder;
    info.effectiveWidthMode = effectiveWidthMode;
    info.effectiveWidthType = effectiveWidthType;
    info.nDefaultNumber = nDefaultNumber;
    info.atmoLength = atmoLength;
    info.reinforceSection = reinforceSection;
    subSectionDefine.push_back(std::move(info));
}

// The returned pointer refers to the record inside paramDataTable. The section owns it: the caller
// may change the record but must not delete it, nor use the pointer once the table has been
// cleared.
ParamData* Kq4Section::createAndAddParam(const std::string& title, double defaultValue, const std::string& remark)
{
    ParamData data;
    data.strTitle = title;
    data.defaultValue = defaultValue;
    data.strRemark = remark;
    paramDataTable.push_back(std::move(data));
    // Adding to or clearing the parameter and fixed-dimension tables goes with this call
    // throughout the section's methods; a new method that changes them has to keep to that.
    discardParamValues();
    return &paramDataTable.back();
}

// Stores a copy, so the caller still owns the object it passed and later changes to it do not
// reach the section; null is ignored. Each part type has its own overload because the copy is made
// with the pointer's declared type, and a base-class overload would lose the derived members.
void Kq4Section::addSection(RegionSection* part)
{
    if (part)
        regionsTable.push_back(std::make_shared<RegionSection>(*part));
}

void Kq4Section::addSection(ShapeSection* part)
{
    if (part)
        regionsTable.push_back(std::make_shared<ShapeSection>(*part));
}

void Kq4Section::addSection(SteelBarSection* part)
{
    if (part)
        regionsTable.push_back(std::make_shared<SteelBarSection>(*part));
}

void Kq4Section::addSection(SteelPlateSection* part)
{
    if (part)
        regionsTable.push_back(std::make_shared<SteelPlateSection>(*part));
}

// Unlike addSection this takes over the object itself. It must come from new and have no other
// owner: the caller must not delete it or pass it a second time, or it would be destroyed twice.
void Kq4Section::addSec(BaseSectionData* part)
{
    if (part)
        regionsTable.push_back(Part(part));
}

// Parts given by value go into a table of their own. They join the other parts only in the JSON
// array, and after loading they are found in regionsTable.
void Kq4Section::addSec(RegionSection part) { regionValueTable.push_back(std::move(part)); }

void Kq4Section::addSec(SteelPlateSection part) { steelPlateValueTable.push_back(std::move(part)); }

// ---- Part builders ----

RegionSection* Kq4Section::addIsotherm(const std::string& addTMode, const std::string& m_addT,
                                       const std::string& m_downTMode, const std::string& m_downT)
{
    // The table and the returned pointer refer to the same region, so the caller can go on filling
    // it. It must not delete the region or pass it to addLine, which would give it a second owner.
    auto region = std::make_shared<RegionSection>();
    region->setType("辅助线");
    region->bClose = false;
    region->setIsothermData(addTMode, m_addT, m_downTMode, m_downT);
    pLineTable.push_back(region);
    return region.get();
}

// Takes over the region, as addLine does; an isotherm is kept in the same table as the auxiliary
// lines.
void Kq4Section::addIsotherm(RegionSection* region) { addLine(region); }

void Kq4Section::addLine(RegionSection* region)
{
    // The region must come from new, for example from the addLine that takes a title, and belongs
    // to the section from here on.
    if (region)
        pLineTable.push_back(Part(region));
}

void Kq4Section::addScriptSection(const std::string& script)
{
    auto part = std::make_shared<ScriptSection>();
    part->addScriptSection(script);
    regionsTable.push_back(std::move(part));
}

void Kq4Section::addScriptSection(const std::string& script, const std::vector<std::string>& names)
{
    auto part = std::make_shared<ScriptSection>();
    part->addScriptSection(script, names);
    regionsTable.push_back(std::move(part));
}

void Kq4Section::addStandardSection(const std::string& strKind, const std::string& strType, double x, double y,
                                    const std::string& sectionFlag, double angle)
{
    auto part = std::make_shared<StandardSection>();
    part->strKind = strKind;
    part->strType = strType;
    part->sectionFlag = sectionFlag;
    // Degrees become radians with pi cut to eight decimals: 90 gives 1.57079632 and a remainder
    // far below drawing accuracy, so do not compare alfa exactly with a value from a finer pi.
    part->alfa = angle / 180 * 3.14159265;
    // The position is held twice, as text with six decimals and as numbers. Code that moves the
    // part has to change both pairs.
    part->strCX = Spanwork::formatFixed(x, 6);
    part->strCY = Spanwork::formatFixed(y, 6);
    part->basePtX = x;
    part->basePtY = y;
    // The key holds the section title twice: section "A" and part title "P" give "AAP", which is
    // the name to pass to get_id_by_name. It must be registered before the push below, which moves
    // the part pointer away.
    add_id_name(strTitle + strTitle + part->strTitle, part->id);
    regionsTable.push_back(std::move(part));
}

// Only creates the line; the section does not change. The caller owns the result until it hands it
// to the other addLine or to addSec. After addSection, which copies, the caller still has to
// delete it.
RegionSection* Kq4Section::addLine(bool bClose, const std::string& title)
{
    auto* region = new RegionSection;
    region->setType("辅助线");
    if (!title.empty())
        region->strTitle = title;
    region->bClose = bClose;
    return region;
}

// Like the line builder above, this returns an object that the caller owns and that is not yet in
// any table. The outline is marked closed here, unlike a line, where the caller chooses.
RegionSection* Kq4Section::addRegionSection(const std::string& sectionFlag, bool bEmpty)
{
    auto* region = new RegionSection;
    region->setType("折线截面");
    region->sectionFlag = sectionFlag;
    region->bClose = true;
    region->bEmpty = bEmpty;
    return region;
}

ShapeSection* Kq4Section::addShapeSection(const std::string& shapeType, double x, double y,
                                          const std::string& sectionFlag, bool bEmpty)
{
    // The shape also belongs to the caller until addSec takes it over. Its base point is stored
    // both as numbers and as text, and the two have to agree.
    auto* shape = new ShapeSection;
    shape->setShpeType(shapeType);
    shape->sectionFlag = sectionFlag;
    shape->basePtX = x;
    shape->basePtY = y;
    shape->strCX = Spanwork::trimDecimalText(x);
    shape->strCY = Spanwork::trimDecimalText(y);
    shape->bEmpty = bEmpty;
    return shape;
}

SteelPlateSection* Kq4Section::addSteelBoxSection(const std::string& title, const std::string& sectionFlag,
                                                  int layoutType, const std::string& strThick,
                                                  const std::string& plateType, int startFixed, int endFixed,
                                                  int numberOfLongRib, int stableReductionFactor)
{
    auto* plate = new SteelPlateSection;
    // The plate takes the id of this section, so plates made by the same section share one id and
    // have to be told apart by something else, such as the title.
    plate->id = id;
    plate->strTitle = title;
    plate->regionType = "多折板截面";
    plate->sectionFlag = sectionFlag;
    plate->layoutType = layoutType;
    plate->m_strThick.addExp(strThick);
    plate->plateType = plateType;
    plate->startFixed = startFixed;
    plate->endFixed = endFixed;
    plate->numberOfLongRib = numberOfLongRib;
    plate->stableReductionFactor = stableReductionFactor;
    return plate;
}

// ---- Record builders ----

void Kq4Section::addCableAnchor(const std::string& title, const std::string& posX, const std::string& posY,
                                const std::string& vertCalMethod)
{
    CableAnchor anchor;
    if (!title.empty())
        anchor.strTitle = title;
    // Parsing may throw. The anchor is still a local here, so a bad coordinate leaves the table as
    // it was.
    anchor.setData(posX, posY);
    anchor.vertCalMethod = vertCalMethod;
    cableAnchorTable.push_back(std::move(anchor));
}

void Kq4Section::addSupportPosition(const std::string& title, const std::string& posX, const std::string& posY)
{
    SupportPosition support;
    if (!title.empty())
        support.strTitle = title;
    support.setSupportPos(posX, posY);
    supportPositionTable.push_back(std::move(support));
}

void Kq4Section::addStressCalPoint(const std::string& title, std::string posX, std::string posY,
                                   const std::string& applySection, bool bCalMain, bool bAutoCalcShear)
{
    StressCalPoint point;
    point.strTitle = title;
    point.applySection = applySection;
    point.bCalMain = bCalMain;
    point.bAutoCalcShear = bAutoCalcShear;
    point.setData(posX, posY);
    stressCalPointTable.push_back(std::move(point));
}

void Kq4Section::addTendonRelLine(const std::string& posX, const std::string& posY, const std::string& strType,
                                  double angle)
{
    TendonRelLine line;
    line.setData(strType, posX, posY, angle);
    tendonRelLineTable.push_back(std::move(line));
}

void Kq4Section::addTendonRelLineWithTitle(const std::string& posX, const std::string& posY,
                                           const std::string& title, const std::string& strType, double angle)
{
    TendonRelLine line;
    line.setData(strType, posX, posY, angle);
    line.strTitle = title;
    tendonRelLineTable.push_back(std::move(line));
}

namespace {

// An effective-width line of a type, numbered by that type's counter.
ValidCalWidth controlLine(const std::string& type, const std::string& strX, const std::string& strBX)
{
    ValidCalWidth line;
    line.setType(type);
    line.strX = strX;
    line.strBX = strBX;
    return line;
}

} // namespace

void Kq4Section::addCantileverLine(const std::string& strX, const std::string& strBX)
{
    validCalWidthTable.push_back(controlLine("悬臂线", strX, strBX));
}

void Kq4Section::addTBeamCantileverLine(const std::string& strX, const std::string& strBX, const std::string& strBH,
                                        const std::string& strHH, const std::string& strHF, bool bIn)
{
    // Has the same type as a line from addCantileverLine, so the two kinds share one numbering;
    // only the extra sizes and bIn set them apart.
    ValidCalWidth line = controlLine("悬臂线", strX, strBX);
    line.strBH = strBH;
    line.strHH = strHH;
    line.strHF = strHF;
    line.bIn = bIn;
    validCalWidthTable.push_back(std::move(line));
}

void Kq4Section::addSplitLine(const std::string& strX, const std::string& strBX)
{
    validCalWidthTable.push_back(controlLine("分梁线", strX, strBX));
}

// The returned pointer refers to the record in validCalWidthTable, so the caller can complete it
// but does not own it, and it ends with the table's contents.
ValidCalWidth* Kq4Section::addWebLine(const std::string& strX, const std::string& boxW, const std::string& strBX,
                                      const std::string& boxBW)
{
    ValidCalWidth line = controlLine("腹板线", strX, strBX);
    line.boxW = boxW;
    line.boxBW = boxBW;
    validCalWidthTable.push_back(std::move(line));
    return &validCalWidthTable.back();
}

void Kq4Section::addConstParam(const std::string& title, double defaultValue, const std::string& remark)
{
    createAndAddParam(title, defaultValue, remark);
}

void Kq4Section::addParamData(const ParamData& data)
{
    paramDataTable.push_back(data);
    discardParamValues();
}

namespace {

// The two ends of a fixed dimension, as x, y, 0 each.
void setEnds(ParamData& dim, double x1, double y1, double x2, double y2)
{
    dim.addPoint(x1, y1, dim.startPt);
    dim.addPoint(x2, y2, dim.endPt);
}

} // namespace

void Kq4Section::addFixDimInfo(const std::string& title, const std::string& remark, double defaultValue,
                               const std::string& dimType, double x1, double y1, double x2, double y2)
{
    ParamData dim;
    dim.strTitle = title;
    dim.strRemark = remark;
    dim.defaultValue = defaultValue;
    dim.strDimType = dimType;
    setEnds(dim, x1, y1, x2, y2);
    fixDimInfoTable.push_back(std::move(dim));
    discardParamValues();
}

void Kq4Section::addFixDimInfo(const std::string& title, const std::string& remark, double defaultValue,
                               const std::string& dimType, bool leftLinkage, const std::string& leftRegion,
                               int leftPtIndex, bool rightLinkage, const std::string& rightRegion,
                               int rightPtIndex, double dOffset)
{
    ParamData dim;
    dim.ParamInit(title, remark, defaultValue, dimType, leftLinkage, leftRegion, leftPtIndex, rightLinkage,
                  rightRegion, rightPtIndex, dOffset);
    fixDimInfoTable.push_back(std::move(dim));
    discardParamValues();
}

void Kq4Section::addFixDimInfo(const std::string& title, const std::string& remark, double defaultValue,
                               const std::string& dimType, bool leftLinkage, const std::string& leftRegion,
                               int leftPtIndex, bool rightLinkage, const std::string& rightRegion,
                               int rightPtIndex, double dOffset, double x1, double y1, double x2, double y2)
{
    addFixDimInfo(title, remark, defaultValue, dimType, leftLinkage, leftRegion, leftPtIndex, rightLinkage,
                  rightRegion, rightPtIndex, dOffset);
    // The call above has just appended the dimension, so back() is that record, and linkage and
    // explicit end points land in one entry. Nothing may be appended between the two steps.
    setEnds(fixDimInfoTable.back(), x1, y1, x2, y2);
}

void Kq4Section::addSGF(bool bToLeft, const std::string& subSectionName, const std::string& strPos,
                        const std::string& applySection)
{
    // The joint draws its id when constructed and keeps an empty title, since setData sets
    // neither.
    ConstructionJoint joint;
    joint.setData(bToLeft, subSectionName, strPos, applySection);
    constructionJointTable.push_back(std::move(joint));
}

void Kq4Section::addGBJiaGu(const std::string& strFlag, const std::string& thickness, const std::string& width,
                            const std::string& angle, const std::string& count, const std::string& dist,
                            const std::string& beginPos, const std::string& endPos)
{
    SteelPlateReinforce plate;
    plate.addData(strFlag, thickness, width, angle, count, dist, beginPos, endPos);
    steelPlateTable.push_back(std::move(plate));
}

void Kq4Section::addXWBJiaGu(const std::string& strFlag, const std::string& thickness, const std::string& width,
                             const std::string& angle, const std::string& layer,
                             const std::string& topLayeringWidth, const std::string& botLayeringWidth,
                             const std::string& topToEdgeDist, const std::string& count, const std::string& dist,
                             const std::string& beginPos, const std::string& endPos)
{
    FiberboardReinforce sheet;
    sheet.addData(strFlag, thickness, width, angle, layer, topLayeringWidth, botLayeringWidth, topToEdgeDist, count,
                  dist, beginPos, endPos);
    fiberboardReinforceTable.push_back(std::move(sheet));
}

void Kq4Section::addKWGB(const std::string& strFlag, const std::string& thickness, const std::string& width,
                         const std::string& verticalPos, const std::string& beginPos, const std::string& endPos)
{
    PasteBendingSection plate;
    // As with the steel box plates, the record bears the section's id, so several plates of one
    // section share it.
    plate.id = id;
    plate.addData(strFlag, thickness, width, verticalPos, beginPos, endPos);
    bendingSectionTable.push_back(std::move(plate));
}

void Kq4Section::addSectionFactor(const std::string& strSectionTitle, const std::vector<std::string>& propertyValues)
{
    sectionFactorTable.push_back(TranSectionPropertyValue{strSectionTitle, propertyValues});
}

void Kq4Section::addSectionValue(const std::string& strSectionTitle, const std::vector<std::string>& propertyValues)
{
    sectionValueTable.push_back(TranSectionPropertyValue{strSectionTitle, propertyValues});
}

void Kq4Section::addRib(const Trans_Rib& rib) { stiffeningRibTable.push_back(rib); }

// Each name is followed by a comma: "A" and then "B" give "A,B,". The next call relies on that
// final comma to keep the names apart.
void Kq4Section::addTemMode(const std::string& name) { strTemMode += name + ","; }

// Replaces the whole list, whereas addSectionFactor appends an entry for each call.
void Kq4Section::addMainSectionFactor(const std::vector<std::string>& values)
{
    mainSectionFactor.propertyValues = values;
}

void Kq4Section::addMainSectionValue(const std::vector<std::string>& values) { mainSectionValue.propertyValues = values; }

void Kq4Section::addWaveWebInfo(bool bValid, const std::string& m_h0, const std::string& m_t3,
                                const std::string& m_t4, const std::string& m_hw, const std::string& m_aw,
                                const std::string& m_bw, const std::string& m_dw)
{
    // A section has a single web record, so a second call overwrites what the first one set.
    waveWebInfo.setData(bValid, m_h0, m_t3, m_t4, m_hw, m_aw, m_bw, m_dw);
}

void Kq4Section::addTorsionResistance(const std::string& strType, const std::string& height,
                                      const std::string& width, const std::string& top, const std::string& web,
                                      const std::string& coreWidth, const std::string& coreHeight,
                                      const std::string& stirrupMat, const std::string& zjMat,
                                      const std::string& stirrupD, const std::string& stirrupDist,
                                      const std::string& zjd, const std::string& zjcount)
{
    torsionResistanceCheck.addData(strType, height, width, top, web, coreWidth, coreHeight, stirrupMat, zjMat,
                                   stirrupD, stirrupDist, zjd, zjcount);
}

// Single records such as baseData, waveWebInfo and torsionResistanceCheck, as well as the title
// and the id, keep their values, so this does not bring back the state of a new section.
void Kq4Section::clear()
{
    pLineTable.clear();
    supportPositionTable.clear();
    cableAnchorTable.clear();
    tendonRelLineTable.clear();
    regionsTable.clear();
    stressCalPointTable.clear();
    validCalWidthTable.clear();
    paramDataTable.clear();
    fixDimInfoTable.clear();
    constructionJointTable.clear();
    InstallInfoArr.clear();
    DimInfoArr.clear();
    sectionFactorTable.clear();
    steelPlateTable.clear();
    fiberboardReinforceTable.clear();
    bendingSectionTable.clear();
    sectionValueTable.clear();
    stiffeningRibTable.clear();
    subSectionDefine.clear();
    discardParamValues();
}

// Lets go of the shared parts alone. A pointer obtained from addIsotherm is dead afterwards,
// unless a copy of the section still holds the same part.
void Kq4Section::clearPointer()
{
    pLineTable.clear();
    regionsTable.clear();
}

// ---- JSON form ----

namespace {

using Spanwork::json;
using Spanwork::ListMode;
using Spanwork::ListRead;
using Spanwork::NonArray;
using Spanwork::Presence;

// Lists are appended to; a value that is not an array leaves the list alone.
const ListRead appendKeep{Presence::Fetch, NonArray::Keep, ListMode::Append};

// A part object: the base keys, then the part's own.
void writePart(json& obj, const BaseSectionData& part)
{
    // The qualified call bypasses the override and writes the base keys; the second call goes to
    // the part's real type. With that one alone, the base keys would depend on each override
    // writing them.
    part.BaseSectionData::toJson(obj);
    part.toJson(obj);
}

template <class P>
Kq4Section::Part readPartAs(const json& element)
{
    // Reads in the order in which writePart writes: base keys first, so that the part's own
    // reading has the last word on a member that both set.
    auto part = std::make_shared<P>();
    json& document = Spanwork::memberReadable(element);
    part->BaseSectionData::fromJson(document);
    part->fromJson(document);
    return part;
}

// Recreates a part from its class name; unknown names give a plain base part.
Kq4Section::Part readPart(const json& element, bool steelPlates)
{
    const json& name = Spanwork::jsonKey(element, "className", Presence::Fetch);
    // A class name that is not a string becomes the empty text, which matches no branch and so
    // ends in the plain base part at the bottom.
    const std::string className = name.is_string() ? name.get<std::string>() : std::string();
    if (className == "StandardSection")
        return readPartAs<StandardSection>(element);
    if (className == "ShapeSection")
        return readPartAs<ShapeSection>(element);
    if (className == "SteelPipe")
        return readPartAs<SteelPipe>(element);
    if (className == "RegionSection")
        return readPartAs<RegionSection>(element);
    if (className == "SteelBarSection")
        return readPartAs<SteelBarSection>(element);
    if (className == "ScriptSection")
        return readPartAs<ScriptSection>(element);
    // Steel plates are rebuilt only for regionsTable. In pLineTable, read with the flag off, an
    // entry of that class becomes a plain base part.
    if (steelPlates && className == "SteelPlateSection")
        return readPartAs<SteelPlateSection>(element);
    return readPartAs<BaseSectionData>(element);
}

// The flag is ignored when writing; it is there so that fields can make the same call for both
// directions.
void partList(Spanwork::FieldWriter& io, const char* key, const std::vector<Kq4Section::Part>& parts, bool)
{
    Spanwork::appendListWith(io.document(), key, parts, [](json& e, const Kq4Section::Part& p) { writePart(e, *p); });
}

void partList(Spanwork::FieldReader& io, const char* key, std::vector<Kq4Section::Part>& parts, bool steelPlates)
{
    Spanwork::readListWith(io.document(), key, parts, appendKeep,
                           [steelPlates](const json& e, Kq4Section::Part& p) { p = readPart(e, steelPlates); });
}

// "regionsTable" also carries the by-value regions and plates; they come
// back as parts.
void regionParts(Spanwork::FieldWriter& io, const Kq4Section& s)
{
    // The parts come first in the array, then the by-value regions, then the by-value plates, so
    // after loading the order in regionsTable follows these three groups and not the order in
    // which they were added.
    partList(io, "regionsTable", s.regionsTable, true);
    Spanwork::appendListWith(io.document(), "regionsTable", s.regionValueTable, writePart);
    Spanwork::appendListWith(io.document(), "regionsTable", s.steelPlateValueTable, writePart);
}

void regionParts(Spanwork::FieldReader& io, Kq4Section& s)
{
    partList(io, "regionsTable", s.regionsTable, true);
    // Read-only key: new regions filled with their own keys alone.
    Spanwork::readListWith(io.document(), "regionsTable1", s.regionsTable, appendKeep,
                           [](const json& e, Kq4Section::Part& p) {
                               auto region = std::make_shared<RegionSection>();
                               region->fromJson(Spanwork::memberReadable(e));
                               p = std::move(region);
                           });
}

// A single record in an object of its own; an absent one reads as null.
template <class R>
void record(Spanwork::FieldWriter& io, const char* key, const R& rec)
{
    Spanwork::BuiltJson obj;
    Spanwork::detail::atKey(key, [&] { rec.toJson(obj.value); });
    Spanwork::detail::put(io.document(), key, obj);
}

template <class R>
void record(Spanwork::FieldReader& io, const char* key, R& rec)
{
    Spanwork::readAt(io.document(), key, Presence::Fetch,
                     [&](const json& obj) { rec.fromJson(Spanwork::memberReadable(obj)); });
}

template <class IO, class List>
void records(IO& io, const char* key, List& list)
{
    appendedList(io, key, list, appendKeep, Spanwork::readElementMember, Spanwork::writeElementMember);
}

// The model file holds the modes without the final ",".
std::string temModeText(const std::string& modes)
{
    // Only one final comma goes: "A,B," gives "A,B", and text without one is returned unchanged.
    if (!modes.empty() && modes.back() == ',')
        return modes.substr(0, modes.size() - 1);
    return modes;
}

} // namespace

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, Kq4Section>& s)
{
    io.usePresence(Presence::Fetch);
    // The directions differ because the writer stores a shortened temporary, while the reader
    // needs the member itself to fill. The branch is settled at compile time for each direction.
    if constexpr (IO::writing)
        Spanwork::writeText(io.document(), "strTemMode", temModeText(s.strTemMode));
    else
        io.text("strTemMode", s.strTemMode);
    io.text("strTitle", s.strTitle);
    record(io, "baseData", s.baseData);
    partList(io, "pLineTable", s.pLineTable, false);
    regionParts(io, s);
    // A table takes part in saving and loading only through its line in this list, so a new table
    // needs one here.
    records(io, "supportPositionTable", s.supportPositionTable);
    records(io, "cableAnchorTable", s.cableAnchorTable);
    records(io, "tendonRelLineTable", s.tendonRelLineTable);
    records(io, "stressCalPointTable", s.stressCalPointTable);
    records(io, "validCalWidthTable", s.validCalWidthTable);
    records(io, "paramDataTable", s.paramDataTable);
    records(io, "constructionJointTable", s.constructionJointTable);
    records(io, "InstallInfoArr", s.InstallInfoArr);
    records(io, "DimInfoArr", s.DimInfoArr);
    record(io, "waveWebInfo", s.waveWebInfo);
    records(io, "fixDimInfoTable", s.fixDimInfoTable);
    records(io, "sectionFactorTable", s.sectionFactorTable);
    records(io, "sectionValueTable", s.sectionValueTable);
    record(io, "mainSectionFactor", s.mainSectionFactor);
    record(io, "mainSectionValue", s.mainSectionValue);
    record(io, "torsionResistanceCheck", s.torsionResistanceCheck);
    records(io, "steelPlateTable", s.steelPlateTable);
    records(io, "fiberboardReinforceTable", s.fiberboardReinforceTable);
    records(io, "bendingSectionTable", s.bendingSectionTable);
    records(io, "stiffeningRibTable", s.stiffeningRibTable);
    records(io, "subSectionDefine", s.subSectionDefine);
}

void Kq4Section::toJson2(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

// Fills this section directly, so an exception half-way leaves the keys read so far in place;
// fromJson(path) works on a copy to avoid that.
void Kq4Section::fromJson2(const nlohmann::json& obj)
{
    discardParamValues();
    Spanwork::readFields(obj, *this);
}

void Kq4Section::toJson(const std::string& path) const
{
    Spanwork::BuiltJson document;
    toJson2(document.value);
    // The modes were written above without their final comma; the file gets the full text. Read
    // back as "A,B,", it lets addTemMode("C") give "A,B,C,", where "A,B" would turn into "A,BC,".
    Spanwork::writeText(document.value, "strTemMode", strTemMode);
    Spanwork::writeJsonFile(path, document.value);
}

bool Kq4Section::fromJson(const std::string& path)
{
    Spanwork::BuiltJson document;
    document.value = Spanwork::readJsonFile(path);
    // Read into a copy, which appends to what this section holds as a read
    // in place would, and take it only when every key has been read.
    Kq4Section read(*this);
    // The copy shares its existing parts with this section, but reading only appends new ones and
    // leaves those alone, so an exception here does not alter this section.
    read.fromJson2(document.value);
    *this = read;
    // There is no path that returns false; a failure reaches the caller only as an exception.
    return true;
}
