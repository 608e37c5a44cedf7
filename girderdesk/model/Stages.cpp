/*
 * Builds the construction stages in order: precasting, storage, erection, pier joints, diaphragms
 * and deck joints, dead load, and ten years of creep. Each stage starts from Sequence, which gives
 * it the common temperatures, and then receives its segments, supports, tendons or loads.
 * Temporary supports carry the girders up to erection; permanent bearings take over in the next
 * stage. Even segment numbers are the precast spans and odd ones the joints over the piers, a
 * numbering that all install loops depend on.
 */
#include "girderdesk/model/Stages.h"

#include <iterator>
#include <utility>

#include "analysis/Loads.h"
#include "girderdesk/common/BuildError.h"
#include "girderdesk/drawing/Axes.h"
#include "girderdesk/form/TableRow.h"
#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

std::string count(long long n) { return numberText(n); }

// Girders in the order of every install loop: left, middle 1 onwards, right.
std::vector<std::string> girders(std::size_t G)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < G; ++i)
        names.push_back(girderName(i, G));
    return names;
}

// Tendon actions take both edge girders first.
std::vector<std::string> tendonOrder(std::size_t G)
{
    // Both edge names are entered without looking at G, so the list is right only for two girders
    // or more; createStages checks that first.
    std::vector<std::string> names{"左边梁", "右边梁"};
    for (std::size_t m = 1; m + 1 < G; ++m)
        names.push_back(girderName(m, G));
    return names;
}

// Every stage has the same temperatures.
class Sequence {
public:
    // Holds the two temperatures once, so that stages differ only in name, duration and what is
    // added to them afterwards.
    Sequence(double rise, double fall) : rise(rise), fall(fall) {}

    Spanwork::ConstructionJsonInterface stage(const std::string& name, int days) const
    {
        Spanwork::ConstructionJsonInterface con(name);
        con.setGeneralInfo(days, 20, rise, fall, "", false);
        return con;
    }

private:
    double rise;
    double fall;
};

// Segments first, 0 to c - 1 in steps of step from first, girders inside.
void installSegments(Spanwork::ConstructionJsonInterface& con, const std::vector<std::string>& names,
                     std::size_t first, std::size_t c, std::size_t step)
{
    // For three spans c is 5: precasting takes 0, 2, 4, the joints take 1, 3, and step 1 takes all
    // five. The step must not be zero, or the loop would not end.
    for (std::size_t x = first; x < c; x += step)
        for (const std::string& girder : names)
            con.install(girder, "S" + count(static_cast<long long>(x)));
}

void tension(Spanwork::ConstructionJsonInterface& con, std::size_t G, const std::string& group)
{
    for (const std::string& girder : tendonOrder(G))
        con.addTendonInstall("张拉且灌浆", girder, group);
}

// Spans the whole girder from node L to node R. Equal start and end values make the load uniform,
// and dy shifts it sideways from the girder axis.
void deadLoad(Spanwork::ConstructionJsonInterface& con, const std::string& girder, double dy, double value)
{
    Spanwork::LinearLoad load("二期恒载", "Fz", "结构重力及附加重力", "整体坐标系");
    load.setStartPostion(girder, "L", 0, dy, 0);
    load.setEndPosition(girder, "R", 0, dy, 0);
    load.setLoad(value, value);
    con.addLinearLoad(load);
}

} // namespace

void checkVirtualWidths(std::size_t w)
{
    // 26 widths pass and 27 are refused, so that the letter never runs past Z.
    if (w > 26)
        throw BuildError("虚拟横梁宽度XNHLD有" + count(static_cast<long long>(w))
                             + "个：虚拟横梁图层以字母A至Z命名，最多26个宽度",
                         {"input_XNHLD"});
}

// Index 0 gives A and 25 gives Z. The index is turned into a count for the check, which must
// precede the character arithmetic.
std::string virtualLayer(std::size_t l)
{
    checkVirtualWidths(l + 1);
    return "虚拟横梁" + std::string(1, static_cast<char>('A' + l));
}

// Collects the stages in a local list and hands them over at the end. The layout and width checks
// come first, because the span count, the girder names and the layer letters all depend on them.
void createStages(std::vector<Spanwork::ConstructionJsonInterface>& out, const UIdata& UIdata,
                  const Spans& allspans, std::size_t endDiaphragms, std::size_t middleDiaphragms,
                  const LayerReader& readLayer)
{
    checkGirderLayout(allspans);
    checkVirtualWidths(UIdata.data.XNHLD.size());
    const std::size_t G = allspans.size();
    const std::size_t n = allspans[0].size();
    // n spans and the n - 1 joints between them: three spans give 5 segments. The layout check
    // ensures n is at least 1, so the subtraction cannot wrap.
    const std::size_t c = 2 * n - 1;
    const SectionData& section = UIdata.data.sectionData;
    const StiffnessSet& stiffness = UIdata.data.StiffnessData;
    const std::vector<std::string> names = girders(G);

    const TableRow operation = operationRow(UIdata);
    const TableRow construction = constructionRow(UIdata);
    const double rise = operation.number(0);
    const double fall = operation.number(1);
    // No storage stage: the total is neither read nor divided.
    const int storages = construction.wholeInt(1);
    // Whole-number division drops the remainder: 90 days over 4 stages give 22 days each, and the
    // last stage is named with 88.
    const int q = storages > 0 ? construction.wholeInt(0) / storages : 0;
    const double qG = construction.number(2);
    const double qP = construction.number(3);
    // In m, unlike the section widths in mm; hence those are divided by 1000 before wL and wR are
    // subtracted.
    const double wL = operation.number(5);
    const double wR = operation.number(6);

    // Nothing reaches the caller's list when a later step fails.
    std::vector<Spanwork::ConstructionJsonInterface> stages;
    const Sequence sequence(rise, fall);
    // A stage of the girders on their temporary supports and nothing else.
    auto onTemporarySupports = [&](Spanwork::ConstructionJsonInterface con) {
        // The stage is taken by value, so it can be completed here and moved into the list.
        add_TempSupport(con, G, n);
        stages.push_back(std::move(con));
    };

    Spanwork::ConstructionJsonInterface precast = sequence.stage("主梁预制阶段", 28);
    installSegments(precast, names, 0, c, 2);
    add_TempSupport(precast, G, n);
    tension(precast, G, "N");
    stages.push_back(std::move(precast));

    // Named by their cumulative days; the last one too, so that every name is
    // its own.
    for (int k = 1; k <= storages; ++k)
        onTemporarySupports(sequence.stage("梁场存梁" + count(static_cast<long long>(k) * q) + "天", q));

    onTemporarySupports(sequence.stage("架设主梁", 10));

    // A single span has no pier and no odd segment, so this stage is left out and the permanent
    // bearings first appear in the next one.
    if (n > 1) {
        Spanwork::ConstructionJsonInterface joints = sequence.stage("浇筑墩顶现浇段转连续体系", 10);
        // The limit c - 1 is the last precast segment, so only joints are installed: two spans
        // give c = 3 and just S1.
        installSegments(joints, names, 1, c - 1, 2);
        add_Support(joints, allspans, stiffness);
        tension(joints, G, "T");
        stages.push_back(std::move(joints));
    }

    Spanwork::ConstructionJsonInterface deck = sequence.stage("浇筑横隔板及湿接缝", 10);
    // Diaphragms are separate members numbered from 1, each with the single segment S0; the
    // numbers must match the names they were created under.
    for (std::size_t k = 1; k <= endDiaphragms; ++k)
        deck.install("端横梁" + count(static_cast<long long>(k)), "S0");
    for (std::size_t k = 1; k <= middleDiaphragms; ++k)
        deck.install("中横梁" + count(static_cast<long long>(k)), "S0");
    for (std::size_t l = 0; l < UIdata.data.XNHLD.size(); ++l) {
        const std::string layer = virtualLayer(l);
        // One virtual diaphragm is installed per polyline on the layer; an empty layer adds none.
        const std::size_t polylines = readLayer(layer).X.size();
        for (std::size_t k = 1; k <= polylines; ++k)
            deck.install(layer + count(static_cast<long long>(k)), "S0");
    }
    installSegments(deck, names, 0, c, 1);
    add_Support(deck, allspans, stiffness);
    stages.push_back(std::move(deck));

    Spanwork::ConstructionJsonInterface dead = sequence.stage("二期恒载", 10);
    installSegments(dead, names, 0, c, 1);
    // Guardrails at their middle, measured from the edge girder axes; the
    // pavement each girder carries, less the guardrails.
    deadLoad(dead, "左边梁", -section.BxL / 1000 + wL / 2, -qG);
    // The offset is positive here and negative on the left girder. With BxR = 1500 and wR = 0.5 it
    // is 1.5 - 0.25 = 1.25 m, the middle of a guardrail flush with the outer edge.
    deadLoad(dead, "右边梁", section.BxR / 1000 - wR / 2, -qG);
    // Overhang plus the inner half width with its joint, less the guardrail: BxL = 1500, B1 =
    // 1000, Bs = 200 and wL = 0.5 give 2.7 - 0.5 = 2.2 m. A middle girder has two inner halves,
    // 2.4 m.
    const double w1 = (section.BxL + section.B1 + section.Bs) / 1000 - wL;
    const double w2 = (section.BxR + section.B1 + section.Bs) / 1000 - wR;
    const double w3 = 2 * (section.B1 + section.Bs) / 1000;
    deadLoad(dead, "左边梁", 0, -w1 * qP);
    deadLoad(dead, "右边梁", 0, -w2 * qP);
    for (std::size_t m = 1; m + 1 < G; ++m)
        deadLoad(dead, girderName(m, G), 0, -w3 * qP);
    add_Support(dead, allspans, stiffness);
    stages.push_back(std::move(dead));

    // Adds no segments and no loads, only the bearings, so that time alone acts for 3650 days.
    Spanwork::ConstructionJsonInterface creep = sequence.stage("十年收缩徐变", 3650);
    add_Support(creep, allspans, stiffness);
    stages.push_back(std::move(creep));
    // Appends after whatever the caller's list already holds, moving the stages instead of copying
    // them.
    out.insert(out.end(), std::make_move_iterator(stages.begin()), std::make_move_iterator(stages.end()));
}

void createStages(std::vector<Spanwork::ConstructionJsonInterface>& stages, const UIdata& UIdata,
                  const Spans& allspans, std::size_t endDiaphragms, std::size_t middleDiaphragms,
                  const Drawing& drawing)
{
    createStages(stages, UIdata, allspans, endDiaphragms, middleDiaphragms, layersOf(drawing));
}

LayerReader layersOf(const Drawing& drawing)
{
    // The drawing is captured by reference, so it must outlive the returned reader. The overload
    // above uses the reader only during its own call.
    return [&drawing](const std::string& layer) { return drawing.axes(layer); };
}

} // namespace Girderdesk
