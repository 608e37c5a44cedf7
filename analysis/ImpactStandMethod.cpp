/*
 * Fills the impact-method record shared by the live-load cases and converts it to and from JSON.
 * Both setters pass through setCommon for the values the two methods share, then store their own
 * four coefficients. One field list serves both JSON directions, so a key changed there changes
 * for writing and reading alike.
 */
#include "analysis/ImpactStandMethod.h"
#include "analysis/ImpactStandMethodSetters.h"

#include "core/Fields.h"

namespace Spanwork {

namespace {

void setCommon(ImpactStandMethod& method, int32_t standType, const std::string& structorType, double dL,
               const std::string& strComponent, const std::string& strNode, int iSide)
{
    method.standType = standType;
    method.structorType = structorType;
    method.dL = dL;
    method.strComponent = strComponent;
    method.strNode = strNode;
    method.iSide = iSide;
}

} // namespace

namespace detail {

void setHighwayMethod(ImpactStandMethod& method, const std::string& structorType, double dL, double dM1, double dF,
                      double dN, double dHg, const std::string& strComponent, const std::string& strNode,
                      int iSide)
{
    // The 0 marks the highway method. After an earlier railway call the record has standType 0
    // while dhc, dh, dnada and df still hold the railway values, so readers must go by standType
    // and not by which coefficients are non-zero.
    setCommon(method, 0, structorType, dL, strComponent, strNode, iSide);
    method.dM1 = dM1;
    method.dF = dF;
    method.dN = dN;
    method.dHg = dHg;
}

void setRailwayMethod(ImpactStandMethod& method, const std::string& structorType, double dL, double dhc, double dh,
                      double dnada, double df, const std::string& strComponent, const std::string& strNode,
                      int iSide)
{
    setCommon(method, 1, structorType, dL, strComponent, strNode, iSide);
    method.dhc = dhc;
    method.dh = dh;
    method.dnada = dnada;
    method.df = df;
}

} // namespace detail

template <class IO>
void fields(IO& io, FieldRef<IO, ImpactStandMethod>& m)
{
    io.value("standType", m.standType);
    io.text("structorType", m.structorType, Presence::Unchecked);
    io.text("strComponent", m.strComponent, Presence::Unchecked);
    io.text("strNode", m.strNode, Presence::Unchecked);
    io.value("iSide", m.iSide);
    io.value("dL", m.dL);
    io.value("dM1", m.dM1);
    io.value("dF", m.dF);
    io.value("dN", m.dN);
    io.value("dHg", m.dHg);
    io.value("dhc", m.dhc);
    io.value("dh", m.dh);
    io.value("dnada", m.dnada);
    // JSON keys are case-sensitive, so "df" and "dF" are two separate entries and their spelling
    // must be kept.
    io.value("df", m.df);
}

void to_json(json& j, const ImpactStandMethod& method) { writeFields(j, method); }

void from_json(const json& j, ImpactStandMethod& method) { readFields(j, method); }

} // namespace Spanwork
