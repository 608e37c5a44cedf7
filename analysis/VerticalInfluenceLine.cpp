/*
 * Builds a vertical influence line case step by step and converts it to and from JSON. A
 * constructor gives the object its ID, the add methods extend the lists, the set methods store
 * their arguments, and fields() names each member once for both directions. The calls may come in
 * any order, since none reads what another has stored.
 */
#include "analysis/VerticalInfluenceLine.h"
#include "analysis/ImpactStandMethodSetters.h"

#include "analysis/OperationJson.h"
#include "core/Fields.h"
#include "core/IDManager.h"

namespace Spanwork {

// The drawn ID goes through lowID to reach the int32_t member. Default construction uses up an ID
// even when from_json fills the object straight afterwards.
VerticalInfluenceLine::VerticalInfluenceLine() : id(lowID(drawID())) {}

VerticalInfluenceLine::VerticalInfluenceLine(const std::string& name_, double span_, const std::string& activeLoad_,
                                             const std::string& drivingLine_)
    : name(name_), span(span_), activeLoad(activeLoad_), drivingLine(drivingLine_), id(lowID(drawID()))
{
}

// Appends without looking for duplicates: adding the same deck twice leaves two entries in units.
void VerticalInfluenceLine::addBridgeDeck(const std::string& deck) { units.push_back(deck); }

// The factor is the first argument here but the second half of the stored pair, after the
// position.
void VerticalInfluenceLine::addFactor(double dFactor, const std::string& component, const std::string& node,
                                      double dx, double dy, double dz)
{
    detail::appendPositionFactor(activeFactor, dFactor, component, node, dx, dy, dz);
}

void VerticalInfluenceLine::setPartialArrange(const std::string& text) { partialLoadD = text; }

void VerticalInfluenceLine::setWalkWidth(double width) { sidewalkWidth = width; }

// Leaves impactStandMethod alone, so the two plain factors and the method data exist side by side
// and both are written.
void VerticalInfluenceLine::setImpactFactor(double p, double n)
{
    impactFactorP = p;
    impactFactorN = n;
}

void VerticalInfluenceLine::setImpactFactorStandMethod(const std::string& structorType, double dL, double dM1,
                                                       double dF, double dN, double dHg,
                                                       const std::string& strComponent, const std::string& strNode,
                                                       int iSide)
{
    detail::setHighwayMethod(impactStandMethod, structorType, dL, dM1, dF, dN, dHg, strComponent, strNode, iSide);
}

// Works on the same impactStandMethod member as the highway setter, so one object has room for one
// method record, not a list.
void VerticalInfluenceLine::setImpactFactorStandMethodRailWay(const std::string& structorType, double dL, double dhc,
                                                              double dh, double dnada, double df,
                                                              const std::string& strComponent,
                                                              const std::string& strNode, int iSide)
{
    detail::setRailwayMethod(impactStandMethod, structorType, dL, dhc, dh, dnada, df, strComponent, strNode, iSide);
}

template <class IO>
void fields(IO& io, FieldRef<IO, VerticalInfluenceLine>& line)
{
    // On reading, the id from the JSON takes the place of the one drawn by the constructor.
    io.value("id", line.id);
    io.text("name", line.name, Presence::Unchecked);
    io.value("span", line.span);
    io.textList("units", line.units, detail::stageList);
    io.text("activeLoad", line.activeLoad, Presence::Unchecked);
    io.listWith("activeFactor", line.activeFactor, detail::stageList, detail::readPositionFactor,
                detail::writePositionFactor);
    io.text("drivingLine", line.drivingLine, Presence::Unchecked);
    io.rawText("partialLoadD", line.partialLoadD);
    io.value("impactFactorP", line.impactFactorP);
    io.value("impactFactorN", line.impactFactorN);
    io.value("impactStandMethod", line.impactStandMethod);
    io.value("sidewalkWidth", line.sidewalkWidth);
}

void to_json(json& j, const VerticalInfluenceLine& line) { writeFields(j, line); }

void from_json(const json& j, VerticalInfluenceLine& line) { readFields(j, line); }

} // namespace Spanwork
