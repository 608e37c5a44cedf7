/*
 * Runs tendon_crosswise on the span and pier tables and compares the tendons it puts into a
 * KQ4Model. Lengths go in as metres of cell text and come out as signed millimetre offsets from
 * named lines, while strand counts are pasted into the steel type. The number of spans decides
 * what is read, so the failing cases pair a table with spans that reach the spoiled cell. The
 * describe functions flatten a result to text that is compared whole, and failureOf turns a
 * BuildError into its message. checkTendonTables is tested beside the builder and must word its
 * refusals of strand counts alike.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/model/Tendon.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "project/KQ4Model.h"

using namespace Girderdesk;
using Spanwork::Tendon;

namespace {

// N1, an empty N2, N3.
const Rows spanRows = {
    {"3", "4", "5", "6", "0.12", "0.2", "3.5", "0.1", "30", "0.8", "0.15", "4", "0.12", "20", "-0.117, 0.117"},
    {},
    {"7", "8", "9", "8.0", "1", "0.3", "2", "0.25", "40", "1.5", "0.35", "5", "0.2", "25", "0"}};
// T1, an empty T2, T3.
const Rows pierRows = {{"5", "2", "6", "0.1", "3", "0.15", "15"}, {}, {"4", "1", "8", "0.12", "4", "0.2", "18"}};

// Six significant digits hide rounding noise, so 120.00000000000001 reads 120. They also hide real
// differences further down: 30000.04 reads 30000.
std::string num(double x)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", x);
    return buffer;
}

// "name steel tensile | x y dx dy r mode; ... | name line offset pw batch n; ..."
std::string describe(const Spanwork::tendonItem& item)
{
    std::string out = item.m_name + " " + item.m_steelType + " " + item.m_tensileType + " |";
    for (const Spanwork::refPoint& p : item.m_points)
        out += " " + p.m_xRefLine + " " + p.m_yRefLine + " " + num(p.m_xOffset) + " " + num(p.m_yOffset) + " " +
            num(p.m_dRadius) + " " + std::to_string(p.m_bRMode) + ";";
    out += " |";
    // The brackets keep an empty m_pwName visible as []. Fields left out of this text, such as
    // m_symmetryAxis, need a check of their own.
    for (const Spanwork::tendonLayoutItem& l : item.m_layouts)
        out += " " + l.m_name + " " + l.m_refLine + " " + num(l.m_dOffset) + " [" + l.m_pwName + "] " +
            l.m_nStretchBatch + " " + std::to_string(l.m_juxtaposition) + ";";
    return out;
}

// One string per tendon in list order, so comparing with an expected vector fixes the order and
// the number of tendons as well.
std::vector<std::string> describe(const Tendon& tendon)
{
    std::vector<std::string> out;
    for (const Spanwork::tendonItem& item : tendon.m_tendonList)
        out.push_back(describe(item));
    return out;
}

// Returns the BuildError's text, or an empty string when the build succeeds. SteelTest.cpp defines
// a function with the same signature; the unnamed namespaces keep the two apart when linked
// together.
std::string failureOf(const Rows& span, const Rows& pier, const std::vector<std::vector<double>>& spans)
{
    Spanwork::KQ4Model model;
    try {
        tendon_crosswise(model, span, pier, {}, spans);
    } catch (const BuildError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Tendons, OneSpanUsesTheSimplySupportedShape)
{
    Spanwork::KQ4Model model;
    // With one span the pier table is not read, nor the pier-end columns.
    Rows rows = spanRows;
    // Index 9 is the first pier-end column, 0.8 m in this row. The letter would stop the build if
    // the cell were read as a number.
    rows[0][9] = "x";
    tendon_crosswise(model, rows, {{"bad"}}, {{"ignored"}}, {{40}, {40}});
    ASSERT_EQ(model.tendons.size(), 2u);
    EXPECT_EQ(model.tendons[0].m_name, u8"左边梁");
    EXPECT_EQ(model.tendons[1].m_name, u8"右边梁");
    // For N1, 0.12 and 0.2 m become 120 from the end and -200 from the top edge, then 3.5, 0.1 and
    // 30 m become 3500, 100 and radius 30000. The right half mirrors the left with negated x
    // offsets. The last cell, "-0.117, 0.117", yields two layout items. The empty N2 is skipped,
    // yet N3 keeps its number because names follow the row's place.
    const std::vector<std::string> edge = {
        u8"第1跨N1 15-3(1860) 两端张拉 | 左端线 顶缘线 120 -200 0 0; 左端线 底缘线 3500 100 30000 0;"
        u8" 右端线 底缘线 -3500 100 30000 0; 右端线 顶缘线 -120 -200 0 0; |"
        u8" 第1跨N1 梁体中心 -117 [] N 1; 第1跨N1 梁体中心 117 [] N 1;",
        u8"第1跨N3 15-7(1860) 两端张拉 | 左端线 顶缘线 1000 -300 0 0; 左端线 底缘线 2000 250 40000 0;"
        u8" 右端线 底缘线 -2000 250 40000 0; 右端线 顶缘线 -1000 -300 0 0; | 第1跨N3 梁体中心 0 [] N 1;"};
    EXPECT_EQ(describe(model.tendons[0]), edge);
    EXPECT_EQ(describe(model.tendons[1]), edge);

    // A middle girder takes the second strand column.
    Spanwork::KQ4Model three;
    // The strand cells are 4 and 8 in the second column, against 3 and 7 for the edge girders.
    // Index 1 of the list is N3, as the empty N2 adds nothing.
    tendon_crosswise(three, spanRows, {}, {}, {{40}, {40}, {40}});
    EXPECT_EQ(three.tendons[1].m_name, u8"中梁1");
    EXPECT_EQ(three.tendons[1].m_tendonList[0].m_steelType, "15-4(1860)");
    EXPECT_EQ(three.tendons[1].m_tendonList[1].m_steelType, "15-8(1860)");
}

TEST(Tendons, TwoSpansAddPierEndsAndPierTopTendons)
{
    Spanwork::KQ4Model model;
    tendon_crosswise(model, spanRows, pierRows, {}, {{30, 30}, {30, 30}, {30, 30}});
    ASSERT_EQ(model.tendons.size(), 3u);
    // The order is row by row with the spans inside, then the pier tendons. Both spans meet at D1,
    // with x offsets negative on the left of the pier and positive on the right. T1's second cell,
    // 2, ends up as the closing number of its single layout item, and its batch is T instead of N.
    const std::vector<std::string> middle = {
        u8"第1跨N1 15-4(1860) 两端张拉 | 左端线 顶缘线 120 -200 0 0; 左端线 底缘线 3500 100 30000 0;"
        u8" D1 底缘线 -4000 120 20000 0; D1 顶缘线 -800 -150 0 0; |"
        u8" 第1跨N1 梁体中心 -117 [] N 1; 第1跨N1 梁体中心 117 [] N 1;",
        u8"第2跨N1 15-4(1860) 两端张拉 | D1 顶缘线 800 -150 0 0; D1 底缘线 4000 120 20000 0;"
        u8" 右端线 底缘线 -3500 100 30000 0; 右端线 顶缘线 -120 -200 0 0; |"
        u8" 第2跨N1 梁体中心 -117 [] N 1; 第2跨N1 梁体中心 117 [] N 1;",
        u8"第1跨N3 15-8(1860) 两端张拉 | 左端线 顶缘线 1000 -300 0 0; 左端线 底缘线 2000 250 40000 0;"
        u8" D1 底缘线 -5000 200 25000 0; D1 顶缘线 -1500 -350 0 0; | 第1跨N3 梁体中心 0 [] N 1;",
        u8"第2跨N3 15-8(1860) 两端张拉 | D1 顶缘线 1500 -350 0 0; D1 底缘线 5000 200 25000 0;"
        u8" 右端线 底缘线 -2000 250 40000 0; 右端线 顶缘线 -1000 -300 0 0; | 第2跨N3 梁体中心 0 [] N 1;",
        u8"中墩1T1 15-5(1860) 两端张拉 | D1 顶缘线 -6000 -100 0 0; D1 顶缘线 -3000 -150 15000 0;"
        u8" D1 顶缘线 3000 -150 15000 0; D1 顶缘线 6000 -100 0 0; | 中墩1T1 梁体中心 0 [] T 2;",
        u8"中墩1T3 15-4(1860) 两端张拉 | D1 顶缘线 -8000 -120 0 0; D1 顶缘线 -4000 -200 18000 0;"
        u8" D1 顶缘线 4000 -200 18000 0; D1 顶缘线 8000 -120 0 0; | 中墩1T3 梁体中心 0 [] T 1;"};
    EXPECT_EQ(describe(model.tendons[1]), middle);
    ASSERT_EQ(model.tendons[0].m_tendonList.size(), middle.size());
    EXPECT_EQ(model.tendons[0].m_tendonList[0].m_steelType, "15-3(1860)");
    EXPECT_EQ(model.tendons[2].m_tendonList[2].m_steelType, "15-7(1860)");
    // describe does not print these two members, so they are checked here.
    EXPECT_TRUE(model.tendons[1].m_tendonList[0].m_symmetryAxis.empty() && model.tendons[1].m_pwList.empty());
}

TEST(Tendons, FirstGirderSpanCountGovernsAndInnerSpansTakeTheirColumns)
{
    // A single row from each table is used. It is named N1 or T1 for its place in the table passed
    // in, although the span row stood third in spanRows. Three spans have two inner piers, so a
    // girder gets 3 + 2 = 5 tendons.
    Spanwork::KQ4Model model;
    // The middle girder has two spans but follows the first one's three.
    tendon_crosswise(model, {spanRows[2]}, {pierRows[0]}, {}, {{30, 30, 30}, {45, 45}, {30, 30, 30}});
    ASSERT_EQ(model.tendons.size(), 3u);
    std::vector<std::string> names, steels;
    for (const auto& item : model.tendons[1].m_tendonList) {
        names.push_back(item.m_name);
        steels.push_back(item.m_steelType);
    }
    EXPECT_EQ(names, (std::vector<std::string>{u8"第1跨N1", u8"第2跨N1", u8"第3跨N1", u8"中墩1T1", u8"中墩2T1"}));
    // The cell text is used as it stands.
    EXPECT_EQ(steels, (std::vector<std::string>{"15-8(1860)", "15-8.0(1860)", "15-8(1860)", "15-5(1860)",
                                                "15-5(1860)"}));
    // The right edge girder takes 9 from the third column in the inner span and 7 from the first
    // column in the end span.
    EXPECT_EQ(model.tendons[2].m_tendonList[1].m_steelType, "15-9(1860)");
    EXPECT_EQ(model.tendons[2].m_tendonList[2].m_steelType, "15-7(1860)");
    const auto& inner = model.tendons[0].m_tendonList[1];
    // An inner span runs from pier line to pier line, so its first and last points refer to D1 and
    // D2 and not to the girder's end lines.
    EXPECT_EQ(inner.m_points[0].m_xRefLine + inner.m_points[3].m_xRefLine, "D1D2");
    EXPECT_EQ(model.tendons[0].m_tendonList[4].m_points[0].m_xRefLine, "D2");

    Spanwork::KQ4Model empty;
    // The first girder has no spans, so neither bad table stops the build and the second girder
    // gets no tendons despite its 30 m span. Both still have their Tendon entry.
    tendon_crosswise(empty, {{"bad"}}, {{"bad"}}, {}, {{}, {30}});
    ASSERT_EQ(empty.tendons.size(), 2u);
    EXPECT_TRUE(empty.tendons[0].m_tendonList.empty());
    EXPECT_TRUE(empty.tendons[1].m_tendonList.empty());
}

TEST(Tendons, BadRowsStopTheBuild)
{
    // Changes one cell of N1 in a copy of the shared table. The column counts from 0 but the
    // messages count from 1, so column 14 is reported as value 15.
    auto spanWith = [](std::size_t column, const std::string& text) {
        Rows rows = spanRows;
        rows[0][column] = text;
        return rows;
    };
    Rows shortRow = spanRows;
    shortRow[2].pop_back();
    struct Case {
        Rows span, pier;
        std::vector<std::vector<double>> spans;
        const char* message;
    };
    // Column 10 belongs to the pier end, so its case needs two spans to be read, and so do the
    // pier table cases. Commas alone split the last cell: "0.1," has an empty second item, while
    // "0.1;0.2" is one item that is no number.
    const Case cases[] = {
        {shortRow, pierRows, {{40}}, u8"钢束竖弯表 tenden_sw 第3行（N3）缺少数值：该行需要15个值，只有14个"},
        {spanWith(14, "0.1,,0.2"), pierRows, {{40}}, u8"第15个值（断面中心距）中第2项为空"},
        {spanWith(14, "0.1,"), pierRows, {{40}}, u8"第15个值（断面中心距）中第2项为空"},
        {spanWith(14, "0.1;0.2"), pierRows, {{40}}, u8"中第1项的内容“0.1;0.2”不是数字"},
        {spanWith(5, "a"), pierRows, {{40}}, u8"第6个值（H1(简支)）的内容“a”不是数字"},
        {spanWith(10, "a"), pierRows, {{30, 30}}, u8"第11个值（H1(连续)）的内容“a”不是数字"},
        {spanRows, {{"5", "2.0", "6", "0.1", "3", "0.15", "15"}}, {{30, 30}}, u8"第2个值（断面总束数）的内容“2.0”不是整数"},
        {spanRows, {{"5", "2", "6", "0.1", "3", "0.15"}}, {{30, 30}}, u8"中墩墩顶负弯矩钢束表 tenden_t 第1行（T1）缺少数值"},
    };
    for (const Case& c : cases) {
        const std::string message = failureOf(c.span, c.pier, c.spans);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// A strand count is the text of the steel type, as typed, so it must read as
// a number above 0: refused by the form check (every column, before the
// drawing is asked for) and by the builder, never written as "15-abc(1860)".
TEST(Tendons, StrandCountsAreNumbersAboveZero)
{
    const auto withSpanStrands = [](std::size_t column, const std::string& text) {
        Rows rows = spanRows;
        rows[2][column] = text;
        return rows;
    };
    Rows pierWith = pierRows;
    pierWith[2][0] = "abc";
    struct Case {
        const char* what;
        Rows span, pier;
        const char* message; // empty: accepted
    };
    // The first four columns hold strand counts: end span of an edge and of a middle girder, then
    // inner span of an edge and of a middle girder. 8.0 passes here, whereas a pier row's total in
    // the second column must be an integer.
    const Case cases[] = {
        {"the tables as they are", spanRows, pierRows, ""},
        {"letters, end span of an edge girder", withSpanStrands(0, "abc"), pierRows,
         u8"钢束竖弯表 tenden_sw 第3行（N3）第1个值（边跨边梁）的内容“abc”不是数字"},
        {"zero, inner span of a middle girder", withSpanStrands(3, "0"), pierRows,
         u8"钢束竖弯表 tenden_sw 第3行（N3）第4个值（中跨中梁）的数值“0”应大于0"},
        {"negative, inner span of an edge girder", withSpanStrands(2, "-6"), pierRows,
         u8"钢束竖弯表 tenden_sw 第3行（N3）第3个值（中跨边梁）的数值“-6”应大于0"},
        {"a decimal count", withSpanStrands(1, "8.0"), pierRows, ""},
        {"letters over a pier", spanRows, pierWith, u8"中墩墩顶负弯矩钢束表 tenden_t 第3行（T3）第1个值（钢束股数）的内容“abc”不是数字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda selects the failureOf overload for a callable; the call with tables and spans
        // below uses the one defined in this file.
        EXPECT_EQ(failureStart(failureOf([&] { checkTendonTables(c.span, c.pier); }), c.message), c.message);
        // The builder of a two-span bridge reads every column.
        EXPECT_EQ(failureStart(failureOf(c.span, c.pier, {{30, 30}}), c.message), c.message);
    }
}
