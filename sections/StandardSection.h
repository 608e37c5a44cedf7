/*
 * Declares a section record that holds its data and saves and loads it but produces no outline.
 */
#pragma once

#include <string>

#include "sections/BaseSectionData.h"

// A catalogue profile placed at a point.
class SPANCORE_API StandardSection : public BaseSectionData {
public:
    StandardSection();
    StandardSection(const StandardSection&) = default;
    StandardSection(StandardSection&&) = default;
    StandardSection& operator=(const StandardSection&) = default;
    StandardSection& operator=(StandardSection&&) = default;
    ~StandardSection() override;

    void toJson(nlohmann::json& obj) const override;
    void fromJson(nlohmann::json& obj) override;
    // Adds no region.
    bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape) override;

    std::string strName;
    double alfa = 0.0;
    std::string strKind;
    std::string strType;
    // strCX and strCY are texts and basePtX and basePtY numbers, each saved under its own key.
    // Neither pair is derived from the other in this class, so set both.
    std::string strCX;
    std::string strCY;
    double basePtX = 0.0;
    double basePtY = 0.0;
};
