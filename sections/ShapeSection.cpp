#include "sections/ShapeSection.h"

#include "core/Fields.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/Text.h"

namespace {

int32_t shapeCounter = 1;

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
    return Spanwork::string_to_utf8(name);
}

template <class IO>
void shapeName(IO& io, const char* key, Spanwork::FieldRef<IO, std::string>& name)
{
    if constexpr (IO::writing)
        Spanwork::writeRawText(io.document(), key, shapeNameUtf8(name));
    else
        io.text(key, name);
}

} // namespace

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

// Not built yet: the parametric outline comes with the outline evaluation.
bool ShapeSection::GetRegions(double, Kq4Section*, Kq4SectionShape&) { return false; }

void ShapeSection::setShpeType(const std::string& type)
{
    className = "ShapeSection";
    regionType = "参数截面";
    strType = type;
    strTitle = "参数截面" + std::to_string(shapeCounter++);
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
