/*
 * Places the named nodes of a girder and puts its permanent and temporary supports on them.
 * createSpanNode creates the nodes, and the support functions refer to them by girder name and
 * node name alone, so the numbering must agree on both sides: D0 to Dn for the bearing lines, SD1
 * to SD(2n - 2) beside the piers. add_Support first has checkGirderLayout confirm that every
 * girder has the same number of spans, since it takes that number from the first one.
 */
#include "girderdesk/model/SpanNodes.h"

#include <variant>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/drawing/Axes.h"

namespace Girderdesk {

namespace {

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

double asDouble(const Number& x)
{
    return std::visit([](auto v) { return static_cast<double>(v); }, x);
}

// Only special nodes count; an ordinary node does not match even if it carries the same text.
bool hasNode(const Spanwork::BeamGJ& beam, const std::string& name)
{
    for (const Spanwork::Node& node : beam.nodesInGJ)
        if (node.bSpeNode && node.specialName == name)
            return true;
    return false;
}

const char* const seat = "支座位";

} // namespace

void checkGirderLayout(const Spans& allspans)
{
    if (allspans.empty())
        throw BuildError("dxf文件的图层“主梁”中没有多段线：没有主梁，无法生成模型");
    if (allspans.size() == 1)
        throw BuildError("图层“主梁”中只有一条多段线：至少需要左、右两片边梁");
    for (std::size_t i = 0; i < allspans.size(); ++i) {
        // Tested before the span counts are compared; since i = 0 comes first, the reference count
        // from allspans[0] is at least 1 by then.
        if (allspans[i].empty())
            throw BuildError(girderPlace(i, allspans.size()) + "只有一个顶点，没有跨径");
        if (allspans[i].size() != allspans[0].size())
            throw BuildError(girderPlace(i, allspans.size()) + "有" + count(allspans[i].size()) + "跨，左边梁有"
                             + count(allspans[0].size()) + "跨：各片主梁的跨数应相同");
    }
}

// Places the nodes of the start, of each pier and of the far end, then verifies that the needed
// ones survived. Example for two spans: T1 and T2 at the start, T3 to T6 around pier D1, T7 and T8
// at the end, with D2 as the last bearing line.
void createSpanNode(Spanwork::BeamGJ& beam, const std::vector<double>& spans, double e1, double e2, double s1,
                    double L1, double L2, double L3, double L4, double wideD)
{
    const std::string& girder = beam.getName();
    const std::size_t n = spans.size();
    if (n == 0)
        throw BuildError(girder + "没有跨径，无法布置支座节点");
    // Gives a null pointer when the node is not placed. The SD, S and T calls ignore that result;
    // only bearing lines go through spanLine, which throws.
    auto special = [&](double position, const std::string& name) { return beam.addSpecNode(position, name); };
    // A bearing line that is not placed would leave its bearings on no node.
    auto spanLine = [&](double position, const std::string& name) -> Spanwork::Node& {
        Spanwork::Node* node = special(position, name);
        if (!node)
            throw BuildError(girder + "的支座节点" + name + "无法布置在距梁起点" + numberText(position)
                             + " m处：节点应距梁起点至少0.001 m、距梁终点至少0.03 m，请检查支座中心距梁端距离e1");
        node->bSpanLine = true;
        return *node;
    };

    // Interior supports only. Spans of 30, 40 and 30 give piers at 30 and 70, and P ends as the
    // total length, 100, from which the far-end nodes are measured.
    std::vector<double> piers;
    double P = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        P += spans[k];
        if (k + 1 < n)
            piers.push_back(P);
    }

    spanLine(e1, "D0");
    special(L1, "T1");
    special(L1 + L2, "T2");
    for (std::size_t k = 1; k < n; ++k) {
        const double p = piers[k - 1];
        Spanwork::Node& pier = spanLine(p, "D" + count(k));
        // Applies to the first and last pier, which are the same one when there are two spans.
        // Zero wideD leaves the node without moment reduction; otherwise half the width is passed
        // on in mm.
        if ((k == 1 || k == n - 1) && wideD != 0.0) {
            pier.isReduceMoment = true;
            pier.constraintWidth = wideD / 2;
        }
        // Odd SD and S numbers lie before the pier and even ones after it: pier 2 gets SD3, S3, T7
        // and T8 on the left, SD4, S4, T9 and T10 on the right.
        special(p - e2, "SD" + count(2 * k - 1));
        special(p - s1, "S" + count(2 * k - 1));
        special(p - L3 - L4, "T" + count(4 * k - 1));
        special(p - L4, "T" + count(4 * k));
        special(p + e2, "SD" + count(2 * k));
        special(p + s1, "S" + count(2 * k));
        special(p + L4, "T" + count(4 * k + 1));
        special(p + L3 + L4, "T" + count(4 * k + 2));
    }
    spanLine(P - e1, "D" + count(n));
    special(P - L1 - L2, "T" + count(4 * n - 1));
    special(P - L1, "T" + count(4 * n));

    // A special node within 0.03 m of an earlier one takes its place and name;
    // the bearings, segments and loads name the end and bearing nodes.
    std::vector<std::string> named{"L", "R"};
    for (std::size_t k = 0; k <= n; ++k)
        named.push_back("D" + count(k));
    // Runs after all placements, because any later node may have displaced an earlier one. The
    // rename table supplies the name of the displacing node; without an entry the message stays
    // general.
    for (const std::string& name : named) {
        if (hasNode(beam, name))
            continue;
        const auto rename = beam.specNodeRenames.find(name);
        const std::string by = rename == beam.specNodeRenames.end() ? std::string() : "节点" + rename->second;
        throw BuildError(girder + "的节点" + name + "被随后布置的" + (by.empty() ? "节点" : by)
                         + "取代（两节点相距不足0.03 m），请检查支座、临时支座、现浇段和变截面位置参数");
    }
}

Spanwork::BoundarySupport add_FixSupport(const std::string& supportName, const std::string& beamName,
                                         const std::string& nodeName, const std::array<Number, 6>& stiffness)
{
    Spanwork::BoundarySupport support(supportName, seat, "一般支座");
    support.setNode(beamName, nodeName, 0);
    // Indices 0 to 5 take the stiffness row in its own order; index 6 is set separately to 0, as
    // the row has no value for it.
    for (int i = 0; i < 6; ++i)
        support.setFix(i, false, "双向", asDouble(stiffness[static_cast<std::size_t>(i)]), false);
    support.setFix(6, false, "双向", 0, false);
    return support;
}

// Gives each girder one bearing per bearing line, n + 1 in all: edge girders first, then the
// middle ones. With a single span the loops over inner piers do not run.
void add_Support(Spanwork::ConstructionJsonInterface& con, const Spans& allspans, const StiffnessSet& StiffnessData)
{
    checkGirderLayout(allspans);
    const std::size_t n = allspans[0].size();
    const std::size_t G = allspans.size();
    const auto& r1 = StiffnessData[0];
    const auto& r2 = StiffnessData[1];
    // A single span stands on the inner-support set at both ends.
    const auto& ends = n == 1 ? r2 : r1;
    // Bearing numbers start at 1 and node numbers at 0, so bearing 1 stands on D0 and bearing n +
    // 1 on Dn.
    auto bearing = [&](const std::string& girder, std::size_t k, const std::array<Number, 6>& row) {
        con.addBoundarySupport(add_FixSupport(girder + "永久支座" + count(k + 1), girder, "D" + count(k), row));
    };
    const std::string left = "左边梁", right = "右边梁";
    bearing(left, 0, ends);
    bearing(right, 0, ends);
    bearing(left, n, ends);
    bearing(right, n, ends);
    for (std::size_t k = 1; k < n; ++k) {
        bearing(left, k, r2);
        bearing(right, k, r2);
    }
    // Written as m + 1 < G so that nothing is subtracted from an unsigned count; two girders give
    // no middle ones.
    for (std::size_t m = 1; m + 1 < G; ++m) {
        const std::string girder = girderName(m, G);
        bearing(girder, 0, ends);
        bearing(girder, n, ends);
        for (std::size_t k = 1; k < n; ++k)
            bearing(girder, k, r2);
    }
}

// Each girder gets 2n supports: number 1 on D0, number j + 1 on SDj and number 2n on Dn. For three
// spans, these are D0, SD1 to SD4 and D3.
void add_TempSupport(Spanwork::ConstructionJsonInterface& con, std::size_t G, std::size_t n)
{
    auto place = [&](bool link, const std::string& girder, std::size_t number, const std::string& node) {
        const std::string name = girder + "临时支座" + count(number);
        if (link)
            con.addSupport2(name, girder, node, 1, seat);
        else
            con.addSupport1(name, girder, node, 0, seat);
    };
    const std::string left = "左边梁", right = "右边梁", last = "D" + count(n);
    place(false, left, 1, "D0");
    place(false, right, 1, "D0");
    place(true, left, 2 * n, last);
    place(true, right, 2 * n, last);
    // The n > 0 test guards the unsigned subtraction, which would wrap at zero. Edge girders take
    // the hinge kind at every SD node, unlike the middle girders below.
    for (std::size_t j = 1; n > 0 && j <= 2 * (n - 1); ++j) {
        place(false, left, j + 1, "SD" + count(j));
        place(false, right, j + 1, "SD" + count(j));
    }
    // Every precast span of a middle girder rests on a hinge at its start and
    // a link at its end.
    for (std::size_t m = 1; m + 1 < G; ++m) {
        const std::string girder = girderName(m, G);
        place(false, girder, 1, "D0");
        place(true, girder, 2 * n, last);
        // Odd j lies before a pier, where a precast span ends, and gets the link; even j starts
        // the next span and gets the hinge. Two spans give hinge, link, hinge, link.
        for (std::size_t j = 1; n > 0 && j <= 2 * (n - 1); ++j)
            place(j % 2 == 1, girder, j + 1, "SD" + count(j));
    }
}

} // namespace Girderdesk
