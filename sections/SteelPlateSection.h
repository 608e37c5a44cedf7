#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sections/BaseSectionData.h"
#include "sections/Vec3d.h"

// A point given as two coordinate texts.
class SPANCORE_API Trans_C2DPoint {
public:
    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    std::string strX;
    std::string strY;
};

// A dimension given as a value text or as an expression.
class SPANCORE_API Trans_CSectionCoorValue_UI {
public:
    Trans_CSectionCoorValue_UI* addValue(const std::string& value);
    Trans_CSectionCoorValue_UI* addExp(const std::string& exp);
    Trans_CSectionCoorValue_UI* addCoorValue(const std::string& value, const std::string& exp);
    std::string get_strValue() const { return m_strValue; }
    std::string get_strExp() const { return m_strExp; }
    double getValue() const { return m_dValue; }

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    std::string m_strValue;
    std::string m_strExp;
    double m_dValue = 0.0;
    int32_t m_bFlag = 0;

    // m_dValue from the value text, or from the expression evaluated by the
    // section at x (millimetres; a rejected expression leaves it). Returns 1.
    int InializeCString(int x, Kq4Section* section);
};

// One group of stiffening ribs along a plate.
class SPANCORE_API Trans_CRibGroupData {
public:
    // m_strName stays; a null start copies nothing.
    void setData(std::string pos, const std::string& direct, const std::string& distArray,
                 const std::string& layoutStyle, const std::string& title, const std::string& layoutDir,
                 Trans_CSectionCoorValue_UI* start);

    void toJson(nlohmann::json& obj) const;
    void fromJson(nlohmann::json& obj);

    std::string m_strName;
    std::string m_strPos;
    Trans_CSectionCoorValue_UI m_StartPos;
    std::string m_strDirect;
    std::string m_DistArray;
    std::string m_RibLayoutStyle;
    std::string m_strTitle;
    std::string m_RibLayoutDir;
};

// One plate of a steel section: a polyline of coordinate texts with a
// thickness, rib groups and cached outline polygons (x0, y0, x1, y1, ...).
// Every constructor draws two IDs: the base one, then the part's own.
class SPANCORE_API SteelPlateSection : public BaseSectionData {
public:
    SteelPlateSection();
    SteelPlateSection(const std::string& title, const std::string& sectionFlag, int layoutType,
                      const std::string& strExp);
    SteelPlateSection(const std::string& title, int layoutType, const std::string& strExp);
    SteelPlateSection(const SteelPlateSection&) = default;
    SteelPlateSection(SteelPlateSection&&) = default;
    SteelPlateSection& operator=(const SteelPlateSection&) = default;
    SteelPlateSection& operator=(SteelPlateSection&&) = default;
    ~SteelPlateSection() override;

    void toJson(nlohmann::json& obj) const override;
    void fromJson(nlohmann::json& obj) override;
    // One solid region per cached polygon, counter-clockwise; always true.
    bool GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape) override;

    // Draws a new ID.
    void addData(const std::string& title, const std::string& sectionFlag, int layoutType, const std::string& strExp,
                 int startFixed, int endFixed, int numberOfLongRib, int stableReductionFactor);
    // The texts in "%f" form.
    void addPoint(double x, double y);
    // A null group adds nothing.
    void addRib(Trans_CRibGroupData* group);
    void addRib(std::string pos, const std::string& direct, const std::string& distArray,
                const std::string& layoutStyle, const std::string& title, const std::string& layoutDir,
                const std::string& startValue);
    // The polyline moved sideways by t * layoutType (positive: to the left of
    // the direction of travel); n points in, n points out (none for n < 2).
    std::vector<Vec3d> GetMBPnts(const std::vector<Vec3d>& points, double t) const;

    std::vector<Trans_C2DPoint> m_Points;
    Trans_CSectionCoorValue_UI m_strThick;
    std::string m_strTemplate;
    bool m_bMirror = false;
    int32_t m_bRigid = 0;
    int32_t rigidType = 0;
    int32_t startFixed = 0;
    int32_t endFixed = 0;
    int32_t layoutType = -1;
    int32_t stableReductionFactor = 0;
    int32_t numberOfLongRib = 0;
    std::string plateType;
    std::vector<Trans_CRibGroupData> m_veCRibGroupData;
    std::vector<std::vector<double>> m_cacheData;
};
