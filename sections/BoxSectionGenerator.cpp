#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Format.h"
#include "sections/BoxSectionGeometry.h"
#include "sections/Kq4Section.h"

namespace {

// The left half of the outer outline, from the top edge down to the web foot.
std::vector<Vec2d> outerLeftHalf(const Spanwork::BoxSectionParm& p)
{
    std::vector<Vec2d> points{Vec2d(-p.B, p.H), Vec2d(-p.B, p.H - p.dD)};
    const Vec2d p0(-p.B + p.L, p.H - p.dG);
    const double a1 = arcTanOfRatio(p.dG - p.dD, p.L);
    const double a2 = p.kf != 0.0 ? arcTan(p.kf) : arcTanOfRatio(p.H - p.dG, p.xf);
    const Vec2d c0 = chamferPoint(p0, p.yR, a1, a2);
    for (int i = 0; i < 4; ++i)
        points.push_back(pointPlusPolar(c0, p.yR, a1 + (i / 3.0) * (a2 - a1)));
    const double footX = p.kf == 0.0 ? -p.B + p.L + p.xf : -p.B + p.L + (p.H - p.dG) / p.kf;
    const Vec2d q0 = pointByHalfAngle(Vec2d(footX, 0.0), p.dR, a2);
    for (int j = 0; j < 4; ++j)
        points.push_back(pointMinusPolar(q0, p.dR, a2 - (j / 3.0) * a2));
    return points;
}

// Horizontal run of the outer web per unit of height; with kf 0 the run the
// outline uses (xf over the web height).
double webRunPerHeight(const Spanwork::BoxSectionParm& p)
{
    if (p.kf != 0.0)
        return 1.0 / p.kf;
    return p.H == p.dG ? 0.0 : p.xf / (p.H - p.dG);
}

// The eight corners of cell k of nc, four on its left side, four on its right.
std::vector<Vec2d> cellPoints(const Spanwork::BoxSectionParm& p, int k, int nc, double s)
{
    std::vector<Vec2d> points;
    const double top = p.H - p.tt;
    const double inner = 2 * p.B - 2 * p.L - 2 * p.c;
    const double webSide = p.zf * std::sqrt(s * s + 1.0);
    if (k == 1) {
        const double x = (-p.B + p.L + s * (p.H - p.dG)) + webSide;
        points.emplace_back(x - s * (top - p.y) + p.x, top);
        points.emplace_back(x - s * (top - p.y), top - p.y);
        points.emplace_back(x - s * (p.bt + p.v), p.bt + p.v);
        points.emplace_back(x - s * (p.bt + p.v) + p.u, p.bt);
    } else {
        const double x = (-p.B + p.L + p.c) + ((k - 1) * inner) / nc + p.zf / 2;
        points.emplace_back(x + p.x, top);
        points.emplace_back(x, top - p.y);
        points.emplace_back(x, p.bt + p.v);
        points.emplace_back(x + p.u, p.bt);
    }
    if (k == nc) {
        const double x = (p.B - p.L - s * (p.H - p.dG)) - webSide;
        points.emplace_back(x + s * (p.bt + p.v) - p.u, p.bt);
        points.emplace_back(x + s * (p.bt + p.v), p.bt + p.v);
        points.emplace_back(x + s * (top - p.y), top - p.y);
        points.emplace_back(x + s * (top - p.y) - p.x, top);
    } else {
        const double x = (-p.B + p.L + p.c) + (k * inner) / nc - p.zf / 2;
        points.emplace_back(x - p.u, p.bt);
        points.emplace_back(x, p.bt + p.v);
        points.emplace_back(x, top - p.y);
        points.emplace_back(x - p.x, top);
    }
    return points;
}

// Every number the generator reads must be one: nan or inf would be written
// as coordinate texts.
void requireFinite(const Spanwork::BoxSectionParm& p)
{
    using P = Spanwork::BoxSectionParm;
    static const std::pair<const char*, double P::*> used[] = {
        {"H", &P::H},   {"B", &P::B},   {"L", &P::L},   {"tt", &P::tt}, {"bt", &P::bt}, {"zf", &P::zf},
        {"xf", &P::xf}, {"kf", &P::kf}, {"pl", &P::pl}, {"dD", &P::dD}, {"dG", &P::dG}, {"c", &P::c},
        {"x", &P::x},   {"y", &P::y},   {"u", &P::u},   {"v", &P::v},   {"dR", &P::dR}, {"yR", &P::yR}};
    for (const auto& member : used)
        if (!std::isfinite(p.*member.second))
            throw std::invalid_argument(std::string("creatBoxSection: ") + member.first + " = " +
                                        Spanwork::formatGeneral(p.*member.second, 17) + " is not a finite number");
}

bool allFinite(const std::vector<Vec2d>& points)
{
    return std::all_of(points.begin(), points.end(),
                       [](const Vec2d& v) { return std::isfinite(v.x) && std::isfinite(v.y); });
}

RegionSection* region(const std::vector<Vec2d>& points, bool opening)
{
    auto* region = new RegionSection;
    region->setData("", opening);
    for (const Vec2d& point : points)
        region->addPoint(point.x, point.y);
    return region;
}

} // namespace

void Kq4Section::creatBoxSection(const Spanwork::BoxSectionParm& p)
{
    // Checked whatever the other numbers say: a count of 1e7 is a typing
    // error even where it would add nothing.
    if (!std::isfinite(p.n) || p.n >= maxBoxCells + 1.0)
        throw std::invalid_argument("creatBoxSection: the cell count n = " + Spanwork::formatGeneral(p.n, 17) +
                                    " is out of range: a finite number, at most " + std::to_string(maxBoxCells) +
                                    " cells");
    requireFinite(p);
    if (p.H == 0.0 || p.B == 0.0 || p.n < 0.0)
        return;
    // Every point first: numbers too large to be written leave the section
    // as it was.
    const std::vector<Vec2d> left = outerLeftHalf(p);
    std::vector<Vec2d> outline = left;
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        outline.emplace_back(-it->x, it->y);
    std::vector<std::vector<Vec2d>> cells;
    if (p.pl == 0.0) {
        const int nc = std::max(Spanwork::truncToInt32(p.n), 1);
        const double s = webRunPerHeight(p);
        for (int k = 1; k <= nc; ++k)
            cells.push_back(cellPoints(p, k, nc, s));
    }
    if (!allFinite(outline) || !std::all_of(cells.begin(), cells.end(), allFinite))
        throw std::invalid_argument("creatBoxSection: these parameters give coordinates beyond the range of numbers");
    RegionSection* outer = region(outline, false);
    for (const Vec2d& point : left)
        outer->addCoord(point.x, point.y);
    addSec(outer);
    for (const auto& cell : cells)
        addSec(region(cell, true));
}

void Kq4Section::creatBoxSection()
{
    // Looked up without inserting, so a later set() still takes effect.
    const auto named = [this](const char* name) {
        const auto it = namedValues.find(name);
        return it == namedValues.end() ? 0.0 : it->second;
    };
    Spanwork::BoxSectionParm p;
    p.H = named("H");
    p.B = named("B");
    p.n = named("n");
    p.dD = named("dD");
    p.dG = named("dG");
    p.L = named("L");
    p.kf = named("kf");
    p.xf = named("xf");
    p.yR = named("yR");
    p.dR = named("dR");
    p.pl = named("pl");
    p.y = named("y");
    p.x = named("x");
    p.v = named("v");
    p.u = named("u");
    p.zf = named("zf");
    p.bt = named("bt");
    p.tt = named("tt");
    p.c = named("c");
    creatBoxSection(p);
}
