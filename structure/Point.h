#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"

namespace Spanwork {

// A point of the structural model, in metres. The type marks the piece it
// closes (or opens, in a 3D line) as straight (default), arc or catenary.
class SPANCORE_API Point {
public:
    Point();
    Point(double x, double y);
    Point(double x, double y, double z);

    // Type and factor are left as they are.
    void set(double x, double y);
    void set(double x, double y, double z);
    double getDisTo(Point other) const;

    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    std::string type;
    std::string factor;
};

// A direction or axis vector, not normalised.
class SPANCORE_API Direct {
public:
    Direct() = default;
    Direct(double x, double y, double z) : X(x), Y(y), Z(z) {}

    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

SPANCORE_API void to_json(nlohmann::json& j, const Point& p);
SPANCORE_API void from_json(const nlohmann::json& j, Point& p);
SPANCORE_API void to_json(nlohmann::json& j, const Direct& d);
SPANCORE_API void from_json(const nlohmann::json& j, Direct& d);

} // namespace Spanwork
