/*
 * Declares a strip record whose members start with usable values, so a new object can be saved
 * before anything is set.
 */
#pragma once

#include <string>

#include "sections/BaseSectionData.h"

// A steel strip from a start to an end point. Keeps the base GetRegions.
class SPANCORE_API SteelBarSection : public BaseSectionData {
public:
    SteelBarSection();
    SteelBarSection(const SteelBarSection&) = default;
    SteelBarSection(SteelBarSection&&) = default;
    SteelBarSection& operator=(const SteelBarSection&) = default;
    SteelBarSection& operator=(SteelBarSection&&) = default;
    ~SteelBarSection() override;

    void toJson(nlohmann::json& obj) const override;
    void fromJson(nlohmann::json& obj) override;

    // Texts and numbers are independent: a new object has sX "1.1" beside sDX 3.1, so changing one
    // leaves the other as it was.
    std::string sX = "1.1";
    std::string sY = "1.2";
    std::string eX = "1.3";
    std::string eY = "1.4";
    std::string thickNess = "21";
    std::string mat = "HPB400";
    double sDX = 3.1;
    double sDY = 3.21;
    double eDX = 3.3;
    double eDY = 3.4;
};
