#include "sections/ShapeSection.h"

#include <atomic>

#include "core/Fields.h"
#include "core/Format.h"
#include "core/IDManager.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "sections/CircleTable.h"
#include "sections/Kq4Section.h"

namespace {

std::atomic<int32_t> shapeCounter{1};

// The shape names in code page 936 that are valid UTF-8 as well ("圆" is
// D4 B2) would pass string_to_utf8 unchanged and come back empty: write the
// library's own names in their UTF-8 form.
std::string shapeNameUtf8(const std::string& name)
{
    static const struct {
        const char* local;
        const char* utf8;
    } names[] = {{"矩形", u8"矩形"}, {"圆", u8"圆"}, {"椭圆", u8"椭圆"}, {"圆环", u8"圆环"}};
    for (const auto& n : names)
        if (name == n.local)
            return n.utf8;
    return Spanwork::fileText(name);
}

// The held type names one of the library's shapes, in code page 936 or in
// UTF-8: utf8_to_string alone would empty the code page 936 form of "圆",
// which is valid UTF-8 as well.
bool isShape(const std::string& type, const char* local, const char* utf8)
{
    return type == local || type == utf8;
}

// An expression of the part at x (mm); false, with v unchanged, when it cannot
// be evaluated. Without a section there is nothing to evaluate against.
bool evaluate(Kq4Section* section, double x, const std::string& text, double& v)
{
    return section && section->DoEval3(x, text, v);
}

bool namesSectionValue(const Kq4Section& section, const std::string& name)
{
    const Spanwork::SameText same(name);
    for (const auto* list : {&section.fixDimInfoTable, &section.paramDataTable})
        for (const ParamData& p : *list)
            if (same(p.strTitle))
                return true;
    return false;
}

// A dimension by the first row named name: the number of column 1, replaced
// by the driving parameter of column 3 when that names a section value, or
// else by the expression of column 2.
double dimension(const ShapeSection& part, Kq4Section* section, double x, const std::string& name)
{
    double v = 0.0;
    // A missing row reads as the texts "error".
    std::string expression = "error";
    std::string driver = "error";
    for (const auto& row : part.paramValuetable) {
        if (row[0] == name) {
            v = Spanwork::leadingDecimal(row[1]);
            expression = row[2];
            driver = row[3];
            break;
        }
    }
    if (!driver.empty() && section && namesSectionValue(*section, driver))
        evaluate(section, x, driver, v);
    else if (!expression.empty())
        evaluate(section, x, expression, v);
    return v;
}

constexpr int circlePoints = 24;

ShapeRegion ellipse(bool solid, const std::string& title, double cx, double cy, double a, double b)
{
    ShapeRegion region;
    region.bSolid = solid;
    region.regionTitle = title;
    for (int i = 0; i < circlePoints; ++i)
        region.pointList.emplace_back(cx + a * circleCos(i, circlePoints), cy + b * circleSin(i, circlePoints), 0.0);
    return region;
}

template <class IO>
void shapeName(IO& io, const char* key, Spanwork::FieldRef<IO, std::string>& name)
{
    if constexpr (IO::writing) {
        Spanwork::writeRawText(io.document(), key, shapeNameUtf8(name));
    } else {
        // A "圆" written as its code page 936 bytes, which form the UTF-8 of
        // U+0532 (a character code page 936 lacks): held as those bytes, the
        // circle, with UTF-8 input on or off.
        io.rawText(key, name);
        if (name != "圆")
            io.text(key, name);
    }
}

} // namespace

// Declared where the process counters are reset together.
namespace Spanwork::detail {
void resetShapeSectionCounter() { shapeCounter = 1; }
} // namespace Spanwork::detail

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, ShapeSection>& p)
{
    using namespace Spanwork;
    io.usePresence(Presence::Fetch);
    shapeName(io, "strType", p.strType);
    io.value("alfa", p.alfa);
    shapeName(io, "strDJType", p.strDJType);
    io.value("dDJRadius", p.dDJRadius);
    io.value("basePtX", p.basePtX);
    io.value("basePtY", p.basePtY);
    io.rawText("strCX", p.strCX);
    io.rawText("strCY", p.strCY);
    textRows(io, "paramValuetable", p.paramValuetable, ListRead{Presence::Fetch, NonArray::Empty, ListMode::Replace},
             false);
}

ShapeSection::ShapeSection() { setShpeType("矩形"); }

ShapeSection::ShapeSection(const std::string& type, double x, double y)
    : strDJType("矩形"), basePtX(x), basePtY(y), strCX(Spanwork::trimDecimalText(x)),
      strCY(Spanwork::trimDecimalText(y))
{
    setShpeType(type);
}

ShapeSection::~ShapeSection() = default;

void ShapeSection::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void ShapeSection::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

bool ShapeSection::GetRegions(double x, Kq4Section* section, Kq4SectionShape& shape)
{
    double cx = basePtX;
    double cy = basePtY;
    if (!strCX.empty())
        evaluate(section, x, strCX, cx);
    if (!strCY.empty())
        evaluate(section, x, strCY, cy);
    auto dim = [&](const char* name) { return dimension(*this, section, x, name); };
    const bool solid = !bEmpty;
    if (isShape(strType, "矩形", u8"矩形")) {
        const double h = dim("height");
        const double w = dim("width");
        ShapeRegion region;
        region.bSolid = solid;
        region.regionTitle = strTitle;
        region.pointList = {Vec3d(cx - w / 2, cy - h / 2, 0.0), Vec3d(cx + w / 2, cy - h / 2, 0.0),
                            Vec3d(cx + w / 2, cy + h / 2, 0.0), Vec3d(cx - w / 2, cy + h / 2, 0.0)};
        shape.regionList.push_back(std::move(region));
    } else if (isShape(strType, "圆", u8"圆")) {
        const double r = dim("radius");
        shape.regionList.push_back(ellipse(solid, strTitle, cx, cy, r, r));
    } else if (isShape(strType, "椭圆", u8"椭圆")) {
        const double a = dim("a");
        const double b = dim("b");
        shape.regionList.push_back(ellipse(solid, strTitle, cx, cy, a, b));
    } else if (isShape(strType, "圆环", u8"圆环")) {
        // The opening comes first; bEmpty plays no part in a ring.
        const double r = dim("radius");
        const double t = dim("thickness");
        shape.regionList.push_back(ellipse(false, strTitle + ".内圈", cx, cy, r - t, r - t));
        shape.regionList.push_back(ellipse(true, strTitle + ".外圈", cx, cy, r, r));
    }
    return true;
}

void ShapeSection::setShpeType(const std::string& type)
{
    className = "ShapeSection";
    regionType = "参数截面";
    strType = type;
    strTitle = "参数截面" + std::to_string(Spanwork::advanceCounter(shapeCounter, "the shape section counter"));
}

void ShapeSection::setData(const std::string& type, double CX, double CY, const std::string& flag, bool empty)
{
    strType = type;
    sectionFlag = flag;
    strCX = Spanwork::formatFixed(CX, 6);
    strCY = Spanwork::formatFixed(CY, 6);
    basePtX = CX;
    basePtY = CY;
    bEmpty = empty;
}

void ShapeSection::addParam(const std::string& ptrType, double ptrValue, const std::string& ptrName)
{
    const std::string value = Spanwork::trimDecimalText(ptrValue);
    paramValuetable.push_back({ptrType, value, value, ptrName});
}
