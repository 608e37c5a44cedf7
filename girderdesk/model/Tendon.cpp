/*
 * Turns the tendon tables into one Tendon per girder. spanRows and pierRows first convert the
 * filled rows to plain structs in mm; spanTendon and pierTendon then place each struct in a span
 * or over a pier as four reference points running from left to right. The tables are parsed once,
 * before the girder loop, so a bad cell throws before the model is changed. checkTendonTables runs
 * the same parsers and drops their results.
 */
#include "girderdesk/model/Tendon.h"

#include <string>
#include <utility>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/drawing/Axes.h"
#include "girderdesk/model/SpanNodes.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/form/TableRow.h"

namespace Girderdesk {

namespace {

const TableInfo& spanTable = formTables::spanTendons;
const TableInfo& pierTable = formTables::pierTendons;

std::string text(std::size_t n) { return numberText(static_cast<long long>(n)); }

// The end and bend point of one tendon end, in mm: the end point's distance
// from the end or pier line and depth below the top edge, the bend point's
// distance, height above the bottom edge and radius.
struct EndShape {
    double L1 = 0, H1 = 0, L2 = 0, H2 = 0, R = 0;
};

// Reads five neighbouring columns, starting at first, and converts metres to mm.
EndShape endShape(const TableRow& row, std::size_t first)
{
    EndShape e;
    e.L1 = row.scaled(first, 1000);
    e.H1 = row.scaled(first + 1, 1000);
    e.L2 = row.scaled(first + 2, 1000);
    e.H2 = row.scaled(first + 3, 1000);
    e.R = row.scaled(first + 4, 1000);
    return e;
}

// Columns 0 to 3 hold the strands, 4 to 8 the girder-end shape, 9 to 13 the pier shape and 14 the
// offsets.
struct SpanRow {
    std::size_t number;
    std::string strands[4];
    EndShape simple;     // at a girder end
    EndShape continuous; // at a pier
    std::vector<double> offsets;
};

struct PierRow {
    std::size_t number;
    std::string strands;
    int count;
    double L1, H1, L2, H2, R;
};

// Splits the cell at commas: "-0.5, 0.5" gives -500 and 500. The result has at least one entry,
// because an empty piece is refused; a trailing comma counts as one, so "0.2," fails at item 2.
std::vector<double> offsets(const TableRow& row)
{
    const std::string& list = row.text(14);
    std::vector<double> out;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = list.find(',', begin);
        const std::string piece = trimSpace(list.substr(begin, comma == std::string::npos ? comma : comma - begin));
        const std::string where = row.place(14) + "中第" + text(out.size() + 1) + "项";
        if (piece.empty())
            throw BuildError(where + "为空：“" + list + "”应为以英文逗号分隔的数字");
        out.push_back(readScaled(piece, where, 1000));
        if (comma == std::string::npos)
            return out;
        begin = comma + 1;
    }
}

std::vector<SpanRow> spanRows(const Rows& rows, bool continuous)
{
    std::vector<SpanRow> out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Empty rows are skipped, but r still counts them, so a TableRow refers to the row's place
        // in the whole table.
        if (rows[r].empty())
            continue;
        const TableRow row(spanTable, rows, r, 15);
        SpanRow s;
        s.number = row.number();
        for (std::size_t c = 0; c < 4; ++c)
            s.strands[c] = row.positiveText(c);
        s.simple = endShape(row, 4);
        // One span has no pier end: its columns are filled but not read.
        if (continuous)
            s.continuous = endShape(row, 9);
        s.offsets = offsets(row);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<PierRow> pierRows(const Rows& rows)
{
    std::vector<PierRow> out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty())
            continue;
        const TableRow row(pierTable, rows, r, 7);
        const std::string& strands = row.positiveText(0);
        // The pier shape follows in columns 2 to 6, in the order of the struct's fields.
        const int count = row.wholeInt(1);
        out.push_back({row.number(), strands, count, row.scaled(2, 1000),
                       row.scaled(3, 1000), row.scaled(4, 1000), row.scaled(5, 1000), row.scaled(6, 1000)});
    }
    return out;
}

Spanwork::tendonItem newItem(const std::string& name, const std::string& strands)
{
    Spanwork::tendonItem item;
    item.m_name = name;
    item.m_steelType = "15-" + strands + "(1860)";
    item.m_tensileType = "两端张拉";
    return item;
}

// Span k (1-based) of n: each end takes the girder-end shape at an abutment
// and the pier shape at a pier, mirrored at the right end.
Spanwork::tendonItem spanTendon(const SpanRow& row, std::size_t k, std::size_t n, bool edge)
{
    const bool outer = k == 1 || k == n;
    // Edge girders use columns 0 and 2, the others 1 and 3; the higher of each pair is for spans
    // between two piers. Span 2 of 3 in an inner girder takes column 3.
    const std::size_t column = (edge ? 0 : 1) + (outer ? 0 : 2);
    Spanwork::tendonItem item = newItem("第" + text(k) + "跨N" + text(row.number), row.strands[column]);
    const bool leftEnd = k == 1;
    const bool rightEnd = k == n;
    // Pier lines are numbered from 1, so span 2 of 3 runs from D1 to D2. A single span is both
    // first and last and gets two end lines.
    const std::string leftLine = leftEnd ? "左端线" : "D" + text(k - 1);
    const std::string rightLine = rightEnd ? "右端线" : "D" + text(k);
    const EndShape& l = leftEnd ? row.simple : row.continuous;
    const EndShape& r = rightEnd ? row.simple : row.continuous;
    item.addRefPoint(leftLine, "顶缘线", l.L1, -l.H1, 0, 0);
    item.addRefPoint(leftLine, "底缘线", l.L2, l.H2, l.R, 0);
    item.addRefPoint(rightLine, "底缘线", -r.L2, r.H2, r.R, 0);
    item.addRefPoint(rightLine, "顶缘线", -r.L1, -r.H1, 0, 0);
    for (double offset : row.offsets)
        item.addTendonLayoutItem(item.m_name, "梁体中心", offset, "", "N", 1);
    return item;
}

// The points lie symmetrically about pier line p: L1 = 6 m and L2 = 4 m give -6000, -4000, 4000
// and 6000. Unlike in spanTendon, H2 is a depth below the top edge here. One layout item carries
// the whole count.
Spanwork::tendonItem pierTendon(const PierRow& row, std::size_t p)
{
    Spanwork::tendonItem item = newItem("中墩" + text(p) + "T" + text(row.number), row.strands);
    const std::string line = "D" + text(p);
    item.addRefPoint(line, "顶缘线", -row.L1, -row.H1, 0, 0);
    item.addRefPoint(line, "顶缘线", -row.L2, -row.H2, row.R, 0);
    item.addRefPoint(line, "顶缘线", row.L2, -row.H2, row.R, 0);
    item.addRefPoint(line, "顶缘线", row.L1, -row.H1, 0, 0);
    item.addTendonLayoutItem(item.m_name, "梁体中心", 0, "", "T", row.count);
    return item;
}

} // namespace

void checkTendonTables(const Rows& tendon_crosswisedata, const Rows& tendon_negativedata)
{
    // Passing true makes the pier columns count as well, which a single span would leave unread.
    spanRows(tendon_crosswisedata, true);
    pierRows(tendon_negativedata);
}

void tendon_crosswise(Spanwork::KQ4Model& model, const Rows& tendon_crosswisedata,
                      const Rows& tendon_negativedata, const Rows& /*tendon_PWdata*/,
                      const std::vector<std::vector<double>>& allspans)
{
    if (allspans.empty())
        return;
    const std::size_t n = allspans[0].size();
    std::vector<SpanRow> spans;
    std::vector<PierRow> piers;
    if (n >= 1)
        spans = spanRows(tendon_crosswisedata, n >= 2);
    if (n >= 2)
        piers = pierRows(tendon_negativedata);
    for (std::size_t g = 0; g < allspans.size(); ++g) {
        Spanwork::Tendon tendon;
        tendon.m_name = girderName(g, allspans.size());
        // The strand columns hang on these exact names from girderName; if they change there, edge
        // girders silently take the inner girders' strands.
        const bool edge = tendon.m_name == "左边梁" || tendon.m_name == "右边梁";
        for (const SpanRow& row : spans) {
            for (std::size_t k = 1; k <= n; ++k) {
                Spanwork::tendonItem item = spanTendon(row, k, n, edge);
                tendon.addtendon(item);
            }
        }
        for (const PierRow& row : piers) {
            // n spans have n - 1 inner piers; with one span piers is empty and this loop is not
            // reached.
            for (std::size_t p = 1; p < n; ++p) {
                Spanwork::tendonItem item = pierTendon(row, p);
                tendon.addtendon(item);
            }
        }
        model.addTendon(tendon);
    }
}

} // namespace Girderdesk
