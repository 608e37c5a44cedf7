/*
 * Turns a polyline's coordinate texts into vertices and builds the Chinese names that messages use
 * for polylines, vertices and girders. Indices count from 0 in code and from 1 in messages.
 */
#include "girderdesk/drawing/Axes.h"

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

std::string count(std::size_t n) { return numberText(static_cast<long long>(n)); }

std::string vertexPlace(const std::string& where, std::size_t vertex, const char* axis)
{
    return where + "第" + count(vertex) + "个顶点的" + axis + "坐标";
}

} // namespace

std::vector<Vertex> polylineVertices(const std::vector<std::string>& X, const std::vector<std::string>& Y,
                                     const std::string& where)
{
    // Checked first because the loop indexes Y by X's size; surplus Y texts are ignored.
    if (Y.size() < X.size())
        throw BuildError(where + "只有" + count(Y.size()) + "个Y坐标，少于" + count(X.size()) + "个X坐标");
    std::vector<Vertex> vertices;
    // Braced initialisers evaluate left to right, so a bad X is reported before a bad Y.
    for (std::size_t m = 0; m < X.size(); ++m)
        vertices.push_back({readNumber(X[m], vertexPlace(where, m + 1, "X")),
                            readNumber(Y[m], vertexPlace(where, m + 1, "Y"))});
    return vertices;
}

std::string polylinePlace(const std::string& layer, std::size_t number)
{
    const std::string place = "第" + count(number) + "条多段线";
    return layer.empty() ? place : "图层“" + layer + "”的" + place;
}

std::string girderName(std::size_t i, std::size_t G)
{
    // Tested before the right edge, so a single girder is named left. With G = 4 the names run
    // 左边梁, 中梁1, 中梁2, 右边梁.
    if (i == 0)
        return "左边梁";
    if (i + 1 == G)
        return "右边梁";
    return "中梁" + count(i);
}

std::string girderPlace(std::size_t i, std::size_t G)
{
    return girderName(i, G) + "（图层“主梁”第" + count(i + 1) + "条多段线）";
}

} // namespace Girderdesk
