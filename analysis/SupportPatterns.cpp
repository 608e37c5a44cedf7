/*
 * Builds a boundary support from a pattern with one character per degree of freedom. supportAt
 * creates it and places it on its node, then setEntry fills each of the seven entries, either
 * rigid, free or as a spring.
 */
#include "analysis/SupportPatterns.h"

namespace Spanwork {

namespace {

// A pattern must hold at least this many characters, since the loops read indexes 0 to 6 without
// checking its length.
constexpr int kFreedoms = 7;

BoundarySupport supportAt(const std::string& name, const std::string& component, const std::string& node, int side,
                          const std::string& seat)
{
    BoundarySupport support(name, seat, BoundarySupport::defaultSupportType());
    support.setNode(component, node, side);
    return support;
}

void setEntry(BoundarySupport& support, int dof, bool restrained, double coefficient)
{
    support.setFix(dof, restrained, "双向", coefficient, false);
}

} // namespace

BoundarySupport patternSupport(const char* pattern, const std::string& name, const std::string& component,
                               const std::string& node, int side, const std::string& seat)
{
    BoundarySupport support = supportAt(name, component, node, side, seat);
    // Only '1' restrains: "1110000" fixes entries 0 to 2 and leaves 3 to 6 free.
    for (int dof = 0; dof < kFreedoms; ++dof)
        setEntry(support, dof, pattern[dof] == '1', 0.0);
    return support;
}

BoundarySupport stiffnessSupport(const char* pattern, int kind, double k1, double k2, const std::string& name,
                                 const std::string& component, const std::string& node, int side,
                                 const std::string& seat)
{
    // Below kind 3 the stiffnesses k1 and k2 are ignored.
    if (kind < 3)
        return patternSupport(pattern, name, component, node, side, seat);
    BoundarySupport support = supportAt(name, component, node, side, seat);
    for (int dof = 0; dof < kFreedoms; ++dof) {
        const bool restrained = pattern[dof] == '1';
        // With "1110000", kind 3, k1 = 5000 and k2 = 1.0, entries 0 and 1 become springs of 5000
        // with the restraint off, and entry 2 stays rigid. A '0' stays free whatever the
        // stiffness.
        const double k = dof < 2 ? k1 : k2;
        // Only a stiffness above 1.0 makes a spring; 1.0, less and NaN stay rigid.
        if (restrained && dof < 3 && k > 1.0)
            setEntry(support, dof, false, k);
        else
            setEntry(support, dof, restrained, 0.0);
    }
    return support;
}

} // namespace Spanwork
