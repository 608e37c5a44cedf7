#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/Point.h"

namespace Spanwork {

// A plane polyline in a work plane.
class SPANCORE_API Polyline2D {
public:
    Polyline2D();

    void addPoint(double x, double y);
    void addSpecPoint(double x, double y, std::string type, std::string factor);

    std::string workPlane;
    std::vector<Point> Curve;
    Point origin;
    Direct XAxis;
    Direct YAxis;
};

// A spatial line: a plan curve and a vertical curve.
class SPANCORE_API Polyline3D {
public:
    std::vector<Point> planeCurve;
    std::vector<Point> vertCurve;
};

// A named axis along which components are laid. Its type ("2D", "3D",
// "points") says which geometry member is measured and written.
class SPANCORE_API ControlPolyLine {
public:
    // Draws an ID and names the line after the type counter, which advances.
    ControlPolyLine();

    // These always land in the Curve of pl2D, whatever the type.
    void addPoint(double x, double y);
    void addSpecPoint(double x, double y, const std::string& type, const std::string& factor);
    void addVPoint(double x, double y, double z);
    void set3DControlLine(std::vector<Point> planeCurve, std::vector<Point> vertCurve);

    // The length in metres; computed, never stored in length.
    double GetLength() const;

    // Process-wide, shared by every thread (each number names one line);
    // feeds only the default names. A new line raises std::overflow_error
    // when it is at its maximum.
    static std::atomic<int32_t> maxTypeID;

    int64_t id = 0;
    int32_t typeID = 0;
    std::string name;
    double length = 0.0;
    std::string type;
    Polyline2D pl2D;
    Polyline3D pl3D;
    std::vector<Point> vertices;
};

// A user coordinate system.
class SPANCORE_API userCoord {
public:
    void setOrigin(double x, double y, double z);
    void setXDir(double x, double y, double z);
    void setYDir(double x, double y, double z);

    Point origin;
    Direct xDir;
    Direct yDir;
    std::string name;
    double plantZ = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const Polyline2D& line);
SPANCORE_API void from_json(const nlohmann::json& j, Polyline2D& line);
SPANCORE_API void to_json(nlohmann::json& j, const Polyline3D& line);
SPANCORE_API void from_json(const nlohmann::json& j, Polyline3D& line);
SPANCORE_API void to_json(nlohmann::json& j, const ControlPolyLine& line);
SPANCORE_API void from_json(const nlohmann::json& j, ControlPolyLine& line);
SPANCORE_API void to_json(nlohmann::json& j, const userCoord& coord);
SPANCORE_API void from_json(const nlohmann::json& j, userCoord& coord);

} // namespace Spanwork
