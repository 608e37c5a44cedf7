/*
 * Fills horizontal influence lines and converts them, with their deck layout and bands, to and
 * from JSON. A line draws its id on construction; afterwards its methods append decks, factors and
 * bands or set the start position and impact values. Layout calls are passed on to the contained
 * HorizontalLayoutData, and stand method calls to detail setters. Conversion nests the same way,
 * from line to layout to band, each with its own fields template.
 */
#include "analysis/HorizontalInfluenceLine.h"
#include "analysis/ImpactStandMethodSetters.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

void HorizontalLayoutData::setStartPosition(const std::string& component, const std::string& node, double dx,
                                            double dy, double dz)
{
    m_start_position.setData(component, node, dx, dy, dz);
}

void HorizontalLayoutData::addArrange(const std::string& type, double width, int laneNum)
{
    HArrange band;
    band.type = type;
    band.width = width;
    band.laneNum = laneNum;
    // Bands stay in call order. A saved band carries type, width and lane count but no offset, so
    // code that reorders this list loses the sequence for good.
    arrange.push_back(std::move(band));
}

// Each construction uses up an ID, even for a line that is about to be filled from JSON.
HorizontalInfluenceLine::HorizontalInfluenceLine() : id(lowID(drawID())) {}

// Draws an ID too, and keeps both load arguments as plain text without looking anything up.
HorizontalInfluenceLine::HorizontalInfluenceLine(const std::string& name_, const std::string& activeLoad_,
                                                 const std::string& crowd_)
    : name(name_), activeLoad(activeLoad_), crowd(crowd_), id(lowID(drawID()))
{
}

void HorizontalInfluenceLine::addBridgeDeck(const std::string& deck) { units.push_back(deck); }

void HorizontalInfluenceLine::addFactor(double dFactor, const std::string& component, const std::string& node,
                                        double dx, double dy, double dz)
{
    // Uses the same helper as addCrowdFactor; the target list is the only difference, so both
    // lists hold entries of one form.
    detail::appendPositionFactor(activeFactor, dFactor, component, node, dx, dy, dz);
}

void HorizontalInfluenceLine::addCrowdFactor(double dFactor, const std::string& component, const std::string& node,
                                             double dx, double dy, double dz)
{
    detail::appendPositionFactor(crowdFactor, dFactor, component, node, dx, dy, dz);
}

void HorizontalInfluenceLine::setHorizontalStartPosition(const std::string& component, const std::string& node,
                                                         double dx, double dy, double dz)
{
    // The line keeps no start position of its own; the value lives in bridgeLayout and is saved
    // with it.
    bridgeLayout.setStartPosition(component, node, dx, dy, dz);
}

void HorizontalInfluenceLine::addHorizontalArrange(const std::string& type, double width, int laneNum)
{
    bridgeLayout.addArrange(type, width, laneNum);
}

// These two numbers stand apart from the stand method below: setting them neither changes nor
// reads impactStandMethod, and both are saved.
void HorizontalInfluenceLine::setImpactFactor(double p, double n)
{
    impactFactorP = p;
    impactFactorN = n;
}

// Writes to the same impactStandMethod record as the railway setter, so a line has no separate
// place for each of the two methods.
void HorizontalInfluenceLine::setImpactFactorStandMethod(const std::string& structorType, double dL, double dM1,
                                                         double dF, double dN, double dHg,
                                                         const std::string& strComponent,
                                                         const std::string& strNode, int iSide)
{
    detail::setHighwayMethod(impactStandMethod, structorType, dL, dM1, dF, dN, dHg, strComponent, strNode, iSide);
}

// The argument types match those of the highway setter exactly (a text, five doubles, two texts,
// an int), so calling the wrong one still compiles; check what each double means first.
void HorizontalInfluenceLine::setImpactFactorStandMethodRailWay(const std::string& structorType, double dL,
                                                                double dhc, double dh, double dnada, double df,
                                                                const std::string& strComponent,
                                                                const std::string& strNode, int iSide)
{
    detail::setRailwayMethod(impactStandMethod, structorType, dL, dhc, dh, dnada, df, strComponent, strNode, iSide);
}

template <class IO>
void fields(IO& io, FieldRef<IO, HArrange>& band)
{
    io.text("type", band.type, Presence::Unchecked);
    io.value("width", band.width);
    io.value("laneNum", band.laneNum);
}

template <class IO>
void fields(IO& io, FieldRef<IO, HorizontalLayoutData>& layout)
{
    io.value("m_start_position", layout.m_start_position);
    io.list("arrange", layout.arrange, detail::stageList);
}

template <class IO>
void fields(IO& io, FieldRef<IO, HorizontalInfluenceLine>& line)
{
    // The constructor has already drawn an id; reading a stored one replaces it, so a saved line
    // keeps its identity.
    io.value("id", line.id);
    io.text("name", line.name, Presence::Unchecked);
    io.textList("units", line.units, detail::stageList);
    io.text("activeLoad", line.activeLoad, Presence::Unchecked);
    io.text("crowd", line.crowd, Presence::Unchecked);
    // Factor entries go through a dedicated reader and writer. Both factor lists must use the same
    // pair, since appendPositionFactor fills them alike.
    io.listWith("activeFactor", line.activeFactor, detail::stageList, detail::readPositionFactor,
                detail::writePositionFactor);
    io.listWith("crowdFactor", line.crowdFactor, detail::stageList, detail::readPositionFactor,
                detail::writePositionFactor);
    io.value("bridgeLayout", line.bridgeLayout);
    io.value("impactFactorP", line.impactFactorP);
    io.value("impactFactorN", line.impactFactorN);
    // One key serves the highway and the railway method alike, as both setters fill this record.
    io.value("impactStandMethod", line.impactStandMethod);
}

void to_json(json& j, const HArrange& band) { writeFields(j, band); }
void from_json(const json& j, HArrange& band) { readFields(j, band); }
void to_json(json& j, const HorizontalLayoutData& layout) { writeFields(j, layout); }
void from_json(const json& j, HorizontalLayoutData& layout) { readFields(j, layout); }
void to_json(json& j, const HorizontalInfluenceLine& line) { writeFields(j, line); }
void from_json(const json& j, HorizontalInfluenceLine& line) { readFields(j, line); }

} // namespace Spanwork
