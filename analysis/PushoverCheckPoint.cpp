/*
 * Builds a pushover check point from typed values or from texts and maps it to and from JSON.
 */
#include "analysis/PushoverCheckPoint.h"
#include "analysis/PushoverCheckPointBuilder.h"

#include "core/Fields.h"
#include "core/Format.h"

namespace Spanwork {

void PushoverCheckPoint::setData(const std::string& component, const std::string& node_,
                                 const std::string& direction_, double coefficient_)
{
    node.setData(component, node_, 0);
    direction = direction_;
    coefficient = coefficient_;
}

namespace detail {

PushoverCheckPoint makeCheckPoint(const std::vector<std::string>& texts, const std::string& direction,
                                  const std::string& coefficient)
{
    PushoverCheckPoint point;
    point.node.setArray(texts);
    point.direction = direction;
    // "0.8" gives 0.8, while a text without a leading number gives 0, not the member's initial
    // 1.0.
    point.coefficient = leadingDecimal(coefficient);
    return point;
}

} // namespace detail

template <class IO>
void fields(IO& io, FieldRef<IO, PushoverCheckPoint>& p)
{
    // No presence is named for node, so it follows the default of io, unlike the two members
    // below.
    io.value("node", p.node);
    io.text("direction", p.direction, Presence::Unchecked);
    io.value("coefficient", p.coefficient, Presence::Unchecked);
}

void to_json(json& j, const PushoverCheckPoint& point) { writeFields(j, point); }

void from_json(const json& j, PushoverCheckPoint& point) { readFields(j, point); }

} // namespace Spanwork
