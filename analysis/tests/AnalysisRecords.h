/*
 * Specialises Record for the analysis types, giving the typed contract suite a golden file, the
 * expected keys and a sample builder for each. A sample takes its values from one Sequence, and
 * nested records draw from that same sequence, so the order of the draws decides which value a
 * field gets. Nested types are specialised before the types that contain them. The two lists at
 * the end decide what is tested: a record missing from both is never run. They hold 24 and 23
 * types, and the number in NumberedFrom for the second list must equal the length of the first.
 */
#pragma once

// The analysis records registered in the contract suite: a sample with distinct
// values and the key set of the format for each.

#include "structure/tests/StructureRecords.h"

#include "analysis/BucklingAnalysis.h"
#include "analysis/ConstructionJsonInterface.h"
#include "analysis/EarthquakeJsonInterface.h"
#include "analysis/HForcePosition.h"
#include "analysis/HorizontalInfluenceLine.h"
#include "analysis/ImpactStandMethod.h"
#include "analysis/InfluenceSurface.h"
#include "analysis/KQ4OperStageGeneral.h"
#include "analysis/KnockAnalysisJsonInterface.h"
#include "analysis/LoadInfo.h"
#include "analysis/Loads.h"
#include "analysis/OperationBuckling.h"
#include "analysis/OperationJsonInterface.h"
#include "analysis/OperationReactionForce.h"
#include "analysis/OperationShakeSelf.h"
#include "analysis/StageActions.h"
#include "analysis/VerticalInfluenceLine.h"
#include "core/tests/RecordContract.h"

namespace contract {

using namespace Spanwork;

// The runs that the load records share, filled in reading order.
template <class T>
void sampleForces(Sequence& s, T& x)
{
    // Six draws in a fixed order. T must have members with exactly these names, which is why
    // PileCapInertialForce, with its m_ prefix, draws its own six. Reordering these lines would
    // move values between fields in every sample that uses the function, and so away from the
    // golden files.
    x.fx = s.real();
    x.fy = s.real();
    x.fz = s.real();
    x.mx = s.real();
    x.my = s.real();
    x.mz = s.real();
}

// Serves the three linear load records. Their own members are drawn before the call, so the two
// positions and two loads come last in the sequence.
template <class T>
void sampleSpan(Sequence& s, T& x)
{
    // Each load follows its own position, so the draws inside the start position come before
    // startLoad, and those of the end position lie between the two loads. Grouping the positions
    // together would change the values.
    x.startPos = s.make<PositionInfo>();
    x.startLoad = s.real();
    x.endPos = s.make<PositionInfo>();
    x.endLoad = s.real();
}

// ---- Stage actions and loads ----

template <>
struct Record<ComponentInstallUninstall> : RecordDefaults {
    // Throughout this header the golden file bears the name of the type, so a new record needs its
    // own JSON file in the same directory.
    static constexpr const char* golden = "analysis/tests/golden/ComponentInstallUninstall.json";
    // These strings are the keys of the JSON format, not merely member names. Adding a field to
    // the type's JSON means adding its key here, a draw in the sample and an entry in the golden
    // file.
    static Keys keys() { return {"option", "component", "componentPart"}; }
    // Elements of a braced list are evaluated from left to right, unlike the arguments of an
    // ordinary call, so the three draws have a defined order. They are all texts, so the compiler
    // would not notice if two members of the type changed places.
    static ComponentInstallUninstall sample(Sequence& s) { return {s.text(), s.text(), s.text()}; }
};

// Same shape as ComponentInstallUninstall, three texts given by position. Because each draw
// differs, a value written under the wrong one of the three keys does not match the golden file.
template <>
struct Record<TendonInstallUninstall> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/TendonInstallUninstall.json";
    static Keys keys() { return {"option", "tendonName", "tendonGroup"}; }
    static TendonInstallUninstall sample(Sequence& s) { return {s.text(), s.text(), s.text()}; }
};

// All three values are texts, temMode included. Both the construction and the operation stage
// records nest this type.
template <>
struct Record<GradientTemperature> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/GradientTemperature.json";
    static Keys keys() { return {"name", "component", "temMode"}; }
    static GradientTemperature sample(Sequence& s) { return {s.text(), s.text(), s.text()}; }
};

// Five texts given by position, so the list here must keep the order in which the type takes them.
// The construction stage holds one of these directly rather than in a list.
template <>
struct Record<HangBasket> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HangBasket.json";
    static Keys keys() { return {"install", "pouring", "anchor", "forward", "uninstall"}; }
    static HangBasket sample(Sequence& s) { return {s.text(), s.text(), s.text(), s.text(), s.text()}; }
};

// The only number is m_force; the cable number is a text in spite of its name. The m_ prefix is
// part of the JSON keys as well as of the members.
template <>
struct Record<AdjustChain> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/AdjustChain.json";
    static Keys keys() { return {"m_cableGroup", "m_cableNum", "m_force", "m_adjustType"}; }
    static AdjustChain sample(Sequence& s)
    {
        // Filled member by member, so the order of the draws is set by these lines and does not
        // depend on the order in which the type declares its members.
        AdjustChain x;
        x.m_cableGroup = s.text();
        x.m_cableNum = s.text();
        x.m_force = s.real();
        x.m_adjustType = s.text();
        return x;
    }
};

// Used by both stage records, which also carry a method text and an axis line text beside their
// list of these.
template <>
struct Record<PreventOverturn> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/PreventOverturn.json";
    static Keys keys() { return {"name", "num", "point"}; }
    static PreventOverturn sample(Sequence& s)
    {
        PreventOverturn x;
        x.name = s.text();
        x.num = s.text();
        // Two different texts, so a reader or writer that swaps the two parts of the point gives a
        // visible difference.
        x.point = {s.text(), s.text()};
        return x;
    }
};

// Has no type key, unlike PointLoad, and so 10 keys instead of 11. The Load record of the
// earthquake analysis reuses it.
template <>
struct Record<BucklingPointLoad> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/BucklingPointLoad.json";
    static Keys keys() { return {"id", "position", "name", "coord", "fx", "fy", "fz", "mx", "my", "mz"}; }
    static BucklingPointLoad sample(Sequence& s)
    {
        BucklingPointLoad x;
        x.id = s.integer();
        x.name = s.text();
        // Here coord is drawn before the position, while PointLoad draws the position first. The
        // two samples are therefore not interchangeable, even though they share sampleForces for
        // the rest.
        x.coord = s.text();
        x.position = s.make<PositionInfo>();
        sampleForces(s, x);
        return x;
    }
};

// Has neither type nor coord, unlike LinearLoad: 7 keys against 9. The last four are filled by
// sampleSpan.
template <>
struct Record<BucklingLinearLoad> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/BucklingLinearLoad.json";
    static Keys keys() { return {"id", "name", "direction", "startPos", "startLoad", "endPos", "endLoad"}; }
    static BucklingLinearLoad sample(Sequence& s)
    {
        BucklingLinearLoad x;
        x.id = s.integer();
        x.name = s.text();
        x.direction = s.text();
        sampleSpan(s, x);
        return x;
    }
};

// Nests the two buckling load types and is itself nested by both stage records, so a change to its
// format also changes their golden files.
template <>
struct Record<BucklingAnalysis> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/BucklingAnalysis.json";
    static Keys keys() { return {"modNumber", "wholeTemp", "gradientTemp", "linearLoads", "pointLoads"}; }
    static BucklingAnalysis sample(Sequence& s)
    {
        BucklingAnalysis x;
        // An integer here, whereas OperationBuckling, OperationShakeSelf and
        // EarthquakeAnalysisGeneral hold a modNumber as text.
        x.modNumber = s.integer();
        x.wholeTemp = s.text();
        x.gradientTemp = s.text();
        // The linear load is built before the point load, although both are just one-element
        // lists. Each nested sample moves the sequence on, so exchanging the two lines would
        // change the values inside both.
        x.linearLoads = {s.make<BucklingLinearLoad>()};
        x.pointLoads = {s.make<BucklingPointLoad>()};
        return x;
    }
};

// The fullest of the three linear load records: LinearLoadInfo drops id, name and type, and
// BucklingLinearLoad drops type and coord.
template <>
struct Record<LinearLoad> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/LinearLoad.json";
    static Keys keys()
    {
        return {"id", "name", "type", "direction", "coord", "startPos", "startLoad", "endPos", "endLoad"};
    }
    static LinearLoad sample(Sequence& s)
    {
        LinearLoad x;
        x.id = s.integer();
        x.name = s.text();
        x.type = s.text();
        x.direction = s.text();
        x.coord = s.text();
        // The five draws above come first, then the four of the span. A new member of LinearLoad
        // drawn above this line would shift the values of the positions and loads as well.
        sampleSpan(s, x);
        return x;
    }
};

// Carries its position as a nested PositionInfo, where ConcentratedLoadInfo has only a text. The
// stage records and the knock analysis record all nest this type.
template <>
struct Record<PointLoad> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/PointLoad.json";
    static Keys keys() { return {"id", "name", "type", "position", "coord", "fx", "fy", "fz", "mx", "my", "mz"}; }
    static PointLoad sample(Sequence& s)
    {
        PointLoad x;
        x.id = s.integer();
        x.name = s.text();
        x.type = s.text();
        // The nested position takes its draws here, between type and coord, so a change to the
        // PositionInfo sample also shifts the coord and the six values after it.
        x.position = s.make<PositionInfo>();
        x.coord = s.text();
        sampleForces(s, x);
        return x;
    }
};

// The form without id, name and type that LoadInfo holds. It still has full PositionInfo ends,
// drawn by sampleSpan.
template <>
struct Record<LinearLoadInfo> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/LinearLoadInfo.json";
    static Keys keys() { return {"direction", "coord", "startPos", "startLoad", "endPos", "endLoad"}; }
    static LinearLoadInfo sample(Sequence& s)
    {
        LinearLoadInfo x;
        x.direction = s.text();
        x.coord = s.text();
        sampleSpan(s, x);
        return x;
    }
};

// The counterpart of LinearLoadInfo for single points, also without id, name and type.
template <>
struct Record<ConcentratedLoadInfo> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/ConcentratedLoadInfo.json";
    static Keys keys() { return {"position", "coord", "fx", "fy", "fz", "mx", "my", "mz"}; }
    static ConcentratedLoadInfo sample(Sequence& s)
    {
        ConcentratedLoadInfo x;
        // A plain text, not a nested PositionInfo, so a single draw is enough.
        x.position = s.text();
        x.coord = s.text();
        sampleForces(s, x);
        return x;
    }
};

// Pairs the two short load forms. The Load record further down has the same two key names but
// holds the buckling load types, so the JSON of one does not fit the other.
template <>
struct Record<LoadInfo> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/LoadInfo.json";
    static Keys keys() { return {"pointLoad", "linearLoad"}; }
    static LoadInfo sample(Sequence& s)
    {
        LoadInfo x;
        // One element in each list is enough to take the nested format through the JSON. The point
        // load is drawn first, the reverse of the order in Load.
        x.pointLoad = {s.make<ConcentratedLoadInfo>()};
        x.linearLoad = {s.make<LinearLoadInfo>()};
        return x;
    }
};

// Most keys end in an underscore, which belongs to the format and must be kept. There are 11 keys:
// three integers and eight texts.
template <>
struct Record<HForcePosition> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HForcePosition.json";
    static Keys keys()
    {
        return {"m_strExpression", "m_strUserExpression", "component_name_", "component_id_", "segment_name_",
                "segment_id_", "node_list_", "select_type_", "xdir_distance_", "ydir_distance_", "zdir_distance_"};
    }
    static HForcePosition sample(Sequence& s)
    {
        HForcePosition x;
        x.m_strExpression = s.text();
        x.m_strUserExpression = s.text();
        x.component_name_ = s.text();
        // The two ids and the selection type are integers, drawn between the texts in member
        // order.
        x.component_id_ = s.integer();
        x.segment_name_ = s.text();
        x.segment_id_ = s.integer();
        x.node_list_ = s.text();
        x.select_type_ = s.integer();
        // The three distances are texts rather than reals, so a number drawn with s.real() would
        // not suit these members.
        x.xdir_distance_ = s.text();
        x.ydir_distance_ = s.text();
        x.zdir_distance_ = s.text();
        return x;
    }
};

// The largest record here, with 23 keys. It nests load, support, constraint and connection
// records, so a format change in one of those also appears in this golden file.
template <>
struct Record<ConstructionJsonInterface> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/ConstructionJsonInterface.json";
    static Keys keys()
    {
        // The spellings are those of the format and have to be kept letter for letter, since a key
        // is matched as a whole string.
        return {"name",
                "dayCount",
                "tempAverage",
                "tempUp",
                "tempDown",
                "note",
                "createTendonMatrix",
                "m_data_linear_load",
                "m_data_concentrated_load",
                "m_data_forced_displacement",
                "m_data_gradient_temperature",
                "m_data_boundary_support",
                "m_data_master_slave_constraint",
                "m_data_freedom_release",
                "m_data_buckling",
                "m_data_component_install_uninstall",
                "m_data_tendon_install_uninstall",
                "m_data_elastic_connection",
                "hangBasket",
                "m_data_prevent_oveturns",
                "m_prevent_oveturn_method",
                "m_pavent_axisLine",
                "m_data_adjust_chain"};
    }
    static ConstructionJsonInterface sample(Sequence& s)
    {
        ConstructionJsonInterface x;
        x.name = s.text();
        // The draws do not follow the key list: note is drawn second but stands sixth among the
        // keys. The values in the golden file go with the order of these lines.
        x.note = s.text();
        x.dayCount = s.integer();
        x.tempAverage = s.real();
        x.tempUp = s.real();
        x.tempDown = s.real();
        // A bool has only two values, so it is set to a literal instead of being drawn from the
        // sequence.
        x.createTendonMatrix = true;
        // From here each list receives one nested sample. An empty list would leave the element
        // format of that key untested.
        x.m_data_component_install_uninstall = {s.make<ComponentInstallUninstall>()};
        x.m_data_tendon_install_uninstall = {s.make<TendonInstallUninstall>()};
        x.m_data_boundary_support = {s.make<BoundarySupport>()};
        x.m_data_master_slave_constraint = {s.make<MasterSlaveConstraint>()};
        x.m_data_elastic_connection = {s.make<ElasticConnection>()};
        x.m_data_freedom_release = {s.make<FreedomRelease>()};
        x.m_data_concentrated_load = {s.make<PointLoad>()};
        x.m_data_linear_load = {s.make<LinearLoad>()};
        x.m_data_forced_displacement = {s.make<ForcedDisplacement>()};
        x.m_data_gradient_temperature = {s.make<GradientTemperature>()};
        // The basket and the buckling data are single objects, not lists, so they are assigned
        // without the braces used around the other nested samples.
        x.hangBasket = s.make<HangBasket>();
        x.m_data_buckling = s.make<BucklingAnalysis>();
        // These two texts are drawn before the list they belong with; the operation stage sample
        // uses the same order.
        x.m_prevent_oveturn_method = s.text();
        x.m_pavent_axisLine = s.text();
        x.m_data_prevent_oveturns = {s.make<PreventOverturn>()};
        x.m_data_adjust_chain = {s.make<AdjustChain>()};
        return x;
    }
};

// ---- Operation stage and live load ----

template <>
struct Record<ImpactStandMethod> : RecordDefaults {
    // The type keeps the values of both the highway and the railway method in one record, so the
    // sample fills all 14 fields at once, a combination that neither setter takes as arguments.
    static constexpr const char* golden = "analysis/tests/golden/ImpactStandMethod.json";
    static Keys keys()
    {
        // Some keys differ only in case or by a letter: dF and df are separate fields, as are dHg,
        // dhc and dh. Distinct values in the sample show when two of them are mixed up.
        return {"standType", "structorType", "strComponent", "strNode", "iSide", "dL", "dM1", "dF", "dN", "dHg", "dhc",
                "dh", "dnada", "df"};
    }
    static ImpactStandMethod sample(Sequence& s)
    {
        ImpactStandMethod x;
        x.standType = s.integer();
        x.structorType = s.text();
        // Drawn apart from the other reals because both methods take it; dM1 to dHg belong to the
        // highway setter and dhc to df to the railway one.
        x.dL = s.real();
        x.strComponent = s.text();
        x.strNode = s.text();
        x.iSide = s.integer();
        x.dM1 = s.real();
        x.dF = s.real();
        x.dN = s.real();
        x.dHg = s.real();
        x.dhc = s.real();
        x.dh = s.real();
        x.dnada = s.real();
        x.df = s.real();
        return x;
    }
};

// The horizontal arrangement entry that InfluenceSurface lists directly. It places a lane group by
// axis and offset, where HorArrangeMul has a width and a location text.
template <>
struct Record<HorArrange> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HorArrange.json";
    static Keys keys() { return {"lineType", "axis", "offset", "laneNum"}; }
    static HorArrange sample(Sequence& s)
    {
        HorArrange x;
        x.lineType = s.text();
        x.axis = s.text();
        x.offset = s.real();
        x.laneNum = s.integer();
        return x;
    }
};

// Looks like HArrange with a location added. It appears only inside MulSecMethod.
template <>
struct Record<HorArrangeMul> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HorArrangeMul.json";
    static Keys keys() { return {"type", "width", "laneNum", "location"}; }
    static HorArrangeMul sample(Sequence& s)
    {
        HorArrangeMul x;
        x.type = s.text();
        x.width = s.real();
        x.laneNum = s.integer();
        x.location = s.text();
        return x;
    }
};

// Two reals and a list, nested in turn by InfluenceSurface, so that record reaches three levels
// down.
template <>
struct Record<MulSecMethod> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/MulSecMethod.json";
    static Keys keys() { return {"x", "y", "horArrange"}; }
    static MulSecMethod sample(Sequence& s)
    {
        MulSecMethod x;
        x.x = s.real();
        x.y = s.real();
        // Two elements with different values, so a change in the order of the list shows, which a
        // single element could not reveal.
        x.horArrange = {s.make<HorArrangeMul>(), s.make<HorArrangeMul>()};
        return x;
    }
};

// Fills both horArrange and mulArrange whatever arrangeType says: the sample tests the format, not
// a consistent set of inputs.
template <>
struct Record<InfluenceSurface> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/InfluenceSurface.json";
    static Keys keys()
    {
        return {"id", "name", "units", "road", "offset", "span", "arrangeType", "horArrange", "mulArrange", "carLoad",
                "crowdLoad", "carFactor", "crowdFactor", "impactFactorP", "impactFactorN", "impactStandMethod",
                "loadStep", "sidewalkWidth"};
    }
    static InfluenceSurface sample(Sequence& s)
    {
        InfluenceSurface x;
        x.id = s.integer();
        x.name = s.text();
        x.units = {s.text(), s.text()};
        x.road = s.text();
        x.offset = s.real();
        // Real numbers and texts alternate in this type, so the kind of each draw has to follow
        // the member and cannot be told from its name.
        x.span = s.real();
        x.arrangeType = s.text();
        x.horArrange = {s.make<HorArrange>()};
        x.mulArrange = {s.make<MulSecMethod>()};
        x.carLoad = s.text();
        x.crowdLoad = s.text();
        x.carFactor = s.real();
        x.crowdFactor = s.real();
        // The impact factors are texts here, as are loadStep and sidewalkWidth, while
        // VerticalInfluenceLine keeps its impact factors and sidewalk width as doubles. Copying
        // lines from one sample to the other would therefore use the wrong draw.
        x.impactFactorP = s.text();
        x.impactFactorN = s.text();
        x.impactStandMethod = s.make<ImpactStandMethod>();
        x.loadStep = s.text();
        x.sidewalkWidth = s.text();
        return x;
    }
};

// The keys match the 12 entries of fields() in VerticalInfluenceLine.cpp, one for one.
template <>
struct Record<VerticalInfluenceLine> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/VerticalInfluenceLine.json";
    static Keys keys()
    {
        return {"id", "name", "span", "units", "activeLoad", "activeFactor", "drivingLine", "partialLoadD",
                "impactFactorP", "impactFactorN", "impactStandMethod", "sidewalkWidth"};
    }
    static VerticalInfluenceLine sample(Sequence& s)
    {
        // The default constructor draws an ID from the library's own source, which says nothing
        // about the sequence; the sample replaces it at the end.
        VerticalInfluenceLine x;
        x.name = s.text();
        x.span = s.real();
        x.activeLoad = s.text();
        x.drivingLine = s.text();
        x.units = {s.text(), s.text()};
        // The outer braces are the list and the inner ones its single pair: the position is drawn
        // first, then the factor.
        x.activeFactor = {{s.make<PositionInfo>(), s.real()}};
        x.partialLoadD = s.text();
        x.impactFactorP = s.real();
        x.impactFactorN = s.real();
        x.impactStandMethod = s.make<ImpactStandMethod>();
        x.sidewalkWidth = s.real();
        // Drawn last, as id is also the last member of the class, though it is the first key.
        // Without this line the id would depend on how many IDs were drawn earlier in the run, and
        // no golden file could hold it.
        x.id = s.integer();
        return x;
    }
};

// The entry type of HorizontalLayoutData, with one text, one real and one integer.
template <>
struct Record<HArrange> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HArrange.json";
    static Keys keys() { return {"type", "width", "laneNum"}; }
    static HArrange sample(Sequence& s)
    {
        HArrange x;
        x.type = s.text();
        x.width = s.real();
        x.laneNum = s.integer();
        return x;
    }
};

// One start position for the whole layout, followed by the entries of arrange; the entries
// themselves carry no position.
template <>
struct Record<HorizontalLayoutData> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HorizontalLayoutData.json";
    static Keys keys() { return {"m_start_position", "arrange"}; }
    static HorizontalLayoutData sample(Sequence& s)
    {
        HorizontalLayoutData x;
        x.m_start_position = s.make<PositionInfo>();
        // Two entries show whether the order along the layout is kept.
        x.arrange = {s.make<HArrange>(), s.make<HArrange>()};
        return x;
    }
};

// Has 11 keys. Unlike the vertical case it has no span, driving line or sidewalk width, and it
// adds crowd data and a layout.
template <>
struct Record<HorizontalInfluenceLine> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/HorizontalInfluenceLine.json";
    static Keys keys()
    {
        return {"id", "name", "units", "activeLoad", "crowd", "activeFactor", "crowdFactor", "bridgeLayout",
                "impactFactorP", "impactFactorN", "impactStandMethod"};
    }
    static HorizontalInfluenceLine sample(Sequence& s)
    {
        HorizontalInfluenceLine x;
        x.name = s.text();
        x.units = {s.text()};
        x.activeLoad = s.text();
        x.activeFactor = {{s.make<PositionInfo>(), s.real()}};
        x.crowd = s.text();
        // Two pairs here against one in activeFactor, so the lists differ in length as well as in
        // values if one is stored in place of the other.
        x.crowdFactor = {{s.make<PositionInfo>(), s.real()}, {s.make<PositionInfo>(), s.real()}};
        x.bridgeLayout = s.make<HorizontalLayoutData>();
        x.impactFactorP = s.real();
        x.impactFactorN = s.real();
        x.impactStandMethod = s.make<ImpactStandMethod>();
        // Set from the sequence after everything else, as in the vertical case, so that the sample
        // has a fixed id.
        x.id = s.integer();
        return x;
    }
};

// The single m_General object of the operation stage: one integer, two reals and a text.
template <>
struct Record<KQ4OperStageGeneral> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/KQ4OperStageGeneral.json";
    static Keys keys() { return {"m_nCSDuration", "m_dIncreTemp", "m_dDecreTemp", "m_negativeLoad"}; }
    static KQ4OperStageGeneral sample(Sequence& s)
    {
        KQ4OperStageGeneral x;
        x.m_nCSDuration = s.integer();
        x.m_dIncreTemp = s.real();
        x.m_dDecreTemp = s.real();
        x.m_negativeLoad = s.text();
        return x;
    }
};

// Its two load lists hold plain texts rather than load records, so this type does not depend on
// the load formats above.
template <>
struct Record<OperationShakeSelf> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/OperationShakeSelf.json";
    static Keys keys() { return {"modNumber", "loadToQuality", "pointLoad", "uniformLoad"}; }
    static OperationShakeSelf sample(Sequence& s)
    {
        OperationShakeSelf x;
        x.modNumber = s.text();
        x.loadToQuality = s.text();
        // The entries have different widths: two texts for a point load and three for a uniform
        // load. Two point entries also let a change of their order show.
        x.pointLoad = {{s.text(), s.text()}, {s.text(), s.text()}};
        x.uniformLoad = {{s.text(), s.text(), s.text()}};
        return x;
    }
};

// A name with a list of supports, given as texts and not as nested support records.
template <>
struct Record<OperationReactionForce> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/OperationReactionForce.json";
    static Keys keys() { return {"name", "supports"}; }
    static OperationReactionForce sample(Sequence& s)
    {
        OperationReactionForce x;
        x.name = s.text();
        x.supports = {s.text(), s.text()};
        return x;
    }
};

// A separate type from BucklingAnalysis, which is what m_Bucking in the operation stage record
// holds. Here the modNumber is a text and a combination list stands in place of the two load
// lists.
template <>
struct Record<OperationBuckling> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/OperationBuckling.json";
    static Keys keys() { return {"modNumber", "wholeTemp", "gradientTemp", "bucklingCombination"}; }
    static OperationBuckling sample(Sequence& s)
    {
        OperationBuckling x;
        x.modNumber = s.text();
        x.wholeTemp = s.text();
        x.gradientTemp = s.text();
        // One entry made of two texts; the outer braces are the list.
        x.bucklingCombination = {{s.text(), s.text()}};
        return x;
    }
};

// Wraps a list of PointLoad under a single key, so its JSON is an object and not a bare array.
template <>
struct Record<KnockAnalysisJsonInterface> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/KnockAnalysisJsonInterface.json";
    static Keys keys() { return {"pointLoads"}; }
    static KnockAnalysisJsonInterface sample(Sequence& s)
    {
        KnockAnalysisJsonInterface x;
        x.pointLoads = {s.make<PointLoad>(), s.make<PointLoad>()};
        return x;
    }
};

// Collects the operation stage under 14 keys: three single objects, nine lists and two texts.
template <>
struct Record<OperationJsonInterface> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/OperationJsonInterface.json";
    static Keys keys()
    {
        return {"m_General",
                "m_vecLinearLoad",
                "m_vecPointLoad",
                "m_vecForcedDisplace",
                "m_vecGradientTemperature",
                "m_vecZxLiveLoad",
                "m_vecHxLiveLoad",
                "m_vecInfluenceSurface",
                "m_vecConcurrentReaction",
                "m_Bucking",
                "m_Vibration",
                "m_data_prevent_oveturns",
                "m_prevent_oveturn_method",
                "m_pavent_axisLine"};
    }
    static OperationJsonInterface sample(Sequence& s)
    {
        OperationJsonInterface x;
        // The general data, buckling and vibration are assigned as single objects; the m_vec
        // members take one-element lists.
        x.m_General = s.make<KQ4OperStageGeneral>();
        x.m_vecLinearLoad = {s.make<LinearLoad>()};
        x.m_vecPointLoad = {s.make<PointLoad>()};
        x.m_vecForcedDisplace = {s.make<ForcedDisplacement>()};
        x.m_vecGradientTemperature = {s.make<GradientTemperature>()};
        // The two live load lists hold different types: the vertical influence line goes under the
        // Zx key and the horizontal one under the Hx key.
        x.m_vecZxLiveLoad = {s.make<VerticalInfluenceLine>()};
        x.m_vecHxLiveLoad = {s.make<HorizontalInfluenceLine>()};
        x.m_vecInfluenceSurface = {s.make<InfluenceSurface>()};
        x.m_vecConcurrentReaction = {s.make<OperationReactionForce>()};
        // Takes BucklingAnalysis, the same type as the construction stage, and so brings the two
        // buckling load formats into this golden file.
        x.m_Bucking = s.make<BucklingAnalysis>();
        x.m_Vibration = s.make<OperationShakeSelf>();
        x.m_prevent_oveturn_method = s.text();
        x.m_pavent_axisLine = s.text();
        x.m_data_prevent_oveturns = {s.make<PreventOverturn>()};
        return x;
    }
};

// ---- Earthquake analysis ----

template <>
struct Record<EarthquakeAnalysisGeneral> : RecordDefaults {
    // Of the 14 fields 11 are texts, including those with names of ratios and factors, and the
    // other three are bools.
    static constexpr const char* golden = "analysis/tests/golden/EarthquakeAnalysisGeneral.json";
    static Keys keys()
    {
        return {"note",
                "checkComponent",
                "modNumber",
                "spectrumReduction",
                "internalForceReduction",
                "timeHistoryRule",
                "considerInternalForce",
                "dampingRatio",
                "checkMethod",
                "foundationMFactor",
                "foundationCapacityFactor",
                "loadToQuality",
                "outputNormalSecStrengthByM",
                "strength_using_stdvalue"};
    }
    static EarthquakeAnalysisGeneral sample(Sequence& s)
    {
        EarthquakeAnalysisGeneral x;
        x.note = s.text();
        x.checkComponent = s.text();
        x.modNumber = s.text();
        x.spectrumReduction = s.text();
        x.internalForceReduction = s.text();
        x.timeHistoryRule = s.text();
        // The three bools are literals, two true and one false. Flags with equal values cannot be
        // told apart if they are swapped; the false one can.
        x.considerInternalForce = true;
        x.dampingRatio = s.text();
        x.checkMethod = s.text();
        x.outputNormalSecStrengthByM = false;
        x.foundationMFactor = s.text();
        x.foundationCapacityFactor = s.text();
        x.loadToQuality = s.text();
        x.strength_using_stdvalue = true;
        return x;
    }
};

// Built by position from a nested position, a real and a text. Here the types differ, so most
// changes in the order of the members would stop the code from compiling.
template <>
struct Record<EarthquakePointMass> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/EarthquakePointMass.json";
    static Keys keys() { return {"pos", "mass", "direction"}; }
    static EarthquakePointMass sample(Sequence& s) { return {s.make<PositionInfo>(), s.real(), s.text()}; }
};

// The distributed counterpart of EarthquakePointMass, with two positions and one mass value for
// the whole length.
template <>
struct Record<EarthquakeLinerMass> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/EarthquakeLinerMass.json";
    static Keys keys() { return {"beginPos", "endPos", "mass", "direction"}; }
    static EarthquakeLinerMass sample(Sequence& s)
    {
        EarthquakeLinerMass x;
        // Both ends are drawn before the mass, unlike sampleSpan, where a load follows each
        // position.
        x.beginPos = s.make<PositionInfo>();
        x.endPos = s.make<PositionInfo>();
        x.mass = s.real();
        x.direction = s.text();
        return x;
    }
};

// Holds the buckling load types under the same keys as LoadInfo. EarthquakeJsonInterface uses this
// type for its loads, while the pushover record uses LoadInfo.
template <>
struct Record<Load> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/Load.json";
    static Keys keys() { return {"linearLoad", "pointLoad"}; }
    static Load sample(Sequence& s)
    {
        Load x;
        x.linearLoad = {s.make<BucklingLinearLoad>()};
        x.pointLoad = {s.make<BucklingPointLoad>()};
        return x;
    }
};

// Six texts, nested twice by ResponseSpectrum.
template <>
struct Record<RulePtr> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/RulePtr.json";
    static Keys keys() { return {"category", "g", "period", "coefficient", "type", "level"}; }
    static RulePtr sample(Sequence& s)
    {
        RulePtr x;
        x.category = s.text();
        // The period is drawn before g, although the key list has them the other way round; the
        // order of the draws is what fixes the values.
        x.period = s.text();
        x.g = s.text();
        x.coefficient = s.text();
        x.type = s.text();
        x.level = s.text();
        return x;
    }
};

// Has 12 keys: ten texts, vAngle among them, and two nested RulePtr objects.
template <>
struct Record<ResponseSpectrum> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/ResponseSpectrum.json";
    static Keys keys()
    {
        return {"hRule", "vRule", "hRulePtr", "vRulePtr", "hFunction", "vFunction", "calcDirection",
                "combinationMethod", "directionCombination", "effectRule", "vAngle", "oFfsetForce"};
    }
    static ResponseSpectrum sample(Sequence& s)
    {
        ResponseSpectrum x;
        x.hRule = s.text();
        x.vRule = s.text();
        // The two rules draw one after the other from the same sequence and so get different
        // values, which shows if the horizontal and vertical ones are exchanged.
        x.hRulePtr = s.make<RulePtr>();
        x.vRulePtr = s.make<RulePtr>();
        x.hFunction = s.text();
        x.vFunction = s.text();
        x.calcDirection = s.text();
        x.combinationMethod = s.text();
        x.directionCombination = s.text();
        x.effectRule = s.text();
        x.vAngle = s.text();
        x.oFfsetForce = s.text();
        return x;
    }
};

// A name with a list of pairs of reals.
template <>
struct Record<SeismicWave> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/SeismicWave.json";
    static Keys keys() { return {"name", "wave"}; }
    static SeismicWave sample(Sequence& s)
    {
        SeismicWave x;
        x.name = s.text();
        // Two points of two reals each. Four different numbers show both a swap within a point and
        // a change in the order of the points.
        x.wave = {{s.real(), s.real()}, {s.real(), s.real()}};
        return x;
    }
};

// The keys are the 14 that fields() in TimeHistory.cpp lists, in the same order.
template <>
struct Record<TimeHistory> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/TimeHistory.json";
    static Keys keys()
    {
        return {"name", "method", "angle", "lWave", "tWave", "vWave", "time", "timeStep", "stepNum", "linear",
                "deviation", "iterationNum", "period", "period2"};
    }
    static TimeHistory sample(Sequence& s)
    {
        TimeHistory x;
        x.name = s.text();
        x.method = s.text();
        x.angle = s.real();
        x.lWave = s.text();
        x.tWave = s.text();
        x.vWave = s.text();
        x.time = s.real();
        x.timeStep = s.real();
        // A real, since the member is a double; only iterationNum below takes an integer.
        x.stepNum = s.real();
        // The default is true, so false shows that the flag is really carried through the JSON;
        // true would look the same if it were lost.
        x.linear = false;
        x.deviation = s.real();
        x.iterationNum = s.integer();
        x.period = s.real();
        x.period2 = s.real();
        return x;
    }
};

// Joins two nested nodes, each with its own seat text. The values for angle, stiffness, factor and
// exponent are all texts.
template <>
struct Record<EarthquakeDamping> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/EarthquakeDamping.json";
    static Keys keys()
    {
        return {"name", "node1", "seat1", "node2", "seat2", "connectPos", "m_bground", "directionAngle",
                "stiffnessCoeff", "dampingFactor", "dampingExponent"};
    }
    static EarthquakeDamping sample(Sequence& s)
    {
        EarthquakeDamping x;
        x.name = s.text();
        // Each node is followed by its seat, so the draws of node2 come after seat1. Drawing both
        // nodes first would give other values.
        x.node1 = s.make<NodeSelectedInfo>();
        x.seat1 = s.text();
        x.node2 = s.make<NodeSelectedInfo>();
        x.seat2 = s.text();
        x.connectPos = s.text();
        x.m_bground = true;
        x.directionAngle = s.text();
        x.stiffnessCoeff = s.text();
        x.dampingFactor = s.text();
        x.dampingExponent = s.text();
        return x;
    }
};

// Twelve reals, nested three times by EarthquakePlasticHinge.
template <>
struct Record<YieldSurfaceParam> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/YieldSurfaceParam.json";
    static Keys keys() { return {"P0", "Pt", "My0", "Mz0", "a1", "a2", "a3", "b1", "b2", "b3", "a", "b"}; }
    static YieldSurfaceParam sample(Sequence& s)
    {
        // Filled by position with values of one kind, so a member inserted in the middle of the
        // type would shift all later values without a compile error. The order has to follow the
        // type; braces keep the draws going from left to right.
        return {s.real(), s.real(), s.real(), s.real(), s.real(), s.real(),
                s.real(), s.real(), s.real(), s.real(), s.real(), s.real()};
    }
};

// Three feature texts, each followed by its own YieldSurfaceParam: time history, pushover and
// strength.
template <>
struct Record<EarthquakePlasticHinge> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/EarthquakePlasticHinge.json";
    static Keys keys()
    {
        return {"name",
                "node",
                "type",
                "timeHistoryHingeFeature",
                "timeHistoryParam",
                "pushOverHingeFeature",
                "pushOverParam",
                "strengthHingeFeature",
                "strengthParam",
                "totalVRatio",
                "equivalentPlasticHingeLength",
                "maxAllowableAngle",
                "minAxialForce",
                "dDuctilityCoefficient"};
    }
    static EarthquakePlasticHinge sample(Sequence& s)
    {
        EarthquakePlasticHinge x;
        x.name = s.text();
        x.node = s.make<NodeSelectedInfo>();
        x.type = s.text();
        x.timeHistoryHingeFeature = s.text();
        // The three parameter sets take 12 draws each from the running sequence, so no two are
        // equal and a set stored under the wrong key shows.
        x.timeHistoryParam = s.make<YieldSurfaceParam>();
        x.pushOverHingeFeature = s.text();
        x.pushOverParam = s.make<YieldSurfaceParam>();
        x.strengthHingeFeature = s.text();
        x.strengthParam = s.make<YieldSurfaceParam>();
        // The only real that the hinge holds directly; the length, angle, axial force and
        // ductility after it are texts.
        x.totalVRatio = s.real();
        x.equivalentPlasticHingeLength = s.text();
        x.maxAllowableAngle = s.text();
        x.minAxialForce = s.text();
        x.dDuctilityCoefficient = s.text();
        return x;
    }
};

// Holds its node as a nested NodeSelectedInfo, whereas PushoverDisplacement names its node with a
// text.
template <>
struct Record<PushoverCheckPoint> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/PushoverCheckPoint.json";
    static Keys keys() { return {"node", "direction", "coefficient"}; }
    static PushoverCheckPoint sample(Sequence& s)
    {
        PushoverCheckPoint x;
        x.node = s.make<NodeSelectedInfo>();
        x.direction = s.text();
        x.coefficient = s.real();
        return x;
    }
};

// One integer and four texts; even m_value is a text. EarthquakePushover holds a single one as its
// movingValue.
template <>
struct Record<PushoverDisplacement> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/PushoverDisplacement.json";
    static Keys keys() { return {"m_type", "m_component", "node", "direction", "m_value"}; }
    static PushoverDisplacement sample(Sequence& s)
    {
        PushoverDisplacement x;
        x.m_type = s.integer();
        x.m_component = s.text();
        x.node = s.text();
        x.direction = s.text();
        x.m_value = s.text();
        return x;
    }
};

// Six reals between two texts, with the m_ prefix in both the members and the keys.
template <>
struct Record<PileCapInertialForce> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/PileCapInertialForce.json";
    static Keys keys() { return {"m_fundation", "m_coordSystem", "m_fx", "m_fy", "m_fz", "m_mx", "m_my", "m_mz"}; }
    static PileCapInertialForce sample(Sequence& s)
    {
        PileCapInertialForce x;
        x.m_fundation = s.text();
        x.m_fx = s.real();
        x.m_fy = s.real();
        x.m_fz = s.real();
        x.m_mx = s.real();
        x.m_my = s.real();
        x.m_mz = s.real();
        // Drawn last although it is the second key. The six reals come before it, so moving this
        // line up would exchange text values with no effect on the numbers only if both texts
        // stayed in this order.
        x.m_coordSystem = s.text();
        return x;
    }
};

// Combines lists, single objects and flags under 11 keys. The spelling of installledComponent is
// that of both the member and the key.
template <>
struct Record<EarthquakePushover> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/EarthquakePushover.json";
    static Keys keys()
    {
        return {"name", "installledComponent", "checkComponent", "checkMethod", "anti_shear", "checkPoint",
                "function_fix", "pilecapForces", "pushoverLoad", "movingValue", "dEqualFraction"};
    }
    static EarthquakePushover sample(Sequence& s)
    {
        EarthquakePushover x;
        x.name = s.text();
        // Both component lists hold the same type, one element each; only the different drawn
        // values tell them apart.
        x.installledComponent = {s.make<SegmentSelectedInfo>()};
        x.checkComponent = {s.make<SegmentSelectedInfo>()};
        x.checkMethod = s.text();
        x.anti_shear = true;
        x.checkPoint = {s.make<PushoverCheckPoint>()};
        // Set opposite to anti_shear, so the two flags cannot be swapped unnoticed.
        x.function_fix = false;
        x.pilecapForces = {s.make<PileCapInertialForce>()};
        // The load and the moving value are single objects and are both filled, since the sample
        // covers the format and does not choose between them.
        x.pushoverLoad = s.make<LoadInfo>();
        x.movingValue = s.make<PushoverDisplacement>();
        x.dEqualFraction = s.real();
        return x;
    }
};

// The top record of the earthquake analysis, with 17 keys. It comes after the records it nests,
// and a change to nearly any of them also changes its golden file.
template <>
struct Record<EarthquakeJsonInterface> : RecordDefaults {
    static constexpr const char* golden = "analysis/tests/golden/EarthquakeJsonInterface.json";
    static Keys keys()
    {
        return {"name",
                "general",
                "pointMass",
                "linerMass",
                "loads",
                "flexuralRigiditys",
                "supports",
                "constraints",
                "freedomReleases",
                "elasticConnections",
                "nonlinearConnections",
                "dampings",
                "plasticHinges",
                "responseSpectrums",
                "waves",
                "timeHistories",
                "pushovers"};
    }
    static EarthquakeJsonInterface sample(Sequence& s)
    {
        EarthquakeJsonInterface x;
        x.name = s.text();
        x.general = s.make<EarthquakeAnalysisGeneral>();
        x.pointMass = {s.make<EarthquakePointMass>()};
        x.linerMass = {s.make<EarthquakeLinerMass>()};
        // Both loads and responseSpectrums are single objects in spite of their plural names, so
        // they are assigned without braces.
        x.loads = s.make<Load>();
        // Two rows of unequal length, five texts and two, show that a row keeps its own length and
        // is not padded or cut to a fixed width.
        x.flexuralRigiditys = {{s.text(), s.text(), s.text(), s.text(), s.text()}, {s.text(), s.text()}};
        x.supports = {s.make<BoundarySupport>()};
        x.constraints = {s.make<MasterSlaveConstraint>()};
        x.freedomReleases = {s.make<FreedomRelease>()};
        x.elasticConnections = {s.make<ElasticConnection>()};
        x.nonlinearConnections = {s.make<NonlinearConnection>()};
        x.dampings = {s.make<EarthquakeDamping>()};
        x.plasticHinges = {s.make<EarthquakePlasticHinge>()};
        x.responseSpectrums = s.make<ResponseSpectrum>();
        x.waves = {s.make<SeismicWave>()};
        x.timeHistories = {s.make<TimeHistory>()};
        x.pushovers = {s.make<EarthquakePushover>()};
        return x;
    }
};

// In parts, one source each, so they compile in parallel; the tests are
// numbered as in one list (see NumberedFrom).
using AnalysisRecordsPart1 =
    testing::Types<ComponentInstallUninstall, TendonInstallUninstall, GradientTemperature, HangBasket, AdjustChain,
                   PreventOverturn, BucklingPointLoad, BucklingLinearLoad, BucklingAnalysis, LinearLoad, PointLoad,
                   LinearLoadInfo, ConcentratedLoadInfo, LoadInfo, HForcePosition, ConstructionJsonInterface,
                   ImpactStandMethod, HorArrange, HorArrangeMul, MulSecMethod, InfluenceSurface,
                   VerticalInfluenceLine, HArrange, HorizontalLayoutData>;
using AnalysisRecordsPart2 =
    testing::Types<HorizontalInfluenceLine, KQ4OperStageGeneral, OperationShakeSelf, OperationReactionForce,
                   OperationBuckling, KnockAnalysisJsonInterface, OperationJsonInterface, EarthquakeAnalysisGeneral,
                   EarthquakePointMass, EarthquakeLinerMass, Load, RulePtr, ResponseSpectrum, SeismicWave,
                   TimeHistory, EarthquakeDamping, YieldSurfaceParam, EarthquakePlasticHinge, PushoverCheckPoint,
                   PushoverDisplacement, PileCapInertialForce, EarthquakePushover, EarthquakeJsonInterface>;

} // namespace contract
