/*
 * Turns the rebar tables into SteelBar objects: two longitudinal layers with stirrup zones for a
 * girder, or with one stirrup run for a diaphragm. Covers and spacings are read in metres and
 * stored in millimetres. For a girder, steel_rosswise loads a StirrupZones with the dense row's
 * steel and both spacings, and layStirrups places the zones span by span. checkSteelTables runs
 * the same readers without a model, so a cell newly read by a builder has to be read there too.
 */
#include "girderdesk/model/Steel.h"

#include <cmath>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/drawing/Axes.h"
#include "girderdesk/model/SpanNodes.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/form/TableRow.h"

namespace Girderdesk {

namespace {

using formTables::diaphragmBars;
using formTables::diaphragmStirrups;
using formTables::girderBars;
using formTables::girderStirrups;

// The limit itself belongs to the lower grade: 10 gives HPB300, 12 gives HRB400.
std::string grade(long long diameter) { return diameter > 10 ? "HRB400" : "HPB300"; }

std::string text(std::size_t n) { return numberText(static_cast<long long>(n)); }

// The spacing in whole mm; zero would divide every count by zero, and a
// negative one would count the stirrups backwards.
double spacingMm(const TableRow& row)
{
    const double mm = std::trunc(row.scaled(2, 1000.0));
    // Truncation comes first: 0.1259 m becomes 125, while 0.0009 m becomes 0 and is refused. The
    // negated test also catches a NaN.
    if (!(mm > 0.0))
        throw BuildError(row.place(2) + "“" + row.text(2) + "”不足1毫米，无法计算箍筋根数", row.cell(2));
    return mm;
}

// A longitudinal layer along the whole component at constant cover from the
// top (sign -1) or the bottom edge (sign +1).
Spanwork::lengthwaysSteelBarItem layer(const TableRow& row, const char* name, const char* edge, double sign,
                                       const char* layoutName, const char* layoutLine)
{
    const long long diameter = row.positiveWhole(0);
    const long long bars = row.whole(1);
    const double cover = row.number(2);
    Spanwork::lengthwaysSteelBarItem item;
    item.m_name = name;
    item.m_steelType = grade(diameter);
    item.m_bFrame = false;
    item.m_dDiameter = static_cast<double>(diameter);
    item.m_juxtaposition = 1;
    // Offsets count upwards from the named edge: a cover of 0.05 m gives -50 at the top edge and
    // 50 at the bottom edge.
    const double y = sign * 1000 * cover;
    item.addRefPoint("左端线", edge, 0, y, 0, 0);
    item.addRefPoint("右端线", edge, 0, y, 0, 0);
    for (long long k = 0; k < bars; ++k)
        item.addLayoutItem(layoutName, layoutLine, 0);
    return item;
}

void addLayers(Spanwork::SteelBar& bar, const TableInfo& table, const Rows& rows, const char* top,
               const char* bottom, const char* line)
{
    // Row 0 is the top layer and row 1 the bottom one. Both are read before either is added, so a
    // bad cell leaves bar unchanged.
    Spanwork::lengthwaysSteelBarItem upper = layer(TableRow(table, rows, 0, 3), top, "顶缘线", -1, "ZJ1", line);
    Spanwork::lengthwaysSteelBarItem lower = layer(TableRow(table, rows, 1, 3), bottom, "底缘线", 1, "ZJ2", line);
    bar.addLengthwaysSteelBarItem(upper);
    bar.addLengthwaysSteelBarItem(lower);
}

// Reads the diameter and legs only; the name, start, spacing and count are left for the caller to
// set before adding the item.
Spanwork::stirrupSteelItem stirrupOf(const TableRow& row)
{
    const long long diameter = row.positiveWhole(0);
    Spanwork::stirrupSteelItem item;
    item.m_SteelType = grade(diameter);
    item.m_StirrupType = "普通箍筋";
    item.m_subSec = "";
    item.m_HorizontalCount = row.wholeInt(1);
    item.m_dDiameter = static_cast<double>(diameter);
    item.m_HorizontalCountH = 0;
    item.m_dDiameterH = 0;
    return item;
}

// Lays the stirrup zones of one girder; every item carries the dense zone's
// steel, legs and diameter.
class StirrupZones {
public:
    StirrupZones(Spanwork::SteelBar& bar, const Spanwork::stirrupSteelItem& dense, double sd, double ss)
        : bar(bar), item(dense), sd(sd), ss(ss)
    {
    }

    // In both methods start and count are in mm, count being the zone length; dividing it by the
    // spacing gives the number of stirrups. 6000 mm at 100 mm gives 60.
    void dense(const std::string& name, double start, double count) { add(name, start, sd, count / sd); }
    void standard(const std::string& name, double start, double count) { add(name, start, ss, count / ss); }

private:
    // count is the zone length in mm over the spacing, truncated toward zero.
    void add(const std::string& name, double start, double spacing, double count)
    {
        item.m_Name = name;
        item.m_dStart = start;
        item.m_dDistance = spacing;
        item.m_nLengthwaysCount = std::trunc(count);
        bar.addStirrupSteelItem(item);
    }

    Spanwork::SteelBar& bar;
    Spanwork::stirrupSteelItem item;
    double sd;
    double ss;
};

// Spans and L1 to L4 come in metres, and starts are in mm from the girder's left end. Without
// spans nothing is laid; a single span has no pier, so only L1 and L2 shape its three zones.
void layStirrups(StirrupZones& zones, const std::vector<double>& s, std::size_t i, double L1, double L2, double L3,
                 double L4)
{
    const std::size_t n = s.size();
    if (n == 0)
        return;
    const std::string gi = "GJ" + text(i);
    if (n == 1) {
        zones.dense("GJ", 100, (L1 + L2) * 1000);
        zones.dense("GJ01", std::trunc(1000 * (s[0] - L1 - L2)), (L1 + L2) * 1000);
        zones.standard("GJ02", std::trunc(1000 * (L1 + L2)) + 100, (s[0] - 2 * (L1 + L2)) * 1000);
        return;
    }
    double P = 0.0;
    for (std::size_t m = 0; m < n; ++m) {
        // From here P is the right end of span m, and P - s[m] the pier on its left.
        P += s[m];
        const double pier = (L3 + L4) * 2 * 1000;
        if (m == 0) {
            zones.dense("GJ", 100, (L1 + L2) * 1000);
            // Two spans have no middle span to carry the standard zones:
            // they take the names the outer spans have with three or more.
            if (n == 2)
                zones.standard(gi + "411", 1000 * (L3 + L4) + 100, (s[0] - 2 * L3 - 2 * L4) * 1000);
        } else if (m < n - 1) {
            // The dense zone straddles that pier. With spans of 30 m and L3 + L4 = 3 m, the pass m
            // = 1 starts it at 27100 and makes it 6000 long.
            zones.dense("GJ" + text(m) + text(m + 60), 1000 * (P - s[m] - L3 - L4) + 100, pier);
            zones.standard(gi + text(m + 50), 1000 * (P - s[m] + L3 + L4) + 100, (s[m] - 2 * L3 - 2 * L4) * 1000);
            // The first and last spans get their standard zones from the neighbouring middle
            // span's pass. With three spans, m = 1 meets both conditions and lays all three
            // standard zones.
            if (m == 1)
                zones.standard(gi + text(m + 40) + "1", 1000 * (P - s[m] - s[m - 1] + L3 + L4) + 100,
                               (s[m - 1] - 2 * L3 - 2 * L4) * 1000);
            if (m == n - 2)
                zones.standard(gi + text(m + 30) + "1", 1000 * (P + L3 + L4) + 100,
                               (s[m + 1] - 2 * L3 - 2 * L4) * 1000);
        } else {
            zones.dense("GJ" + text(m + 10) + "1", std::trunc(1000 * (P - L1 - L2)), (L1 + L2) * 1000);
            zones.dense("GJ" + text(m + 20) + "1", 1000 * (P - s[m] - L3 - L4) + 100, pier);
            if (n == 2)
                zones.standard(gi + "311", 1000 * (s[0] + L3 + L4) + 100, (s[1] - 2 * L3 - 2 * L4) * 1000);
        }
    }
}

} // namespace

// The tables are read again for each girder, so a bad cell throws at the first one, before the
// model has received a bar. With no girders they are not read at all.
void steel_rosswise(Spanwork::KQ4Model& model, const Rows& steel_ZJdata, const Rows& steel_GJdata,
                    const std::vector<std::vector<double>>& allspans, const SectionInput& sectiondata)
{
    const SectionData& d = sectiondata.values;
    for (std::size_t i = 0; i < allspans.size(); ++i) {
        Spanwork::SteelBar bar;
        bar.m_name = girderName(i, allspans.size());
        addLayers(bar, girderBars, steel_ZJdata, "顶板顶层", "底板底层", "梁体中心");
        const TableRow standardRow(girderStirrups, steel_GJdata, 0, 3);
        const TableRow denseRow(girderStirrups, steel_GJdata, 1, 3);
        const double ss = spacingMm(standardRow);
        const double sd = spacingMm(denseRow);
        StirrupZones zones(bar, stirrupOf(denseRow), sd, ss);
        layStirrups(zones, allspans[i], i, d.L1, d.L2, d.L3, d.L4);
        model.addSteelBar(bar);
    }
}

void checkSteelTables(const Rows& steel_ZJdata, const Rows& steel_GJdata, const DiaphragmSteel& HLsteel)
{
    Spanwork::SteelBar bar;
    addLayers(bar, girderBars, steel_ZJdata, "", "", "");
    // The standard row gives the girders only its spacing; its diameter and
    // legs are checked all the same, as every other cell.
    const TableRow standard(girderStirrups, steel_GJdata, 0, 3);
    stirrupOf(standard);
    spacingMm(standard);
    const TableRow dense(girderStirrups, steel_GJdata, 1, 3);
    // The spacing is read before the diameter here, and after it for the diaphragm below, as in
    // steel_rosswise and steel_HL.
    spacingMm(dense);
    stirrupOf(dense);
    addLayers(bar, diaphragmBars, HLsteel.HLzj, "", "", "");
    const TableRow row(diaphragmStirrups, HLsteel.HLgj, 0, 3);
    stirrupOf(row);
    spacingMm(row);
}

// A single run at one spacing replaces the girder's zones: a length of 4.83 m at 100 mm gives a
// count of 48.3.
void steel_HL(Spanwork::KQ4Model& model, const std::string& HLname, const DiaphragmSteel& HLsteel,
              double HLlength)
{
    Spanwork::SteelBar bar;
    bar.m_name = HLname;
    addLayers(bar, diaphragmBars, HLsteel.HLzj, "顶层", "底层", "中线");
    const TableRow row(diaphragmStirrups, HLsteel.HLgj, 0, 3);
    Spanwork::stirrupSteelItem item = stirrupOf(row);
    const double s = spacingMm(row);
    item.m_Name = "GJ";
    item.m_dStart = 100;
    item.m_dDistance = s;
    // Spread over the whole diaphragm: the count keeps its fraction.
    item.m_nLengthwaysCount = 1000 * HLlength / s;
    bar.addStirrupSteelItem(item);
    model.addSteelBar(bar);
}

} // namespace Girderdesk
