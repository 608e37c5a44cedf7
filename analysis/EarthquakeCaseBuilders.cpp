/*
 * Makes earthquake supports through the same pattern functions as the stage's builders, so a
 * change to a pattern reaches both, and converts factor rows between texts and JSON arrays.
 * Nothing is kept here: results go back to the caller by return value or reference.
 */
#include "analysis/EarthquakeCaseBuilders.h"

#include "analysis/SupportPatterns.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {
namespace detail {

BoundarySupport quakeSXSupport(const std::string& name, const std::string& component, const std::string& node,
                               int side, const std::string& seat)
{
    return patternSupport(SupportPattern::SX, name, component, node, side, seat);
}

BoundarySupport quakeZXSupport(const std::string& name, const std::string& component, const std::string& node,
                               int side, const std::string& seat)
{
    return patternSupport(SupportPattern::ZX, name, component, node, side, seat);
}

// The stage's two-stiffness rule on the vertical pattern: entries 0 and 1 are
// free, so k1 never counts.
BoundarySupport quakeSXSupport2(int kind, double k1, double k2, const std::string& name,
                                const std::string& component, const std::string& node, int side,
                                const std::string& seat)
{
    return stiffnessSupport(SupportPattern::SX, kind, k1, k2, name, component, node, side, seat);
}

std::vector<std::string> nodeStiffnessRow(const std::string& component, const std::string& node, int selectMethod)
{
    NodeSelectedInfo info;
    info.setData(component, node, selectMethod);
    return {component, info.node_to_str()};
}

void readStiffnessRow(const json& row, std::vector<std::string>& texts)
{
    // Comes before clear, so if the check throws, texts keeps its old contents. A failure at a
    // later item leaves the items converted before it.
    requireArray(row);
    texts.clear();
    for (std::size_t i = 0; i < row.size(); ++i)
        atIndex(i, [&] { texts.push_back(textFrom(row[i])); });
}

void writeStiffnessRow(json& row, const std::vector<std::string>& texts)
{
    // Starting from an empty array drops whatever row held and makes an empty vector come out as
    // [], where a null row would stay null.
    row = json::array();
    for (std::size_t i = 0; i < texts.size(); ++i)
        atIndex(i, [&] { row.push_back(fileText(texts[i])); });
}

} // namespace detail
} // namespace Spanwork
