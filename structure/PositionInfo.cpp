/*
 * Holds a node reference with an offset and converts it between text arrays, a '|'-separated text
 * and JSON. setArray parses the offsets and leaves the rest to setData.
 */
#include "structure/PositionInfo.h"

#include "core/Fields.h"
#include "core/Format.h"
#include "core/NumberText.h"

namespace Spanwork {

void PositionInfo::setData(const std::string& component, const std::string& node, double x, double y, double z)
{
    m_component = component;
    m_node = node;
    dX = x;
    dY = y;
    dZ = z;
    // Derived only here: after assigning m_node directly, type still describes the old text.
    type = bNumber(node) ? 0 : 1;
}

void PositionInfo::setArray(const std::vector<std::string>& texts)
{
    // Lets short arrays through: {"B1", "3", "1.5"} gives type 0 and the offsets 1.5, 0, 0.
    auto entry = [&texts](std::size_t i) { return i < texts.size() ? texts[i] : std::string(); };
    setData(entry(0), entry(1), leadingDecimal(entry(2)), leadingDecimal(entry(3)), leadingDecimal(entry(4)));
}

std::string PositionInfo::getStr() const
{
    // Any non-zero type appears as "1" here, while JSON carries the number itself. The std::string
    // wrapper is needed because two character literals cannot be joined with +.
    return std::string(type != 0 ? "1" : "0") + "|" + m_component + "|" + m_node + "|" + getX() + "|" + getY() +
           "|" + getZ();
}

std::string PositionInfo::getX() const { return trimDecimalText(dX); }

std::string PositionInfo::getY() const { return trimDecimalText(dY); }

std::string PositionInfo::getZ() const { return trimDecimalText(dZ); }

template <class IO>
void fields(IO& io, FieldRef<IO, PositionInfo>& info)
{
    io.usePresence(Presence::Unchecked);
    io.text("m_component", info.m_component);
    io.text("m_node", info.m_node);
    io.value("type", info.type);
    io.value("dX", info.dX);
    io.value("dY", info.dY);
    io.value("dZ", info.dZ);
}

void to_json(json& j, const PositionInfo& info) { writeFields(j, info); }

void from_json(const json& j, PositionInfo& info) { readFields(j, info); }

} // namespace Spanwork
