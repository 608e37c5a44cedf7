#include "girderdesk/model/Model.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/drawing/DrawingChecks.h"
#include "girderdesk/drawing/LayerNames.h"
#include "girderdesk/drawing/ReadDXF.h"
#include "girderdesk/drawing/StrayLines.h"
#include "girderdesk/form/FormTexts.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/model/Operation.h"
#include "girderdesk/model/SectionChecks.h"
#include "girderdesk/model/Steel.h"
#include "girderdesk/form/TableRow.h"
#include "girderdesk/model/Tendon.h"
#include "project/ProcessCounters.h"
#include "structure/MaterialDefine.h"

namespace Girderdesk {

namespace {

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

const char* const componentTemplate = "常规空间砼主梁";

// A girder line runs through every vertex once; a diaphragm line takes both
// ends of every segment, so its inner vertices stand twice.
Spanwork::ControlPolyLine* addLine(Spanwork::BridgeModel& bridge, const std::string& name,
                                   const std::vector<Vertex>& vertices, bool segmentEnds)
{
    Spanwork::ControlPolyLine* line = bridge.addControlLine2D(name, "T");
    if (!segmentEnds) {
        for (const Vertex& v : vertices)
            line->addPoint(v.x, v.y);
        return line;
    }
    for (std::size_t m = 1; m < vertices.size(); ++m) {
        line->addPoint(vertices[m - 1].x, vertices[m - 1].y);
        line->addPoint(vertices[m].x, vertices[m].y);
    }
    return line;
}

struct ComponentKind {
    std::string checkType;
    double weightFactor;
    double step;
};

// A component along the whole line, with its section at the start node.
Spanwork::BeamGJ& addComponent(Spanwork::BridgeModel& bridge, const std::string& name,
                               const Spanwork::ControlPolyLine& line, const std::string& section,
                               const ComponentKind& kind)
{
    Spanwork::BeamGJ* beam = bridge.addBeamByLine(name, line, "0", "L");
    beam->setSection("1", "L", section);
    beam->setBaseData(kind.checkType, componentTemplate);
    beam->beamInfo.weightFactor = kind.weightFactor;
    beam->beamInfo.loadAge = 28;
    beam->densify(kind.step);
    return *beam;
}

using Polylines = std::vector<std::vector<Vertex>>;

Polylines girderVertices(const AxisTexts& X, const AxisTexts& Y)
{
    Polylines girders;
    for (std::size_t i = 0; i < X.size(); ++i)
        girders.push_back(polylineVertices(X[i], Y[i], polylinePlace("主梁", i + 1)));
    return girders;
}

// The vertices of the diaphragm axes of one layer, each with two at least.
Polylines diaphragmVertices(const std::string& layer, const AxisTexts& X, const AxisTexts& Y)
{
    if (Y.size() != X.size())
        throw BuildError("图层“" + layer + "”的X坐标与Y坐标的多段线数不同");
    Polylines diaphragms;
    for (std::size_t k = 1; k <= X.size(); ++k) {
        const std::string where = polylinePlace(layer, k);
        diaphragms.push_back(polylineVertices(X[k - 1], Y[k - 1], where));
        // A line of no points would make a component of no length.
        if (diaphragms.back().size() < 2)
            throw BuildError(where + "只有" + count(diaphragms.back().size()) + "个顶点：横梁轴线至少需要两个顶点");
    }
    return diaphragms;
}

// The diaphragms of one layer: component layer + k on the line
// layer + "轴线" + k, with the layer's section. Returns their lengths in
// polyline order.
std::vector<double> addDiaphragms(Spanwork::BridgeModel& bridge, const std::string& layer, const ComponentKind& kind,
                                  const Polylines& diaphragms, const AxisTexts& X, const AxisTexts& Y)
{
    std::vector<double> lengths;
    for (std::size_t k = 1; k <= diaphragms.size(); ++k) {
        const std::string where = polylinePlace(layer, k);
        const std::vector<Vertex>& vertices = diaphragms[k - 1];
        const Spanwork::ControlPolyLine* line = addLine(bridge, layer + "轴线" + count(k), vertices, true);
        Spanwork::BeamGJ& beam = addComponent(bridge, layer + count(k), *line, layer, kind);
        // No node "S1": the diaphragm keeps its one segment.
        beam.setConstruction("L", "S1", "S0");
        lengths.push_back(CalculateLength(X[k - 1], Y[k - 1], where));
    }
    return lengths;
}

void addMaterials(Spanwork::KQ4Model& model)
{
    model.addMatDefine(Spanwork::MaterialDefine("C50", "混凝土", "C50"));
    Spanwork::MaterialDefine unshrinking("C50不计收缩徐变", "混凝土", "C50");
    unshrinking.setCreepFactor(0);
    unshrinking.setShrinkFactor(0);
    model.addMatDefine(unshrinking);
    model.addMatDefine(Spanwork::MaterialDefine("高强钢绞线", "预应力", "钢绞线d=15.2_fpk=1860"));
    model.addMatDefine(Spanwork::MaterialDefine("HRB400", "钢筋", "HRB400"));
    model.addMatDefine(Spanwork::MaterialDefine("HPB300", "钢筋", "HPB300"));
}

void setGeneral(Spanwork::KQ4Model& model)
{
    Spanwork::KQ4ModelGeneral& general = model.generalInfo;
    general.m_description = "";
    general.m_modeType = "空间杆系";
    general.m_dGama0 = 1.1;
    general.m_dRH = 0.8;
    general.m_corrosion = "Ⅰ类";
    addMaterials(model);
    // The form's code chooses only the live-load class.
    general.m_calcCode = "2018公路规范";
    general.m_bPreStress = 1;
    general.m_bLiveLoadLayout = 1;
    general.m_bShrink = 1;
    general.m_bCreep = 1;
    general.m_bCheck = 1;
}

// Segment S0 from L, the last one to R, each joint S1, S3 ... between its two
// nodes S; one span keeps the single segment S0.
void setSegments(Spanwork::BeamGJ& beam, std::size_t n)
{
    const std::size_t c = 2 * n - 1;
    beam.setConstruction("L", "S1", "S0");
    const std::string last = "S" + count(c - 1);
    beam.setConstruction(last, "R", last);
    for (std::size_t x = 1; x + 1 < c; ++x)
        beam.setConstruction("S" + count(x), "S" + count(x + 1), "S" + count(x));
}

struct GirderNames {
    std::string component, section, line, site;
};

GirderNames girderNames(std::size_t i, std::size_t G)
{
    const std::string name = girderName(i, G);
    if (i == 0 || i + 1 == G)
        return {name, name + "截面", name + "轴线", name};
    return {name, "中梁截面" + count(i), "中梁轴线" + count(i), "中梁"};
}

const std::string virtualPrefix = "虚拟横梁";

// Polylines on a virtual layer the form has no width for, or on a layer
// whose name resembles one, are refused by the field the width goes into.
void checkVirtualLayers(const Drawing& drawing, std::size_t widths, const std::string& path)
{
    for (const OtherLayer& layer : drawing.otherLayers()) {
        const std::optional<NearLayerName> near = nearAxisLayer(layer.name);
        const std::string virtualLayer = near ? near->layer : isAxisLayer(layer.name) ? foldedLayerName(layer.name) : "";
        if (virtualLayer.compare(0, virtualPrefix.size(), virtualPrefix) != 0)
            continue;
        const std::size_t width = static_cast<std::size_t>(virtualLayer.back() - 'A') + 1;
        if (width <= widths)
            continue;
        const std::string where = "dxf文件“" + path + "”第" + count(layer.line) + "行起的多段线";
        const std::string field = "“虚拟横梁宽”（input_XNHLD）只填了" + count(widths) + "个宽度";
        const std::string need = "在“虚拟横梁宽”中填写第" + count(width) + "个宽度（各宽度以英文逗号分隔）";
        if (near)
            throw BuildError(nearLayerRefusal(where, layer.name, layer.polylines, *near) + "。" + field + "：图层“"
                                 + virtualLayer + "”还需要" + need,
                             {"input_XNHLD"});
        const std::string read = "“" + virtualPrefix + "A”"
                                 + (widths > 1 ? "至“" + virtualPrefix + static_cast<char>('A' + widths - 1) + "”" : "");
        throw BuildError(where + "在图层“" + layer.name + "”上"
                             + (layer.polylines > 1 ? "（该图层共有" + count(layer.polylines) + "条多段线）" : "") + "，而"
                             + field + "：图层“" + virtualLayer + "”是第" + count(width)
                             + "个宽度的虚拟横梁，这些线不会被读取。请" + need + "，或将这些线移到有宽度的虚拟横梁图层" + read + "上",
                         {"input_XNHLD"});
    }
}

// The stretches of polylines on layers the build does not read that stand
// where a girder or a diaphragm would: one warning, the first told in full,
// the others named by their line and layer, at most this many.
const std::size_t namedStrays = 5;

std::vector<std::string> strayLineWarnings(const Drawing& drawing, const UIdata& UIdata, const std::string& path)
{
    const AxisLists& girders = drawing.axes("主梁");
    Polylines diaphragms;
    for (const std::string& layer : drawingLayers(UIdata)) {
        if (layer == "主梁")
            continue;
        const AxisLists& axes = drawing.axes(layer);
        const Polylines vertices = diaphragmVertices(layer, axes.X, axes.Y);
        diaphragms.insert(diaphragms.end(), vertices.begin(), vertices.end());
    }
    const std::vector<OtherPolyline>& polylines = drawing.otherPolylines();
    const std::vector<StrayLine> strays = strayLines(polylines, girderVertices(girders.X, girders.Y), diaphragms);
    if (strays.empty())
        return {};
    const auto layerOf = [&](const StrayLine& stray) -> const OtherLayer& {
        return drawing.otherLayers()[polylines[stray.polyline].layer];
    };
    std::string warning = strayLineWarning(strays[0], polylines[strays[0].polyline], layerOf(strays[0]), path);
    if (strays.size() > 1) {
        warning += "。图中另有" + count(strays.size() - 1) + "条这样的线：";
        for (std::size_t s = 1; s < strays.size() && s <= namedStrays; ++s) {
            const OtherPolyline& polyline = polylines[strays[s].polyline];
            warning += (s > 1 ? "、第" : "第") + count(polyline.line) + "行起的多段线（" + layerOf(strays[s]).shown + "的第"
                       + count(polyline.number) + "条）";
        }
        if (strays.size() > namedStrays + 1)
            warning += "等";
    }
    return {warning};
}

} // namespace

void checkForm(const UIdata& UIdata)
{
    checkOutline(UIdata.data.sectionData);
    checkZoneLengths(UIdata.data.sectionData);
    checkVirtualWidths(UIdata.data.XNHLD.size());
    checkSteelTables(UIdata.steel_ZJdata, UIdata.steel_GJdata, UIdata.HLsteel);
    // Before the tendon tables, which read the strand counts as numbers: a
    // character the file cannot hold is named as such.
    checkFormTexts(UIdata);
    checkTendonTables(UIdata.tendon_crosswisedata, UIdata.tendon_negativedata);
    // As the stage and operation builders read the two rows.
    const TableRow construction = constructionRow(UIdata);
    if (construction.wholeInt(1) > 0)
        construction.wholeInt(0);
    construction.number(2);
    construction.number(3);
    const TableRow operation = operationRow(UIdata);
    for (std::size_t c = 0; c < formTables::operation.columnNames.size(); ++c)
        operation.number(c);
}

SectionInput sectionInput(const UIdata& UIdata)
{
    const TableRow construction = constructionRow(UIdata);
    return {UIdata.data.sectionData, {construction.text(0), construction.text(1)}};
}

Spanwork::KQ4Model createModel(const UIdata& UIdata, const Spans& allspans, const AxisTexts& beamAxisX,
                               const AxisTexts& beamAxisY, const AxisTexts& DHLAxisX, const AxisTexts& DHLAxisY,
                               const AxisTexts& ZHLAxisX, const AxisTexts& ZHLAxisY, const LayerReader& readLayer)
{
    const GeneralData& d = UIdata.data;
    const SectionData& s = d.sectionData;
    // A girder drawn in pieces, or carried on along a diaphragm, is told so
    // before its pieces or segments count as girders and spans.
    const bool axesMatch = beamAxisX.size() == allspans.size() && beamAxisY.size() == allspans.size();
    const Polylines girderAxes = axesMatch ? girderVertices(beamAxisX, beamAxisY) : Polylines();
    checkGirderPieces(girderAxes);
    checkGirdersCarriedOn(girderAxes);
    // Refused before anything is built: the stage, support and tendon
    // patterns need both edge girders with one common span count.
    checkGirderLayout(allspans);
    checkVirtualWidths(d.XNHLD.size());
    if (!axesMatch)
        throw BuildError("图层“主梁”的坐标与跨径的多段线数不同");
    // The axes are those of the bridge that was drawn.
    checkGirderAxes(girderAxes);
    struct Layer {
        std::string name;
        AxisLists axes;
        Polylines vertices;
    };
    std::vector<Layer> diaphragmLayers{{"端横梁", {DHLAxisX, DHLAxisY}, {}}, {"中横梁", {ZHLAxisX, ZHLAxisY}, {}}};
    for (std::size_t l = 0; l < d.XNHLD.size(); ++l)
        diaphragmLayers.push_back({virtualLayer(l), readLayer(virtualLayer(l)), {}});
    std::vector<LayerAxes> drawn;
    for (Layer& layer : diaphragmLayers) {
        layer.vertices = diaphragmVertices(layer.name, layer.axes.X, layer.axes.Y);
        drawn.push_back({layer.name, layer.vertices});
    }
    // A girder joined onto a diaphragm is missing from the girder layer:
    // told so before a diaphragm of any layer is judged by the girders left.
    checkDiaphragmsCarriedOn(drawn, girderAxes);
    for (const Layer& layer : diaphragmLayers)
        checkDiaphragmAxes(layer.name, layer.vertices, girderAxes);
    checkDiaphragmsApart(drawn, girderAxes);
    const SectionInput sectiondata = sectionInput(UIdata);
    const std::size_t G = allspans.size();
    checkOutline(s);
    for (std::size_t i = 0; i < G; ++i)
        checkZones(allspans[i], s, girderPlace(i, G));

    Spanwork::KQ4Model model(d.projectname);
    Spanwork::BridgeModel bridge;
    setGeneral(model);

    const ComponentKind girder{d.yansuan, 1.04, 2};
    for (std::size_t i = 0; i < G; ++i) {
        const GirderNames names = girderNames(i, G);
        createSection(model, s.sectiontype, names.section, sectiondata, allspans[i], names.site);
        const Spanwork::ControlPolyLine* line = addLine(bridge, names.line, girderAxes[i], false);
        Spanwork::BeamGJ& beam = addComponent(bridge, names.component, *line, names.section, girder);
        createSpanNode(beam, allspans[i], s.e1, s.e2, s.s1, s.L1, s.L2, s.L3, s.L4, s.wideD);
        setSegments(beam, allspans[i].size());
    }
    // Where the girders rest takes e1, which their bearing nodes check first.
    checkEndDiaphragmSupports(diaphragmLayers[0].vertices, girderAxes, s.e1);
    checkBridgeEnds(diaphragmLayers[0].vertices, girderAxes, s.e1);

    tendon_crosswise(model, UIdata.tendon_crosswisedata, UIdata.tendon_negativedata, UIdata.tendon_PWdata, allspans);
    steel_rosswise(model, UIdata.steel_ZJdata, UIdata.steel_GJdata, allspans, sectiondata);

    const ComponentKind diaphragm{"钢筋砼梁", 1.04, 1};
    const std::array<double, 2>* realSections[] = {&d.DHLsectiondata, &d.ZHLsectiondata};
    for (std::size_t r = 0; r < 2; ++r) {
        const Layer& layer = diaphragmLayers[r];
        createHLSection(model, layer.name, *realSections[r]);
        const std::vector<double> lengths =
            addDiaphragms(bridge, layer.name, diaphragm, layer.vertices, layer.axes.X, layer.axes.Y);
        for (std::size_t k = 1; k <= lengths.size(); ++k)
            steel_HL(model, layer.name + count(k), UIdata.HLsteel, lengths[k - 1]);
    }

    const ComponentKind unchecked{"非验算构件", 0, 1};
    for (std::size_t l = 0; l < d.XNHLD.size(); ++l) {
        const Layer& layer = diaphragmLayers[2 + l];
        createXNHLSection(model, layer.name, {d.XNHLD[l], s.T1});
        addDiaphragms(bridge, layer.name, unchecked, layer.vertices, layer.axes.X, layer.axes.Y);
    }

    std::vector<Spanwork::ConstructionJsonInterface> stages;
    createStages(stages, UIdata, allspans, DHLAxisX.size(), ZHLAxisX.size(), readLayer);
    for (const Spanwork::ConstructionJsonInterface& stage : stages)
        model.addConstruction(stage);
    createOperation(model.operation, UIdata, allspans, girderAxes, DHLAxisX, DHLAxisY, ZHLAxisX.size());

    model.setBridgeModel(bridge);
    return model;
}

Spanwork::KQ4Model createModel(const UIdata& UIdata, const Spans& allspans, const AxisTexts& beamAxisX,
                               const AxisTexts& beamAxisY, const AxisTexts& DHLAxisX, const AxisTexts& DHLAxisY,
                               const AxisTexts& ZHLAxisX, const AxisTexts& ZHLAxisY, const Drawing& drawing)
{
    return createModel(UIdata, allspans, beamAxisX, beamAxisY, DHLAxisX, DHLAxisY, ZHLAxisX, ZHLAxisY,
                       layersOf(drawing));
}

std::vector<std::string> drawingLayers(const UIdata& UIdata)
{
    std::vector<std::string> layers{"主梁", "端横梁", "中横梁"};
    for (std::size_t l = 0; l < UIdata.data.XNHLD.size(); ++l)
        layers.push_back(virtualLayer(l));
    return layers;
}

Spanwork::KQ4Project buildProject(const UIdata& UIdata, const std::string& dxfPath, std::vector<std::string>& warnings)
{
    // Every run numbers its objects from the start, whatever ran before.
    Spanwork::resetProcessCounters();
    checkForm(UIdata);
    const Drawing drawing = Drawing::read(dxfPath, drawingLayers(UIdata));
    const AxisLists& girders = drawing.axes("主梁");
    const Spans allspans = CalculateSpans(girders.X, girders.Y, "主梁");
    const AxisLists& ends = drawing.axes("端横梁");
    const AxisLists& middles = drawing.axes("中横梁");
    checkVirtualLayers(drawing, UIdata.data.XNHLD.size(), dxfPath);
    Spanwork::KQ4Project project(UIdata.data.projectname);
    project.addModel(
        createModel(UIdata, allspans, girders.X, girders.Y, ends.X, ends.Y, middles.X, middles.Y, drawing));
    warnings = strayLineWarnings(drawing, UIdata, dxfPath);
    return project;
}

Spanwork::KQ4Project buildProject(const UIdata& UIdata, const std::string& dxfPath)
{
    std::vector<std::string> warnings;
    return buildProject(UIdata, dxfPath, warnings);
}

} // namespace Girderdesk
