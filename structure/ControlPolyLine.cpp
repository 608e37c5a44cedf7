#include "structure/ControlPolyLine.h"

#include <cmath>
#include <utility>

#include "core/Format.h"
#include "core/IDManager.h"
#include "core/Json.h"

namespace Spanwork {

int32_t ControlPolyLine::maxTypeID = 1;

namespace {

// Texts set by scripts arrive in UTF-8, texts read from files in code page
// 936; both mean an arc.
bool isArc(const std::string& type) { return type == "圆弧" || type == u8"圆弧"; }

// The factor holds "radius,flag"; without a comma both are the whole text.
double arcLength(double chord, const std::string& factor)
{
    const std::size_t comma = factor.find(',');
    const std::string radiusText = comma == std::string::npos ? factor : factor.substr(0, comma);
    const std::string flagText = comma == std::string::npos ? factor : factor.substr(comma + 1);
    const double radius = std::fabs(stodC(radiusText));
    const double flag = stodC(flagText);
    const double alpha = std::asin(chord * 0.5 / radius);
    if (flag == 0.0)
        return radius * 2.0 * alpha;
    return radius * 2.0 * (3.1415926 - alpha);
}

double planChord(const Point& a, const Point& b)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    return std::sqrt(dx * dx + dy * dy);
}

const char* geometryKey(const std::string& type)
{
    if (type == "2D")
        return "pl2D";
    if (type == "3D")
        return "pl3D";
    return "vertices";
}

const ListRead pointList{Presence::Unchecked, NonArray::Empty, ListMode::Replace};

} // namespace

Polyline2D::Polyline2D() : workPlane("立面工作面") {}

void Polyline2D::addPoint(double x, double y) { Curve.emplace_back(x, y, 0.0); }

void Polyline2D::addSpecPoint(double x, double y, std::string type, std::string factor)
{
    Point p(x, y, 0.0);
    p.type = std::move(type);
    p.factor = std::move(factor);
    Curve.push_back(std::move(p));
}

ControlPolyLine::ControlPolyLine() : id(drawID()), name(format("轴线%d", maxTypeID))
{
    advanceCounter(maxTypeID, "ControlPolyLine::maxTypeID");
}

void ControlPolyLine::addPoint(double x, double y) { pl2D.addPoint(x, y); }

void ControlPolyLine::addSpecPoint(double x, double y, const std::string& type_, const std::string& factor)
{
    pl2D.addSpecPoint(x, y, type_, factor);
}

void ControlPolyLine::addVPoint(double x, double y, double z) { vertices.emplace_back(x, y, z); }

void ControlPolyLine::set3DControlLine(std::vector<Point> planeCurve, std::vector<Point> vertCurve)
{
    type = "3D";
    pl3D.planeCurve = std::move(planeCurve);
    pl3D.vertCurve = std::move(vertCurve);
}

double ControlPolyLine::GetLength() const
{
    double total = 0.0;
    if (type == "2D" || type == "3D") {
        const bool is2D = type == "2D";
        const std::vector<Point>& points = is2D ? pl2D.Curve : pl3D.planeCurve;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            // A 2D piece is typed by the point that closes it, a 3D piece by
            // the one that opens it.
            const Point& typed = is2D ? b : a;
            const double chord = planChord(a, b);
            total += isArc(typed.type) ? arcLength(chord, typed.factor) : chord;
        }
        return total;
    }
    for (std::size_t i = 1; i < vertices.size(); ++i)
        total += vertices[i - 1].getDisTo(vertices[i]);
    return total;
}

void userCoord::setOrigin(double x, double y, double z) { origin.set(x, y, z); }

void userCoord::setXDir(double x, double y, double z) { xDir = Direct(x, y, z); }

void userCoord::setYDir(double x, double y, double z) { yDir = Direct(x, y, z); }

void to_json(json& j, const Polyline2D& line)
{
    writeText(j, "workPlane", line.workPlane);
    writeList(j, "Curve", line.Curve);
    writeValue(j, "origin", line.origin);
    writeValue(j, "XAxis", line.XAxis);
    writeValue(j, "YAxis", line.YAxis);
}

void from_json(const json& j, Polyline2D& line)
{
    readText(j, "workPlane", line.workPlane, Presence::Unchecked);
    readList(j, "Curve", line.Curve, pointList);
    readValue(j, "origin", line.origin, Presence::Unchecked);
    readValue(j, "XAxis", line.XAxis, Presence::Unchecked);
    readValue(j, "YAxis", line.YAxis, Presence::Unchecked);
}

void to_json(json& j, const Polyline3D& line)
{
    writeList(j, "planeCurve", line.planeCurve);
    writeList(j, "vertCurve", line.vertCurve);
}

void from_json(const json& j, Polyline3D& line)
{
    readList(j, "planeCurve", line.planeCurve, pointList);
    readList(j, "vertCurve", line.vertCurve, pointList);
}

void to_json(json& j, const ControlPolyLine& line)
{
    writeValue(j, "id", line.id);
    writeValue(j, "typeID", line.typeID);
    writeText(j, "name", line.name);
    writeValue(j, "length", line.length);
    writeText(j, "type", line.type);
    const char* key = geometryKey(line.type);
    if (line.type == "2D")
        writeValue(j, key, line.pl2D);
    else if (line.type == "3D")
        writeValue(j, key, line.pl3D);
    else
        writeList(j, key, line.vertices);
}

void from_json(const json& j, ControlPolyLine& line)
{
    readValue(j, "id", line.id);
    readValue(j, "typeID", line.typeID);
    readText(j, "name", line.name, Presence::Unchecked);
    readValue(j, "length", line.length, Presence::Unchecked);
    readText(j, "type", line.type, Presence::Unchecked);
    const char* key = geometryKey(line.type);
    if (line.type == "2D") {
        Polyline2D fresh;
        readValue(j, key, fresh, Presence::Unchecked);
        line.pl2D = std::move(fresh);
    } else if (line.type == "3D") {
        readValue(j, key, line.pl3D, Presence::Unchecked);
    } else {
        readList(j, key, line.vertices, pointList);
    }
}

void to_json(json& j, const userCoord& coord)
{
    writeValue(j, "origin", coord.origin);
    writeValue(j, "xDir", coord.xDir);
    writeValue(j, "yDir", coord.yDir);
    writeText(j, "name", coord.name);
    writeValue(j, "plantZ", coord.plantZ);
}

void from_json(const json& j, userCoord& coord)
{
    readValue(j, "origin", coord.origin, Presence::Unchecked);
    readValue(j, "xDir", coord.xDir, Presence::Unchecked);
    readValue(j, "yDir", coord.yDir, Presence::Unchecked);
    readText(j, "name", coord.name, Presence::Unchecked);
    readValue(j, "plantZ", coord.plantZ, Presence::Unchecked);
}

} // namespace Spanwork
