/*
 * Reads the first row of a form table by column and turns bad input into BuildErrors that name the
 * table and the value. number() and whole() both go through cell(), which checks the row before
 * indexing it, so an empty or short table fails at the first read and not at construction.
 */
#include "girderdesk/FormRow.h"

#include <limits>
#include <utility>

#include "girderdesk/BuildError.h"
#include "girderdesk/Numbers.h"

namespace Girderdesk {

// Keeps a pointer into the table, not a copy, so the table must outlive this object and stay
// unchanged.
FormRow::FormRow(const Rows& table, std::string tableName, std::vector<std::string> cellNames)
    : row(table.empty() ? nullptr : &table.front()), tableName(std::move(tableName)), cellNames(std::move(cellNames))
{
}

std::string FormRow::place(std::size_t column) const
{
    return tableName + "第" + numberText(static_cast<long long>(column + 1)) + "个值（" + cellNames.at(column) + "）";
}

const std::string& FormRow::cell(std::size_t column) const
{
    if (!row)
        throw BuildError(tableName + "没有数据：应填写一行" + numberText(static_cast<long long>(cellNames.size()))
                         + "个值");
    // The later cells of a row with a gap have moved left: the row as a whole is short.
    if (row->size() < cellNames.size())
        throw BuildError(tableName + "只填写了" + numberText(static_cast<long long>(row->size())) + "个值，应填写"
                         + numberText(static_cast<long long>(cellNames.size())) + "个值");
    // Only columns below cellNames.size() are covered by the check above; extra cells in the row
    // are ignored.
    return (*row)[column];
}

double FormRow::number(std::size_t column) const { return readNumber(cell(column), place(column)); }

int FormRow::whole(std::size_t column) const
{
    const std::string& text = cell(column);
    const std::string where = place(column);
    const long long value = readWhole(text, where);
    // Checked while still a long long, since the cast below would silently change a larger value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw BuildError(where + "的数值“" + text + "”超出范围");
    return static_cast<int>(value);
}

FormRow constructionRow(const UIdata& values)
{
    return FormRow(values.data.ConstructionData, "施工阶段表 shigong ",
                   {"总存梁时间", "存梁阶段数", "护栏恒载kN/m", "铺装恒载kN/m2"});
}

FormRow operationRow(const UIdata& values)
{
    return FormRow(values.data.OperationData, "运营阶段表 yunying ",
                   {"整体升温温差(℃)", "整体降温温差(℃)", "支座沉降大小(m)", "计算跨径(m)", "荷载等级(1或2)",
                    "左侧护栏宽度(m)", "右侧护栏宽度(m)"});
}

} // namespace Girderdesk
