#include "analysis/EarthquakeCaseBuilders.h"

#include <cmath>

#include "structure/NodeSelectedInfo.h"

namespace Spanwork {
namespace detail {

namespace {

// One entry per degree of freedom 0 to 6.
struct QuakeFixEntry {
    bool restrained;
    double coefficient;
};

using QuakeFixPattern = std::vector<QuakeFixEntry>;

QuakeFixPattern fromFlags(const char* flags)
{
    QuakeFixPattern pattern;
    for (int dof = 0; dof < 7; ++dof)
        pattern.push_back({flags[dof] == '1', 0.0});
    return pattern;
}

BoundarySupport buildSupport(const QuakeFixPattern& pattern, const std::string& name, const std::string& component,
                             const std::string& node, int side, const std::string& seat)
{
    BoundarySupport support(name, seat, BoundarySupport::defaultSupportType());
    support.setNode(component, node, side);
    for (std::size_t dof = 0; dof < pattern.size(); ++dof)
        support.setFix(static_cast<int>(dof), pattern[dof].restrained, "双向", pattern[dof].coefficient, false);
    return support;
}

// Restrained unless the stiffness is above 1.0 (NaN included).
QuakeFixEntry stiffnessEntry(double k)
{
    if (k > 1.0)
        return {false, k};
    return {true, 0.0};
}

} // namespace

BoundarySupport quakeSXSupport(const std::string& name, const std::string& component, const std::string& node,
                               int side, const std::string& seat)
{
    return buildSupport(fromFlags("0010000"), name, component, node, side, seat);
}

BoundarySupport quakeZXSupport(const std::string& name, const std::string& component, const std::string& node,
                               int side, const std::string& seat)
{
    return buildSupport(fromFlags("0110000"), name, component, node, side, seat);
}

BoundarySupport quakeSXSupport2(int kind, double /*k1*/, double k2, const std::string& name,
                                const std::string& component, const std::string& node, int side,
                                const std::string& seat)
{
    if (kind < 3)
        return quakeSXSupport(name, component, node, side, seat);
    QuakeFixPattern pattern = fromFlags("0000000");
    pattern[2] = stiffnessEntry(k2);
    return buildSupport(pattern, name, component, node, side, seat);
}

std::vector<std::string> nodeStiffnessRow(const std::string& component, const std::string& node, int selectMethod)
{
    NodeSelectedInfo info;
    info.setData(component, node, selectMethod);
    return {component, info.node_to_str()};
}

void readStiffnessRow(const json& row, std::vector<std::string>& texts)
{
    requireArray(row);
    texts.clear();
    for (const json& text : row)
        texts.push_back(textFrom(text));
}

void writeStiffnessRow(json& row, const std::vector<std::string>& texts)
{
    row = json::array();
    for (const std::string& text : texts)
        row.push_back(string_to_utf8(text));
}

} // namespace detail
} // namespace Spanwork
