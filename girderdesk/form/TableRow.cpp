/*
 * Gives checked access to single rows of the form's tables. The constructor finds the row and
 * tests its length; the typed readers then fetch a cell's text, pass it on for parsing with a
 * description of its place, and attach the cell's position to a BuildError that comes back. A
 * TableRow holds a reference to its TableInfo and a pointer into the caller's Rows, so both must
 * outlive it and the rows must not be resized meanwhile.
 */
#include "girderdesk/form/TableRow.h"

#include <climits>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

} // namespace

namespace formTables {
// Labels are matched to rows and columns by index, so reordering them mislabels the messages. The
// header's extern declarations give these constants external linkage; a namespace-scope const
// would otherwise be local to this file.
const TableInfo girderBars{"纵梁纵筋表", "steel_zj", {"顶板顶层", "底板底层"}, {"直径", "根数", "中心保护层(m)"}};
const TableInfo girderStirrups{"纵梁箍筋表", "steel_gj", {"标准段", "加密段"}, {"直径", "肢数", "纵向间距(m)"}};
const TableInfo diaphragmBars{"横梁纵筋表", "steel_hlzj", {"顶板顶层", "底板底层"}, {"直径", "根数", "中心保护层(m)"}};
const TableInfo diaphragmStirrups{"横梁箍筋表", "steel_hlgj", {"标准段"}, {"直径", "肢数", "纵向间距(m)"}};
const TableInfo spanTendons{"钢束竖弯表",
                            "tenden_sw",
                            {"N1", "N2", "N3", "N4", "N5", "N6", "N7"},
                            {"边跨边梁", "边跨中梁", "中跨边梁", "中跨中梁", "L1(简支)", "H1(简支)", "L2(简支)",
                             "H2(简支)", "R(简支)", "L1(连续)", "H1(连续)", "L2(连续)", "H2(连续)", "R(连续)",
                             "断面中心距"}};
const TableInfo pierTendons{"中墩墩顶负弯矩钢束表", "tenden_t", {"T1", "T2", "T3", "T4"},
                            {"钢束股数", "断面总束数", "L1", "H1", "L2", "H2", "R"}};
// Without row names, messages for this table and the next give just the row number. The size of
// columnNames is also the length that constructionRow and operationRow demand (4 and 7), so adding
// a label makes shorter rows fail.
const TableInfo construction{"施工阶段表", "shigong", {}, {"总存梁时间", "存梁阶段数", "护栏恒载kN/m", "铺装恒载kN/m2"}};
const TableInfo operation{"运营阶段表",
                          "yunying",
                          {},
                          {"整体升温温差(℃)", "整体降温温差(℃)", "支座沉降大小(m)", "计算跨径(m)", "荷载等级(1或2)",
                           "左侧护栏宽度(m)", "右侧护栏宽度(m)"}};
const TableInfo bearings{"支座尺寸表", "support", {"边支点", "中支点"}, {"是否圆形", "G", "la", "lb", "t", "te", "t1"}};
} // namespace formTables

TableRow::TableRow(const TableInfo& table, const Rows& rows, std::size_t index, std::size_t needed)
    : table(table), index(index)
{
    const FormPlace row{table.object, static_cast<int>(index), 0};
    // rowPlace reads just table and index, so it already works here, before cells is set.
    if (index >= rows.size())
        throw BuildError(rowPlace() + "不存在：该表只有" + count(rows.size()) + "行", row);
    cells = &rows[index];
    // The position reported is the first missing cell: with 6 of 7 values it is column 6, counted
    // from zero.
    if (cells->size() < needed)
        throw BuildError(rowPlace() + "缺少数值：该行需要" + count(needed) + "个值，只有" + count(cells->size())
                             + "个（空单元格会使后面的值左移）",
                         FormPlace{table.object, static_cast<int>(index), static_cast<int>(cells->size())});
}

std::string TableRow::rowPlace() const
{
    std::string out = table.title + " " + table.object + " 第" + count(index + 1) + "行";
    if (index < table.rowNames.size())
        out += "（" + table.rowNames[index] + "）";
    return out;
}

std::string TableRow::place(std::size_t column) const
{
    std::string out = rowPlace() + "第" + count(column + 1) + "个值";
    if (column < table.columnNames.size())
        out += "（" + table.columnNames[column] + "）";
    return out;
}

FormPlace TableRow::cell(std::size_t column) const
{
    return {table.object, static_cast<int>(index), static_cast<int>(column)};
}

const std::string& TableRow::text(std::size_t column) const
{
    // A caller may ask for a column beyond the length it gave as needed, so the bound is tested
    // again here.
    if (column >= cells->size())
        throw BuildError(place(column) + "缺少数值：该行只有" + count(cells->size()) + "个值", cell(column));
    return (*cells)[column];
}

namespace {

// A reader's failure with the cell it is about.
template <class Read>
auto atCell(const TableRow& row, std::size_t column, Read read)
{
    try {
        return read();
    } catch (const BuildError& e) {
        // The reader's message is kept and the position replaced by this cell; other exception
        // types pass through.
        throw BuildError(e.what(), row.cell(column));
    }
}

} // namespace

double TableRow::number(std::size_t column) const
{
    return atCell(*this, column, [&] { return readNumber(text(column), place(column)); });
}

double TableRow::scaled(std::size_t column, double scale) const
{
    return atCell(*this, column, [&] { return readScaled(text(column), place(column), scale); });
}

long long TableRow::whole(std::size_t column) const
{
    return atCell(*this, column, [&] { return readWhole(text(column), place(column)); });
}

int TableRow::wholeInt(std::size_t column) const
{
    const long long value = whole(column);
    // Tested while still a long long, because the cast would silently change a value that does not
    // fit.
    if (value < INT_MIN || value > INT_MAX)
        throw BuildError(place(column) + "的数值“" + text(column) + "”超出范围", cell(column));
    return static_cast<int>(value);
}

namespace {

template <class T>
T aboveZero(const TableRow& row, std::size_t column, T value)
{
    // Written as a negation so that a NaN would be refused along with zero and negative values.
    if (!(value > 0))
        throw BuildError(row.place(column) + "的数值“" + row.text(column) + "”应大于0", row.cell(column));
    return value;
}

} // namespace

long long TableRow::positiveWhole(std::size_t column) const
{
    return aboveZero(*this, column, whole(column));
}

// The number is parsed for the check alone; the result refers to the string in the caller's rows,
// so "5.0" is not rewritten as "5".
const std::string& TableRow::positiveText(std::size_t column) const
{
    aboveZero(*this, column, number(column));
    return text(column);
}

// The result points into values, so it must not be kept after a temporary UIdata is gone.
TableRow constructionRow(const UIdata& values)
{
    return TableRow(formTables::construction, values.data.ConstructionData, 0,
                    formTables::construction.columnNames.size());
}

TableRow operationRow(const UIdata& values)
{
    return TableRow(formTables::operation, values.data.OperationData, 0, formTables::operation.columnNames.size());
}

} // namespace Girderdesk
