#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Export.h"
#include "structure/NodeSelectedInfo.h"

namespace Spanwork {

// The fixity of one degree of freedom: rigid (bStiffness), a spring of
// stiffness dCoefficient (a trimDecimalText number), or free.
class SPANCORE_API GSupport {
public:
    bool bStiffness = false;
    bool bPier = false;
    std::string strDirection;
    std::string dCoefficient;
};

// One row of the coupled stiffness table; a new row is all zero.
struct SPANCORE_API ESupport {
    double dDx = 0.0;
    double dDy = 0.0;
    double dDz = 0.0;
    double dRx = 0.0;
    double dRy = 0.0;
    double dRz = 0.0;
};

// A support of one component node. Degrees of freedom 0 to 6 are Dx, Dy, Dz,
// Rx, Ry, Rz and W; the coupled table covers 0 to 5.
class SPANCORE_API BoundarySupport {
public:
    // The defaults of the constructor: the centroid seat and the general
    // support type, in code page 936.
    static std::string defaultSeat();
    static std::string defaultSupportType();

    BoundarySupport(const std::string& name = std::string(), const std::string& seat = defaultSeat(),
                    const std::string& supportType = defaultSupportType());

    void setNode(const std::string& componentName, const std::string& node, int side = 0);
    // Entries beyond the current list (a short list read from a file) are
    // left alone, as are dof outside 0 to 6 and rows outside 0 to 5.
    void setFix(int dof, bool bStiffness, const std::string& direction, double coefficient, bool bPier);
    void setMix(int row, double dDx, double dDy, double dDz, double dRx, double dRy, double dRz);

    void setFixedSupport();
    void setHingedSupport();
    void setLinkSupport();
    void setSlidingSupport();

    // '|'-separated text forms; missing entries and rows count as defaults.
    std::string getFlx() const;
    std::string getFlx2() const;
    std::string getMix() const;
    std::string getNode() const;

    int32_t id = 0;
    std::string name;
    NodeSelectedInfo node;
    std::string seat;
    std::string supportType;
    std::vector<GSupport> flx;
    std::vector<ESupport> mix;

private:
    void setPreset(const char* pattern);
};

SPANCORE_API void to_json(nlohmann::json& j, const GSupport& g);
SPANCORE_API void from_json(const nlohmann::json& j, GSupport& g);
SPANCORE_API void to_json(nlohmann::json& j, const ESupport& e);
SPANCORE_API void from_json(const nlohmann::json& j, ESupport& e);
SPANCORE_API void to_json(nlohmann::json& j, const BoundarySupport& s);
SPANCORE_API void from_json(const nlohmann::json& j, BoundarySupport& s);

} // namespace Spanwork
