/*
 * Turns the axes of one drawing layer into span lengths. Getbasedata fetches the coordinate texts
 * through Drawing, and CalculateSpans and CalculateLength both pass such texts to roundedSegments,
 * which parses, checks and rounds them. Spans and total length therefore follow the same limits
 * and the same rounding.
 */
#include "girderdesk/drawing/ReadDXF.h"

#include <cmath>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/drawing/Drawing.h"
#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

// No span or diaphragm of a girder bridge comes near this (m); a drawing in
// millimetres does.
const double longestSegment = 10000.0;

// The rounded segment lengths of one polyline, in vertex order.
std::vector<double> roundedSegments(const std::vector<std::string>& X, const std::vector<std::string>& Y,
                                    const std::string& where)
{
    const std::vector<Vertex> vertices = polylineVertices(X, Y, where);
    std::vector<double> segments;
    // With fewer than two vertices the loop does not run and the list stays empty, which gives
    // CalculateLength its 0.
    for (std::size_t m = 1; m < vertices.size(); ++m) {
        // hypot: squaring the differences would overflow long before the
        // length does.
        const double length = std::hypot(vertices[m].x - vertices[m - 1].x, vertices[m].y - vertices[m - 1].y);
        const std::string segment = where + "第" + numberText(static_cast<long long>(m)) + "段（第"
                                    + numberText(static_cast<long long>(m)) + "至第"
                                    + numberText(static_cast<long long>(m + 1)) + "个顶点）";
        // Must come before the limit check: an infinite length would also exceed the limit and be
        // reported as a wrong unit.
        if (!std::isfinite(length))
            throw BuildError(segment + "的长度超出数值范围：顶点坐标相差过大");
        if (length > longestSegment)
            throw BuildError(segment + "长" + numberText(roundDecimals(length, 3)) + " m，超过"
                             + numberText(static_cast<long long>(longestSegment))
                             + " m：轴线的单位应为米，请检查dxf图形的单位和坐标");
        // Rounding happens per segment, so a total equals the sum of the spans shown: three
        // segments of 1.0004 m give 3.000, not 3.001.
        segments.push_back(roundDecimals(length, 3));
    }
    return segments;
}

} // namespace

AxisLists Getbasedata(const std::string& dxffile, const std::string& Layername)
{
    return Drawing::read(dxffile, {Layername}).axes(Layername);
}

std::vector<std::vector<double>> CalculateSpans(const AxisTexts& beamAxisX, const AxisTexts& beamAxisY,
                                                const std::string& layer)
{
    // Checked up front because the loop indexes both lists by k. The place named is the first
    // polyline without Y, counted from 1: with two Y lists for three X lists it is the third.
    if (beamAxisY.size() < beamAxisX.size())
        throw BuildError(polylinePlace(layer, beamAxisY.size() + 1) + "缺少Y坐标");
    std::vector<std::vector<double>> allspans;
    for (std::size_t k = 0; k < beamAxisX.size(); ++k)
        allspans.push_back(roundedSegments(beamAxisX[k], beamAxisY[k], polylinePlace(layer, k + 1)));
    return allspans;
}

double CalculateLength(const std::vector<std::string>& X, const std::vector<std::string>& Y,
                       const std::string& where)
{
    double length = 0;
    for (double segment : roundedSegments(X, Y, where.empty() ? "多段线" : where))
        length += segment;
    return length;
}

} // namespace Girderdesk
