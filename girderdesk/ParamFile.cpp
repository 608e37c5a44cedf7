/*
 * Turns the form's values into a text of 19 lines and reads such a text back into ParamValues.
 * Both directions rely on one fixed line order, so the place of a line alone says what it holds,
 * and a change to the list in paramFileText needs the same change in parseParamFile. Lengths held
 * in millimetres are written in metres; the reader hands the numbers on without converting them
 * back.
 */
#include "girderdesk/ParamFile.h"

#include "girderdesk/BuildError.h"
#include "girderdesk/Numbers.h"
#include "girderdesk/TextLines.h"

namespace Girderdesk {

// Compared exactly with the chosen text; on a match paramFileText writes no support rows.
const char* const defaultSupportChoice = "采用缺省值";

namespace {

Number metres(double mm) { return mm / 1000; }
Number metres(const Number& mm)
{
    // The divisor is a double so that whole numbers aren't cut off: 1800 gives 1.8, not 1.
    return std::visit([](auto v) -> Number { return v / 1000.0; }, mm);
}

} // namespace

std::string paramFileText(const UIdata& values, const std::string& supportChoice, const Rows& supportRows,
                          Printable printable)
{
    const GeneralData& d = values.data;
    const SectionData& s = d.sectionData;
    // A line break in the name would push every later line down by one, and the reader goes by
    // line number.
    if (d.projectname.find_first_of("\r\n") != std::string::npos)
        throw BuildError("项目名称（input_name）含有换行符，无法保存为参数文件");

    std::vector<Number> widths;
    for (double w : d.XNHLD)
        widths.push_back(metres(w));
    const Rows noRows;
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
        // Line ends stand between the lines only; the last line gets none.
        if (i + 1 < lines.size())
            text += '\n';
    }
    return text;
}

ParamValues parseParamFile(const std::string& bytes)
{
    if (!bytes.empty() && !isUtf8Text(bytes))
        throw BuildError("参数文件不是有效的UTF-8文本");
    const std::vector<std::string> lines = splitLines(bytes);
    // Further lines are accepted and ignored; fewer would make the indexes below run past the end.
    if (lines.size() < 19)
        throw BuildError("参数文件只有" + numberText(static_cast<long long>(lines.size())) + "行，应有19行");
    ParamValues v;
    v.projectname = lines[0];
    v.sectiontype = lines[1];
    v.yansuan = lines[2];
    v.guifan = lines[3];
    // The second argument is the line's number counted from 1, the third the number of values
    // paramFileText writes there. The widths can be of any number and pass -1.
    v.front = parseValueList(lines[4], 5, 6);
    v.positions = parseValueList(lines[5], 6, 3);
    v.diaphragms = parseValueList(lines[6], 7, 4);
    v.widths = parseValueList(lines[7], 8, -1);
    v.section = parseValueList(lines[8], 9, 16);
    v.steel_GJdata = parseRowList(lines[9], 10);
    v.steel_ZJdata = parseRowList(lines[10], 11);
    v.HLgj = parseRowList(lines[11], 12);
    v.HLzj = parseRowList(lines[12], 13);
    v.tendon_crosswisedata = parseRowList(lines[13], 14);
    v.tendon_negativedata = parseRowList(lines[14], 15);
    v.ConstructionData = parseRowList(lines[15], 16);
    v.OperationData = parseRowList(lines[16], 17);
    v.supportChoice = lines[17];
    v.supportRows = parseRowList(lines[18], 19);
    return v;
}

} // namespace Girderdesk
