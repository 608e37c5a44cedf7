/*
 * Holds control lines in three forms, measures them and maps them, together with user coordinate
 * systems, to and from JSON. The text in type selects the form: "2D" uses pl2D, "3D" uses pl3D,
 * and any other text, even an empty one, uses vertices. Measuring and the field list both branch
 * on it, while the add methods leave it alone, so the caller has to set it to match the points
 * added. Only set3DControlLine sets it itself.
 */
#include "structure/ControlPolyLine.h"

#include <cmath>
#include <utility>

#include "core/Fields.h"
#include "core/Format.h"
#include "core/IDManager.h"

namespace Spanwork {

std::atomic<int32_t> ControlPolyLine::maxTypeID{1};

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
    const double radius = std::fabs(stodDecimal(radiusText));
    // A lone "5" gives radius 5 and flag 5, which selects the longer arc.
    const double flag = stodDecimal(flagText);
    // Half the chord over the radius is the sine of half the arc's angle. For chord 6 and factor
    // "5,0", alpha is asin(0.6) = 0.6435 and the arc is 10 * 0.6435 = 6.435; with "5,1" it is the
    // rest of the circle, 10 * (3.1415926 - 0.6435) = 24.98. A chord longer than twice the radius
    // makes asin return NaN, which carries into the whole length.
    const double alpha = std::asin(chord * 0.5 / radius);
    if (flag == 0.0)
        return radius * 2.0 * alpha;
    return radius * 2.0 * (3.1415926 - alpha);
}

// Z plays no part, so the length of a 3D line is that of its plan curve; vertCurve adds nothing.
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

// Members initialise in declaration order, so the ID is drawn before the counter advances. The
// number goes into the name only; typeID stays 0.
ControlPolyLine::ControlPolyLine()
    : id(drawID()), name(format("轴线%d", advanceCounter(maxTypeID, "ControlPolyLine::maxTypeID")))
{
}

void ControlPolyLine::addPoint(double x, double y) { pl2D.addPoint(x, y); }

void ControlPolyLine::addSpecPoint(double x, double y, const std::string& type_, const std::string& factor)
{
    pl2D.addSpecPoint(x, y, type_, factor);
}

void ControlPolyLine::addVPoint(double x, double y, double z) { vertices.emplace_back(x, y, z); }

// Replaces both curves. Points already in pl2D or vertices stay but are no longer measured or
// written.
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
        // Starting at 1 gives an empty or single-point line the length 0.
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            // A 2D piece is typed by the point that closes it, a 3D piece by
            // the one that opens it.
            const Point& typed = is2D ? b : a;
            // With an arc mark on the middle one of three points, a 2D line bends its first piece
            // and a 3D line its second.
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

template <class IO>
void fields(IO& io, FieldRef<IO, Polyline2D>& line)
{
    io.usePresence(Presence::Unchecked);
    io.text("workPlane", line.workPlane);
    io.list("Curve", line.Curve, pointList);
    io.value("origin", line.origin);
    io.value("XAxis", line.XAxis);
    io.value("YAxis", line.YAxis);
}

void to_json(json& j, const Polyline2D& line) { writeFields(j, line); }

void from_json(const json& j, Polyline2D& line) { readFields(j, line); }

template <class IO>
void fields(IO& io, FieldRef<IO, Polyline3D>& line)
{
    io.list("planeCurve", line.planeCurve, pointList);
    io.list("vertCurve", line.vertCurve, pointList);
}

void to_json(json& j, const Polyline3D& line) { writeFields(j, line); }

void from_json(const json& j, Polyline3D& line) { readFields(j, line); }

template <class IO>
void fields(IO& io, FieldRef<IO, ControlPolyLine>& line)
{
    io.usePresence(Presence::Unchecked);
    io.value("id", line.id, Presence::Checked);
    io.value("typeID", line.typeID, Presence::Checked);
    io.text("name", line.name);
    io.value("length", line.length);
    io.text("type", line.type);
    // The geometry is kept under the key its type names.
    const char* key = geometryKey(line.type);
    // The type has to be listed before this branch, since on reading both the key and the branch
    // depend on the text just filled. One geometry is written, so points held in the other two
    // forms do not survive a round trip.
    if (line.type == "2D")
        io.part(key, line.pl2D);
    else if (line.type == "3D")
        io.value(key, line.pl3D);
    else
        io.list(key, line.vertices, pointList);
}

void to_json(json& j, const ControlPolyLine& line) { writeFields(j, line); }

void from_json(const json& j, ControlPolyLine& line) { readFields(j, line); }

template <class IO>
void fields(IO& io, FieldRef<IO, userCoord>& coord)
{
    io.usePresence(Presence::Unchecked);
    io.value("origin", coord.origin);
    io.value("xDir", coord.xDir);
    io.value("yDir", coord.yDir);
    io.text("name", coord.name);
    io.value("plantZ", coord.plantZ);
}

void to_json(json& j, const userCoord& coord) { writeFields(j, coord); }

void from_json(const json& j, userCoord& coord) { readFields(j, coord); }

} // namespace Spanwork
