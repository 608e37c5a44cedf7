#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sections/BaseSectionData.h"
#include "sections/Vec3d.h"

// A polygon or polyline given by coordinate rows (also auxiliary and isotherm
// lines). Row columns: 0/1 x and y as numbers, 3/4 x and y expressions; 2 and
// 5 are carried unchanged.
class SPANCORE_API RegionSection : public BaseSectionData {
public:
    RegionSection();
    RegionSection(const RegionSection&) = default;
    RegionSection(RegionSection&&) = default;
    RegionSection& operator=(const RegionSection&) = default;
    RegionSection& operator=(RegionSection&&) = default;
    ~RegionSection() override;

    // Own keys only: the base keys (id, title) stay as constructed.
    void toJson(nlohmann::json& obj) const override;
    void fromJson(nlohmann::json& obj) override;
    // The polygon of the rows at x (mm), counter-clockwise; false, with no
    // region, for two points or fewer.
    bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape) override;

    void addCoord(double x, double y);
    void addLinePoint(double x, double y);
    void addPoint(const std::string& xExpr, const std::string& yExpr);
    // Rounded to two decimals, then trimmed: 1.234 gives "1.23".
    void addPoint(double x, double y);
    // Cut or padded to six cells.
    void addPoint(std::vector<std::string> row);
    void setData(const std::string& flag, bool empty);
    void setIsothermData(const std::string& addTMode, const std::string& addT, const std::string& downTMode,
                         const std::string& downT);

    bool bClose = false;
    std::vector<std::array<std::string, 6>> coordValuetable;
    // Points of addCoord: copied with the part, never written.
    std::vector<Vec2d> coordList;
    int32_t isIsotherm = 0;
    std::string addTMode;
    std::string m_addT;
    std::string m_downTMode;
    std::string m_downT;
};
