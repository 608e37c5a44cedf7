#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "girderdesk/drawing/Axes.h"

// The plane geometry of axis polylines that the drawing's checks share:
// distances, sides and closest approaches, in the drawing's metres.
namespace Girderdesk {

using Line = std::vector<Vertex>;

// Axes closer than this (m) touch.
inline constexpr double touching = 0.001;

double distance(const Vertex& a, const Vertex& b);

// Which side of line ab the point p lies on, as a signed area.
double side(const Vertex& a, const Vertex& b, const Vertex& p);

Vertex nearestOnSegment(const Vertex& a, const Vertex& b, const Vertex& p);

Vertex middle(const Vertex& a, const Vertex& b);

// Where two polylines come closest: the distance, and the place on the first.
struct Approach {
    double distance;
    Vertex at;
};

// The closest approach of segments ab and cd: 0 where they cross.
Approach segmentsApproach(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

// The closest approach of two polylines (one of one vertex is that point);
// the first pair of segments (in vertex order) that touches gives the place
// where they touch.
Approach approach(const Line& p, const Line& q);

double distanceToLine(const Vertex& v, const Line& line);

// The vertices from to to (from 0) of a polyline.
Line part(const Line& line, std::size_t from, std::size_t to);

// A vertex as messages give it: "(x, y)", to the millimetre.
std::string pointText(const Vertex& v);

} // namespace Girderdesk
