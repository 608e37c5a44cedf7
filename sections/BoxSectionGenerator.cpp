/*
 * Builds a box section from its dimensions as one outer region and a region for each cell. The
 * parameters come from the caller or are gathered from the section's named values. The left half
 * of the outline is computed and mirrored about x = 0, then the cells are placed between the webs.
 * Heights run from 0 at the bottom to H at the top, and B is half the width.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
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
    // Four points at thirds of the turn from a1 to a2, both ends included; the division must stay
    // in floating point, since i / 3 would be 0 for the first three.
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
    // With H 3, dG 1 and xf 0.5 this gives 0.25, the same web as kf 4. Equal H and dG would divide
    // by zero.
    return p.H == p.dG ? 0.0 : p.xf / (p.H - p.dG);
}

// Eight points, down the left side and up the right. The first and last cells follow the sloping
// outer webs; with nc 1 the same cell takes both branches.
RegionSection* cellRegion(const Spanwork::BoxSectionParm& p, int k, int nc, double s)
{
    auto* cell = new RegionSection;
    cell->setData("", true);
    const double top = p.H - p.tt;
    const double inner = 2 * p.B - 2 * p.L - 2 * p.c;
    // The web's thickness zf is measured square to its slope, so its horizontal width is larger:
    // zf 0.4 and s 0.75 give 0.5.
    const double webSide = p.zf * std::sqrt(s * s + 1.0);
    if (k == 1) {
        const double x = (-p.B + p.L + s * (p.H - p.dG)) + webSide;
        cell->addPoint(x - s * (top - p.y) + p.x, top);
        cell->addPoint(x - s * (top - p.y), top - p.y);
        cell->addPoint(x - s * (p.bt + p.v), p.bt + p.v);
        cell->addPoint(x - s * (p.bt + p.v) + p.u, p.bt);
    } else {
        // Inner webs are centred on equal divisions, half of zf to each side. With B 10, L 3, c 1,
        // nc 3 and zf 0.4, cell 2 runs from -1.8 to 1.8.
        const double x = (-p.B + p.L + p.c) + ((k - 1) * inner) / nc + p.zf / 2;
        cell->addPoint(x + p.x, top);
        cell->addPoint(x, top - p.y);
        cell->addPoint(x, p.bt + p.v);
        cell->addPoint(x + p.u, p.bt);
    }
    if (k == nc) {
        const double x = (p.B - p.L - s * (p.H - p.dG)) - webSide;
        cell->addPoint(x + s * (p.bt + p.v) - p.u, p.bt);
        cell->addPoint(x + s * (p.bt + p.v), p.bt + p.v);
        cell->addPoint(x + s * (top - p.y), top - p.y);
        cell->addPoint(x + s * (top - p.y) - p.x, top);
    } else {
        const double x = (-p.B + p.L + p.c) + (k * inner) / nc - p.zf / 2;
        cell->addPoint(x - p.u, p.bt);
        cell->addPoint(x, p.bt + p.v);
        cell->addPoint(x, top - p.y);
        cell->addPoint(x - p.x, top);
    }
    return cell;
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
    if (p.H == 0.0 || p.B == 0.0 || p.n < 0.0)
        return;
    auto* outer = new RegionSection;
    outer->setData("", false);
    const std::vector<Vec2d> left = outerLeftHalf(p);
    for (const Vec2d& point : left) {
        outer->addCoord(point.x, point.y);
        outer->addPoint(point.x, point.y);
    }
    // Walked backwards, so the mirrored points continue from the foot up to the top edge and the
    // outline stays in one order.
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        outer->addPoint(-it->x, it->y);
    addSec(outer);
    if (p.pl != 0.0)
        return;
    // The fraction is dropped and at least one cell is made: n 3.9 gives 3, n 0 gives 1.
    const int nc = std::max(Spanwork::truncToInt32(p.n), 1);
    const double s = webRunPerHeight(p);
    for (int k = 1; k <= nc; ++k)
        addSec(cellRegion(p, k, nc, s));
}

// A name that is not set counts as 0, which selects a case: without kf the web follows xf, without
// pl the cells are added, and without H or B nothing is.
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
