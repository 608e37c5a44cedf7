/*
 * Builds an influence-surface load case, renders its lane bands as delimited text and converts it
 * to and from JSON. Bands live in two independent lists: horArrange is filled by the surface's own
 * addArran, while mulArrange holds deck sections that are created by addMulArran and then filled
 * through the returned reference. The text forms nest, with commas between fields, semicolons
 * between bands, tildes after x and y, and a backquote after a section. They are computed on
 * request from the current lists and are not part of the JSON, which carries the lists themselves.
 */
#include "analysis/InfluenceSurface.h"
#include "analysis/ImpactStandMethodSetters.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"
#include "core/Format.h"
#include "core/IDManager.h"
#include "core/NumberText.h"

namespace Spanwork {

namespace {

// The "%f" text the surface keeps its step, width and factors in.
std::string fixedText(double v) { return formatFixed(v, 6); }

// The text forms of the bands joined by ";".
template <class Band>
std::string joinedBands(const std::vector<Band>& bands)
{
    std::string text;
    // The separator is skipped for index 0, so bands a and b give "a;b", one band gives no
    // semicolon and an empty list gives an empty text.
    for (std::size_t i = 0; i < bands.size(); ++i)
        text += (i ? ";" : "") + bands[i].getStr();
    return text;
}

} // namespace

HorArrange::HorArrange(const std::string& lineType_, const std::string& axis_, double offset_, int laneNum_)
    : lineType(lineType_), axis(axis_), offset(offset_), laneNum(laneNum_)
{
}

std::string HorArrange::getStr() const
{
    return lineType + "," + axis + "," + trimDecimalText(offset) + "," + std::to_string(laneNum);
}

std::string HorArrangeMul::getStr() const
{
    // The closing comma belongs to the format: with laneNum 2 and location "L" the text ends in
    // "2,L,", and two joined bands therefore meet as ",;".
    return type + "," + trimDecimalText(width) + "," + std::to_string(laneNum) + "," + location + ",";
}

MulSecMethod::MulSecMethod(double x_, double y_) : x(x_), y(y_) {}

void MulSecMethod::addArran(const std::string& type, double width, int laneNum, const std::string& location)
{
    // The band type has no constructor taking values, so it is filled member by member and then
    // moved into the list to spare a copy of its strings.
    HorArrangeMul band;
    band.type = type;
    band.width = width;
    band.laneNum = laneNum;
    band.location = location;
    horArrange.push_back(std::move(band));
}

std::string MulSecMethod::getStr() const
{
    // A section without bands still yields both tildes, so its text ends right after the second
    // one.
    return trimDecimalText(x) + "~" + trimDecimalText(y) + "~" + joinedBands(horArrange);
}

// The drawn ID is not final: id is in the field list below, so a later read can replace it.
InfluenceSurface::InfluenceSurface() : id(lowID(drawID())) {}

// The step and width are fixed to six decimals on entry: 0.5 is kept as "0.500000", and digits
// beyond the sixth decimal are lost.
InfluenceSurface::InfluenceSurface(const std::string& name_, double span_, const std::string& arrangeType_,
                                   double loadStep_, double sidewalkWidth_)
    : id(lowID(drawID())), name(name_), span(span_), arrangeType(arrangeType_), loadStep(fixedText(loadStep_)),
      sidewalkWidth(fixedText(sidewalkWidth_))
{
}

void InfluenceSurface::addBridgeDeck(const std::string& deck) { units.push_back(deck); }

// Line and offset are replaced together. Since the offset defaults to zero, calling this with just
// a line also clears an offset set earlier.
void InfluenceSurface::setDeckLine(const std::string& line, double dOffset)
{
    road = line;
    offset = dOffset;
}

void InfluenceSurface::addArran(const std::string& lineType, const std::string& axis, double offset_, int laneNum)
{
    horArrange.emplace_back(lineType, axis, offset_, laneNum);
}

MulSecMethod& InfluenceSurface::addMulArran(double x, double y)
{
    // Sections are stored by value, so growing the vector may move the existing ones. Finish
    // adding bands to one section before creating the next.
    mulArrange.emplace_back(x, y);
    return mulArrange.back();
}

void InfluenceSurface::setLoad(const std::string& carLoad_, double carFactor_, const std::string& crowdLoad_,
                               double crowdFactor_)
{
    carLoad = carLoad_;
    carFactor = carFactor_;
    crowdLoad = crowdLoad_;
    crowdFactor = crowdFactor_;
}

void InfluenceSurface::setImpactFactor(double p, double n)
{
    // Six decimals, as for the step: 0.3 becomes "0.300000" and zero becomes "0.000000".
    impactFactorP = fixedText(p);
    impactFactorN = fixedText(n);
}

void InfluenceSurface::setImpactFactorStandMethod(const std::string& structorType, double dL, double dM1, double dF,
                                                  double dN, double dHg, const std::string& strComponent,
                                                  const std::string& strNode, int iSide)
{
    // Touches just the method record; the direct pair impactFactorP and impactFactorN keeps
    // whatever setImpactFactor stored.
    detail::setHighwayMethod(impactStandMethod, structorType, dL, dM1, dF, dN, dHg, strComponent, strNode, iSide);
}

void InfluenceSurface::setImpactFactorStandMethodRailWay(const std::string& structorType, double dL, double dhc,
                                                         double dh, double dnada, double df,
                                                         const std::string& strComponent,
                                                         const std::string& strNode, int iSide)
{
    detail::setRailwayMethod(impactStandMethod, structorType, dL, dhc, dh, dnada, df, strComponent, strNode, iSide);
}

std::string InfluenceSurface::getStr() const
{
    std::string text;
    // The backquote ends a section and does not merely separate two, so the last one has it too;
    // with no sections the result is empty.
    for (const MulSecMethod& section : mulArrange)
        text += section.getStr() + "`";
    return text;
}

std::string InfluenceSurface::getArrangeStr() const { return joinedBands(horArrange); }

template <class IO>
void fields(IO& io, FieldRef<IO, HorArrange>& band)
{
    io.text("lineType", band.lineType, Presence::Unchecked);
    io.text("axis", band.axis, Presence::Unchecked);
    io.value("offset", band.offset);
    io.value("laneNum", band.laneNum);
}

template <class IO>
void fields(IO& io, FieldRef<IO, HorArrangeMul>& band)
{
    io.text("type", band.type, Presence::Unchecked);
    io.value("width", band.width);
    io.value("laneNum", band.laneNum);
    io.text("location", band.location, Presence::Unchecked);
}

template <class IO>
void fields(IO& io, FieldRef<IO, MulSecMethod>& section)
{
    io.value("x", section.x);
    io.value("y", section.y);
    io.list("horArrange", section.horArrange, detail::stageList);
}

template <class IO>
void fields(IO& io, FieldRef<IO, InfluenceSurface>& s)
{
    io.value("id", s.id);
    io.text("name", s.name, Presence::Unchecked);
    io.textList("units", s.units, detail::stageList);
    io.text("road", s.road, Presence::Unchecked);
    io.value("offset", s.offset);
    io.value("span", s.span);
    io.text("arrangeType", s.arrangeType, Presence::Unchecked);
    io.list("horArrange", s.horArrange, detail::stageList);
    io.list("mulArrange", s.mulArrange, detail::stageList);
    io.text("carLoad", s.carLoad, Presence::Unchecked);
    io.text("crowdLoad", s.crowdLoad, Presence::Unchecked);
    io.value("carFactor", s.carFactor);
    io.value("crowdFactor", s.crowdFactor);
    io.text("impactFactorP", s.impactFactorP, Presence::Unchecked);
    io.text("impactFactorN", s.impactFactorN, Presence::Unchecked);
    // The nested record has its own field list beside its setters, so its keys are changed there
    // and not here.
    io.value("impactStandMethod", s.impactStandMethod);
    io.rawText("loadStep", s.loadStep);
    io.rawText("sidewalkWidth", s.sidewalkWidth);
}

// Each pair below works from the one fields template of its type, which keeps the keys the same in
// both directions.
void to_json(json& j, const HorArrange& band) { writeFields(j, band); }
void from_json(const json& j, HorArrange& band) { readFields(j, band); }
void to_json(json& j, const HorArrangeMul& band) { writeFields(j, band); }
void from_json(const json& j, HorArrangeMul& band) { readFields(j, band); }
void to_json(json& j, const MulSecMethod& section) { writeFields(j, section); }
void from_json(const json& j, MulSecMethod& section) { readFields(j, section); }
void to_json(json& j, const InfluenceSurface& surface) { writeFields(j, surface); }
void from_json(const json& j, InfluenceSurface& surface) { readFields(j, surface); }

} // namespace Spanwork
