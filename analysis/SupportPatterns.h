#pragma once

// Internal: the fixity patterns of the stage and earthquake support builders.
// A pattern has one flag per degree of freedom 0 to 6: '1' restrained, '0'
// free.

#include <string>

#include "structure/BoundarySupport.h"

namespace Spanwork {

namespace SupportPattern {

inline constexpr char hinged[] = "1111010";  // addSupport1
inline constexpr char link[] = "0111010";    // addSupport2
inline constexpr char fixed[] = "1111110";   // addSupport3
inline constexpr char sliding[] = "0111110"; // addSupport4
inline constexpr char GD[] = "1110000";
inline constexpr char HX[] = "1010000";
inline constexpr char HXLG[] = "0110000";
inline constexpr char SX[] = "0010000";
inline constexpr char ZX[] = "0110000";
inline constexpr char ZXLG[] = "1010000";

} // namespace SupportPattern

// The support a builder makes: BoundarySupport(name, seat, general type) at
// the node, with the pattern. Draws one ID.
BoundarySupport patternSupport(const char* pattern, const std::string& name, const std::string& component,
                               const std::string& node, int side, const std::string& seat);

// The two-stiffness form: with kind below 3 the plain pattern; otherwise the
// restrained entries 0 and 1 become springs of k1 and entry 2 one of k2,
// each only where the stiffness is above 1.0. Draws one ID.
BoundarySupport stiffnessSupport(const char* pattern, int kind, double k1, double k2, const std::string& name,
                                 const std::string& component, const std::string& node, int side,
                                 const std::string& seat);

} // namespace Spanwork
