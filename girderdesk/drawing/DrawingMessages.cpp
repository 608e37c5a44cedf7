/*
 * Builds the Chinese wording for drawing messages: names of line entities, advice on redrawing
 * them, a note on the declared unit and a hex dump of undecodable text. The advice depends on the
 * entity type, its layer and the drawing's release, and the helper change supplies the clause
 * after "请" in both of its release branches. The functions keep no state between calls, so they
 * can be called in any order.
 */
#include "girderdesk/drawing/DrawingMessages.h"

#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

bool isConstructionLine(std::string_view type) { return type == "XLINE" || type == "RAY"; }

bool isCurve(std::string_view type) { return type == "ARC" || type == "SPLINE" || type == "ELLIPSE"; }

// What the engineer does to the entity, after "请".
std::string change(std::string_view type, const std::string& layer)
{
    if (isCurve(type))
        return "将它改画为由直线段组成的轻量多段线（多段线）";
    if (type == "MLINE")
        return "沿它的轴线改画为一条轻量多段线（多段线）";
    // Converting each line gives one polyline per span, which touch.
    if (type == "LINE" && layer == "主梁")
        return "将它与同一片主梁的其余直线合并为一条轻量多段线（每片主梁一条，从梁起点画到梁终点；"
               "逐条转换只会得到每跨一条多段线，同样无法读取）";
    return "将它转换为轻量多段线（多段线）";
}

} // namespace

bool isOtherLineEntity(std::string_view type)
{
    return type == "POLYLINE" || type == "LINE" || type == "ARC" || type == "SPLINE" || type == "ELLIPSE"
           || type == "MLINE" || isConstructionLine(type);
}

// Expects a type that isOtherLineEntity accepts: whatever is neither POLYLINE nor in the table
// comes out as an ellipse. A new entity type therefore needs a row here as well.
const char* lineEntityName(std::string_view type, int flags)
{
    if (type == "POLYLINE")
        return (flags & 8) ? "三维多段线" : (flags & (16 | 64)) ? "网格" : "二维多段线";
    static const struct {
        const char* type;
        const char* name;
    } names[] = {{"LINE", "直线"}, {"ARC", "圆弧"}, {"SPLINE", "样条曲线"}, {"MLINE", "多线"}, {"XLINE", "构造线"},
                 {"RAY", "射线"}};
    for (const auto& n : names)
        if (type == n.type)
            return n.name;
    return "椭圆";
}

std::string lineEntityAdvice(std::string_view type, const std::string& layer, const std::string& r12)
{
    // Decided before the release is looked at, because an endless line has no polyline form to
    // convert to.
    if (isConstructionLine(type))
        return "：构造线和射线是无限长的辅助线，不能作为轴线，请删除它或将它移到其他图层后再保存为dxf文件";
    const std::string why = "：主梁和横梁的轴线只能读取轻量多段线（LWPOLYLINE），";
    if (r12.empty())
        return why + "请" + change(type, layer) + "后再保存为dxf文件";
    const std::string release = r12 == "AC1009" ? "R12格式（AC1009）" : "R12以前的格式（" + r12 + "）";
    return why + "而" + release + "的dxf文件中没有轻量多段线：请先将图形另存为DXF R2000或更高版本，再"
           + change(type, layer) + "后保存为dxf文件";
}

std::string declaredUnitsNote(int insunits)
{
    // The order is that of the $INSUNITS codes, starting at 1: code 6 reads units[5], "米". A code
    // past the end is quoted as a number instead.
    static const char* const units[] = {
        "英寸", "英尺", "英里", "毫米", "厘米", "米", "千米", "微英寸", "密耳", "码", "埃", "纳米",
        "微米", "分米", "十米", "百米", "吉米", "天文单位", "光年", "秒差距", "美国测量英尺", "美国测量英寸",
        "美国测量码", "美国测量英里"};
    if (insunits <= 0)
        return std::string();
    if (insunits > static_cast<int>(sizeof units / sizeof units[0]))
        return "（dxf文件的$INSUNITS为" + numberText(static_cast<long long>(insunits)) + "）";
    return std::string("（dxf文件的$INSUNITS声明图形单位为") + units[insunits - 1] + "）";
}

std::string bytesText(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Where char is signed, a byte such as 0xB0 is negative and would index before the table;
        // unsigned, it gives 11 and 0, so "B0".
        const unsigned char b = static_cast<unsigned char>(c);
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace Girderdesk
