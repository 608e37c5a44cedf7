#pragma once

#include <string>
#include <string_view>

// What the drawing reader tells the engineer about entities it cannot take
// as axes, about the drawing's units and about texts it cannot decode.
namespace Girderdesk {

// Entity types that draw a line but are no lightweight polyline: POLYLINE,
// LINE, ARC, SPLINE, ELLIPSE, MLINE, XLINE and RAY.
bool isOtherLineEntity(std::string_view type);

// The name of such an entity in messages (line, 2D polyline ...); flags is a
// POLYLINE's group 70.
const char* lineEntityName(std::string_view type, int flags);

// The end of the message that refuses such an entity on an axis layer, after
// the entity and its layer: why it is no axis and what to change. r12 is the
// release text ("AC1009") of a drawing of release 12 or earlier, else empty.
std::string lineEntityAdvice(std::string_view type, const std::string& layer, const std::string& r12);

// The unit that $INSUNITS declares, as a note in brackets for a message;
// empty where it declares none (absent or 0).
std::string declaredUnitsNote(int insunits);

// The bytes of a text as "41 63 B0".
std::string bytesText(std::string_view text);

} // namespace Girderdesk
