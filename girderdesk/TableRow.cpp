/*
 * Gives checked access to the cells of one table row, so that a missing row or cell ends in a
 * BuildError which names its place in the table. The constructor checks the row once, and each
 * later read goes through text, which checks the column. A TableRow points into the rows it was
 * made from, so those must outlive it, including the UIdata given to constructionRow or
 * operationRow.
 */
#include "girderdesk/TableRow.h"

#include <climits>

#include "girderdesk/BuildError.h"
#include "girderdesk/Numbers.h"

namespace Girderdesk {

namespace {

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

} // namespace

TableRow::TableRow(const TableInfo& table, const Rows& rows, std::size_t index, std::size_t needed)
    : table(table), index(index)
{
    if (index >= rows.size())
        throw BuildError(rowPlace() + "不存在：该表只有" + count(rows.size()) + "行");
    cells = &rows[index];
    if (cells->size() < needed)
        throw BuildError(rowPlace() + "缺少数值：该行需要" + count(needed) + "个值，只有" + count(cells->size())
                         + "个（空单元格会使后面的值左移）");
}

std::string TableRow::rowPlace() const
{
    std::string out = table.title + " 第" + count(index + 1) + "行";
    // Indexes count from 0, the message from 1. A table without row names shows the number alone.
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

const std::string& TableRow::text(std::size_t column) const
{
    // The constructor vouches only for the first needed cells, and a caller may ask for a later
    // one.
    if (column >= cells->size())
        throw BuildError(place(column) + "缺少数值：该行只有" + count(cells->size()) + "个值");
    return (*cells)[column];
}

double TableRow::number(std::size_t column) const { return readNumber(text(column), place(column)); }

double TableRow::scaled(std::size_t column, double scale) const
{
    return readScaled(text(column), place(column), scale);
}

long long TableRow::whole(std::size_t column) const { return readWhole(text(column), place(column)); }

int TableRow::wholeInt(std::size_t column) const
{
    const long long value = whole(column);
    // Checked before the cast, which would otherwise silently turn a large number into a different
    // one.
    if (value < INT_MIN || value > INT_MAX)
        throw BuildError(place(column) + "的数值“" + text(column) + "”超出范围");
    return static_cast<int>(value);
}

TableRow constructionRow(const UIdata& values)
{
    static const TableInfo table{"施工阶段表 shigong", {}, {"总存梁时间", "存梁阶段数", "护栏恒载kN/m", "铺装恒载kN/m2"}};
    // The number of column names is also the number of cells required, here four; a name added to
    // the list makes rows without that value fail.
    return TableRow(table, values.data.ConstructionData, 0, table.columnNames.size());
}

TableRow operationRow(const UIdata& values)
{
    static const TableInfo table{"运营阶段表 yunying",
                                 {},
                                 {"整体升温温差(℃)", "整体降温温差(℃)", "支座沉降大小(m)", "计算跨径(m)",
                                  "荷载等级(1或2)", "左侧护栏宽度(m)", "右侧护栏宽度(m)"}};
    return TableRow(table, values.data.OperationData, 0, table.columnNames.size());
}

} // namespace Girderdesk
