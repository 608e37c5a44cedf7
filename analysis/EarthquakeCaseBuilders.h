#pragma once

// Records the earthquake case's builders make: its supports and its rows of
// flexural-rigidity factors. Internal: not exported.

#include <string>
#include <vector>

#include "core/Json.h"
#include "structure/BoundarySupport.h"

namespace Spanwork {
namespace detail {

// Vertical support: only Dz restrained.
BoundarySupport quakeSXSupport(const std::string& name, const std::string& component, const std::string& node,
                               int side, const std::string& seat);
// Vertical and transverse: Dy and Dz restrained.
BoundarySupport quakeZXSupport(const std::string& name, const std::string& component, const std::string& node,
                               int side, const std::string& seat);
// kind < 3: the vertical support. Otherwise Dz is a spring of stiffness k2
// when k2 > 1.0, else restrained; k1 has no use here.
BoundarySupport quakeSXSupport2(int kind, double k1, double k2, const std::string& name,
                                const std::string& component, const std::string& node, int side,
                                const std::string& seat);

// The two-text factor row [component, "type|component|node|method"].
std::vector<std::string> nodeStiffnessRow(const std::string& component, const std::string& node, int selectMethod);

// A factor row in JSON: an array of texts, each converted.
void readStiffnessRow(const json& row, std::vector<std::string>& texts);
void writeStiffnessRow(json& row, const std::vector<std::string>& texts);

} // namespace detail
} // namespace Spanwork
