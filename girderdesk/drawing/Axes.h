#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The records of the axes read from a drawing, shared by the reader, its
// checks and the builders: the lightweight polylines of a layer as texts and
// as vertices, and the names messages give them.
namespace Girderdesk {

// Per polyline, in file order, its vertex coordinate texts in vertex order.
using AxisTexts = std::vector<std::vector<std::string>>;

// The X and the Y texts of one layer; entry k of both is the same polyline.
struct AxisLists {
    AxisTexts X;
    AxisTexts Y;
};

struct Vertex {
    double x = 0.0;
    double y = 0.0;
};

// The vertices of one polyline read as numbers; where names the polyline in
// error messages.
std::vector<Vertex> polylineVertices(const std::vector<std::string>& X, const std::vector<std::string>& Y,
                                     const std::string& where);

// The name of polyline number (from 1) of a layer, as error messages give it.
std::string polylinePlace(const std::string& layer, std::size_t number);

// Girder number i (from 0, file order) of G: the left edge girder first, the
// right one last, the middle girders numbered from 1 between them.
std::string girderName(std::size_t i, std::size_t G);

// Girder i (from 0, file order) of G as messages name it, with its polyline.
std::string girderPlace(std::size_t i, std::size_t G);

} // namespace Girderdesk
