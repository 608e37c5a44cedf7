#pragma once

#include <array>
#include <string>
#include <vector>

#include "sections/BaseSectionData.h"

// A parametric primitive: rectangle, circle, ellipse or ring. Each row of
// paramValuetable: name, value text, expression, driving parameter.
class SPANCORE_API ShapeSection : public BaseSectionData {
public:
    ShapeSection();
    ShapeSection(const std::string& type, double x, double y);
    ShapeSection(const ShapeSection&) = default;
    ShapeSection(ShapeSection&&) = default;
    ShapeSection& operator=(const ShapeSection&) = default;
    ShapeSection& operator=(ShapeSection&&) = default;
    ~ShapeSection() override;

    void toJson(nlohmann::json& obj) const override;
    void fromJson(nlohmann::json& obj) override;
    // The shape at x (mm): one region (rectangle, circle, ellipse), two for a
    // ring (opening first), none for another type; always true.
    bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape) override;

    // Titles come from the shape counter, separate from setType's.
    void setShpeType(const std::string& type);
    // The centre texts in "%f" form; the title stays.
    void setData(const std::string& type, double CX, double CY, const std::string& flag, bool empty);
    void addParam(const std::string& ptrType, double ptrValue, const std::string& ptrName);

    std::string strType;
    double alfa = 0.0;
    std::string strDJType;
    double dDJRadius = 0.0;
    double basePtX = 0.0;
    double basePtY = 0.0;
    std::string strCX;
    std::string strCY;
    std::vector<std::array<std::string, 4>> paramValuetable;
};
