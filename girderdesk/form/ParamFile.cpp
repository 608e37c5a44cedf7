/*
 * Turns the form's values into 19 lines of text and such a text back into ParamValues. Nothing in
 * the file names its values: a line's position alone says what it holds, so the order of the list
 * in paramFileText and the indexes in parseParamFile must change together. Writing divides
 * millimetre lengths by 1000; reading leaves the metres as they are. Table lines are checked
 * against the table descriptions in formTables while reading, not while writing.
 */
#include "girderdesk/form/ParamFile.h"

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/form/TableRow.h"
#include "girderdesk/common/TextLines.h"

namespace Girderdesk {

// The choice is compared with this exact text, so any other spelling makes paramFileText write the
// bearing rows.
const char* const defaultSupportChoice = "采用缺省值";

namespace {

Number metres(double mm) { return mm / 1000; }

// The rows of a table line, as many as the table has (or none, which empties
// it) and each empty or as wide as the table: any other row would be left
// out or left empty, losing its values. A table whose rows have no names has
// one row.
ValueRows tableRows(const std::string& line, int lineNumber, const TableInfo& table)
{
    ValueRows rows = parseRowList(line, lineNumber);
    // A table with two named rows thus accepts no rows or two, and refuses one or three.
    const std::size_t rowCount = table.rowNames.empty() ? 1 : table.rowNames.size();
    const std::string where =
        "参数文件第" + numberText(static_cast<long long>(lineNumber)) + "行：" + table.title + " " + table.object;
    const auto count = [](std::size_t n) { return numberText(static_cast<long long>(n)); };
    if (!rows.empty() && rows.size() != rowCount)
        throw BuildError(where + " 应有" + count(rowCount) + "行，实有" + count(rows.size()) + "行");
    const std::size_t columns = table.columnNames.size();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty() || rows[r].size() == columns)
            continue;
        const std::string name = r < table.rowNames.size() ? "（" + table.rowNames[r] + "）" : "";
        throw BuildError(where + " 第" + count(r + 1) + "行" + name + "应有" + count(columns) + "个值，实有"
                         + count(rows[r].size()) + "个");
    }
    return rows;
}
// Divides by a double so that a whole number keeps its fraction: 250 gives 0.25, where
// whole-number division would give 0.
Number metres(const Number& mm)
{
    return std::visit([](auto v) -> Number { return v / 1000.0; }, mm);
}

} // namespace

std::string paramFileText(const UIdata& values, const std::string& supportChoice, const Rows& supportRows,
                          Printable printable)
{
    const GeneralData& d = values.data;
    const SectionData& s = d.sectionData;
    // The name is written without quotes or escapes, so a line break in it would push every later
    // line out of its place.
    if (d.projectname.find_first_of("\r\n") != std::string::npos)
        throw BuildError("项目名称（input_name）含有换行符，无法保存为参数文件");

    std::vector<Number> widths;
    for (double w : d.XNHLD)
        widths.push_back(metres(w));
    const Rows noRows;
    // The order here is the file format. L1 to L4, s1, e1 and e2 are already in metres and K is
    // written unchanged; the other numbers are converted from millimetres.
    const std::vector<std::string> lines = {
        d.projectname,
        s.sectiontype,
        d.yansuan,
        d.guifan,
        numberList({metres(s.H), s.L1, s.L2, s.L3, s.L4, s.s1}),
        numberList({s.e1, s.e2, metres(s.wideD)}),
        numberList({metres(d.DHLsectiondata[0]), metres(d.DHLsectiondata[1]), metres(d.ZHLsectiondata[0]),
                    metres(d.ZHLsectiondata[1])}),
        numberList(widths),
        numberList({metres(s.H1), metres(s.H2), metres(s.H3), metres(s.H4), metres(s.T1), metres(s.T2),
                    metres(s.B0), metres(s.B1), metres(s.B2), metres(s.BxL), metres(s.BxR), metres(s.Bs),
                    metres(s.Bf1), metres(s.Bf2), s.K, metres(s.T3)}),
        rowList(values.steel_GJdata, printable),
        rowList(values.steel_ZJdata, printable),
        rowList(values.HLsteel.HLgj, printable),
        rowList(values.HLsteel.HLzj, printable),
        rowList(values.tendon_crosswisedata, printable),
        rowList(values.tendon_negativedata, printable),
        rowList(d.ConstructionData, printable),
        rowList(d.OperationData, printable),
        supportChoice,
        rowList(supportChoice == defaultSupportChoice ? noRows : supportRows, printable),
    };
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size())
            text += '\n';
    }
    return text;
}

ParamValues parseParamFile(const std::string& bytes)
{
    // An empty file skips this test and goes on to the line count.
    if (!bytes.empty() && !isUtf8Text(bytes))
        throw BuildError("参数文件不是有效的UTF-8文本");
    const std::vector<std::string> lines = splitLines(bytes);
    // Needed before the fixed indexes up to 18 below; lines beyond the nineteenth are ignored.
    if (lines.size() < 19)
        throw BuildError("参数文件只有" + numberText(static_cast<long long>(lines.size())) + "行，应有19行");
    ParamValues v;
    v.projectname = lines[0];
    v.sectiontype = lines[1];
    v.yansuan = lines[2];
    v.guifan = lines[3];
    v.front = parseValueList(lines[4], 5, 6);
    v.positions = parseValueList(lines[5], 6, 3);
    v.diaphragms = parseValueList(lines[6], 7, 4);
    v.widths = parseValueList(lines[7], 8, -1);
    v.section = parseValueList(lines[8], 9, 16);
    using namespace formTables;
    // The stirrup tables come before the bar tables, as in paramFileText. Swapping two lines would
    // check the rows against the wrong table.
    v.steel_GJdata = tableRows(lines[9], 10, girderStirrups);
    v.steel_ZJdata = tableRows(lines[10], 11, girderBars);
    v.HLgj = tableRows(lines[11], 12, diaphragmStirrups);
    v.HLzj = tableRows(lines[12], 13, diaphragmBars);
    v.tendon_crosswisedata = tableRows(lines[13], 14, spanTendons);
    v.tendon_negativedata = tableRows(lines[14], 15, pierTendons);
    v.ConstructionData = tableRows(lines[15], 16, construction);
    v.OperationData = tableRows(lines[16], 17, operation);
    v.supportChoice = lines[17];
    // With the default choice the writer leaves "[]" here, which tableRows accepts as no rows.
    v.supportRows = tableRows(lines[18], 19, bearings);
    return v;
}

} // namespace Girderdesk
