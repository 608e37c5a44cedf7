#pragma once

// JSON pieces shared by the operation stage's records and live-load cases.
// Internal: not exported.

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "structure/PositionInfo.h"

namespace Spanwork {
namespace detail {

// Lists of the stage: a required key, an array replaces the list, any other
// value leaves it unchanged.
inline const ListRead stageList{Presence::Checked, NonArray::Keep, ListMode::Replace};

// Tables of texts: every element of the value is one row, the table is
// cleared first (null or an empty object gives no rows).
inline ListRead tableRead(Presence presence) { return ListRead{presence, NonArray::Iterate, ListMode::Replace}; }

// The rows of the stage's tables, their texts converted (a row that is not
// an array raises 305, a short one 401, cells beyond N are ignored).
template <std::size_t N>
void readConvertedRow(const json& row, std::array<std::string, N>& cells)
{
    readTextRow(row, cells, true);
}

template <std::size_t N>
void writeConvertedRow(json& row, const std::array<std::string, N>& cells)
{
    writeTextRow(row, cells, true);
}

// A factor at a position, written [{position}, factor].
using PositionFactor = std::pair<PositionInfo, double>;

inline void readPositionFactor(const json& pair, PositionFactor& factor)
{
    getValue(pair.at(0), factor.first);
    getValue(pair.at(1), factor.second);
}

inline void writePositionFactor(json& pair, const PositionFactor& factor)
{
    BuiltJson position;
    toJsonInto(position.value, factor.first);
    pair = json::array();
    pair.push_back(std::move(position.value));
    pair.push_back(factor.second);
}

inline void appendPositionFactor(std::vector<PositionFactor>& list, double dFactor, const std::string& component,
                                 const std::string& node, double dx, double dy, double dz)
{
    PositionInfo position;
    position.setData(component, node, dx, dy, dz);
    list.emplace_back(std::move(position), dFactor);
}

} // namespace detail
} // namespace Spanwork
