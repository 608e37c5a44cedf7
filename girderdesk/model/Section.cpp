/*
 * Builds the parametric cross sections of girders and diaphragms and adds them to the model. The
 * form's numbers become named parameters, and outlines are lists of text expressions in those
 * names, so a support thickening only has to vary a parameter along the girder. createSection lets
 * the T or small-box builder lay down parameters and outline, then adds joint strips, supports,
 * web lines and material data that refer to the same names. Both diaphragm builders share one
 * rectangular section and differ in material and temperature modes.
 */
#include "girderdesk/model/Section.h"

#include <utility>
#include <variant>

namespace Girderdesk {

namespace {

using Point = std::pair<const char*, const char*>;

// These are compared with the site that girderNames in Model.cpp passes. A middle girder's site
// equals neither, which is how it gets a joint on both sides.
const std::string leftEdge = "左边梁";
const std::string rightEdge = "右边梁";
const std::string tGirder = "T梁";
const std::string smallBox = "小箱梁";

// T3 and K are held as a variant of number types, unlike the plain doubles around them.
double asDouble(const Number& x)
{
    return std::visit([](auto v) { return static_cast<double>(v); }, x);
}

// The points trace the boundary in order. Each name used in an expression has to be a parameter of
// this same section, so an outline may use BxL only on the left edge girder and BxR only on the
// right one.
void addRegion(Kq4Section& section, const char* title, bool hollow, const std::vector<Point>& points)
{
    RegionSection region;
    region.strTitle = title;
    region.bEmpty = hollow;
    for (const Point& p : points)
        region.addPoint(p.first, p.second);
    section.addSection(&region);
}

// Every section of the tool ends with the same base data.
void setBaseData(Kq4Section& section)
{
    section.setSectionBaseData("0", "顶缘", 0, "自动判断", 0, 0);
}

void addTemperatures(Kq4Section& section)
{
    section.addTemMode("公路15混凝土桥升温模式");
    section.addTemMode("公路15混凝土桥降温模式");
    section.setGradientCInfo("沥青铺装厚", "100");
}

// The flag has to be one that createSection has already given to addSGF, since it ties these data
// to that strip.
void addStrip(Kq4Section& section, const char* flag)
{
    section.setSubSectionInfo(flag, "C50", "2,3", "全部有效", "上下缘", 5, 0, "不加固");
}

} // namespace

// Describes a value that is maxV near supports and minV in between, with straight-run lengths L1,
// L3 and transitions L2, L4 at end and inner supports. Spans 30 and 40 with L1 = 2, L2 = 5, L3 =
// 3, L4 = 4 give maxV at 0 and 2, minV at 7 and 23, maxV at 27 and 33, minV at 37 and 63, maxV at
// 68 and 70. The positions only ascend if every span is long enough for the zones at both of its
// ends.
void create_changeparam(Kq4Section& Section, double maxV, double minV, const std::vector<double>& spans, double L1,
                        double L2, double L3, double L4, const std::string& param, double defaultValude,
                        const std::string& remark)
{
    ParamData* p = Section.createAndAddParam(param, defaultValude, remark);
    // With no spans the parameter stays constant at its default.
    if (spans.empty())
        return;
    p->addControlPoint(0, maxV);
    p->addControlPoint(L1, maxV);
    p->addControlPoint(L1 + L2, minV);
    // E is the far end of the girder; a single span skips the loop and ends at its own length.
    double E = spans[0];
    if (spans.size() > 1) {
        double P = 0.0;
        for (std::size_t k = 1; k < spans.size(); ++k) {
            // P is the distance from the girder's start to inner support k.
            P += spans[k - 1];
            p->addControlPoint(P - L3 - L4, minV);
            p->addControlPoint(P - L3, maxV);
            p->addControlPoint(P + L3, maxV);
            p->addControlPoint(P + L3 + L4, minV);
        }
        E = P + spans.back();
    }
    p->addControlPoint(E - L2 - L1, minV);
    p->addControlPoint(E - L1, maxV);
    p->addControlPoint(E, maxV);
}

void createTShapeSection(Kq4Section& Section, const SectionInput& sectiondata, const std::vector<double>& spans,
                         const std::string& site)
{
    const SectionData& d = sectiondata.values;
    // The midspan value doubles as the parameter's default.
    auto varying = [&](const char* name, double support, double middle, const char* remark) {
        create_changeparam(Section, support, middle, spans, d.L1, d.L2, d.L3, d.L4, name, middle, remark);
    };
    // Section names and form names differ here: form H1 and H3 feed Dy, while section H2 takes
    // form H2 at midspan and H4 at the supports.
    varying("Bf", d.Bf2, d.Bf1, "梁肋宽度");
    varying("Dy", d.H3, d.H1, "马蹄倒角高度");
    varying("H2", d.H4, d.H2, "马蹄底部高度");
    Section.createAndAddParam("H", d.H, "梁高");
    Section.createAndAddParam("B0", d.B0, "顶板加腋等高端宽度");
    Section.createAndAddParam("B1", d.B1, "T梁预制半宽");
    Section.createAndAddParam("B2", d.B2, "梁底 或 马蹄底宽度");
    Section.createAndAddParam("Bs", d.Bs, "湿接缝半宽");
    Section.createAndAddParam("T1", d.T1, "顶板厚度");
    Section.createAndAddParam("T2", d.T2, "顶板加腋根部厚度");
    if (site == leftEdge)
        Section.createAndAddParam("BxL", d.BxL, "左边梁悬臂宽度");
    else if (site == rightEdge)
        Section.createAndAddParam("BxR", d.BxR, "右边梁悬臂宽度");

    // Runs from the top at -B1 outward to the left, down the web, along the bottom and up the
    // right side. The replacements below address points by index, so inserting or reordering a
    // point means changing those indices too.
    std::vector<Point> points = {
        {"-B1", "0"},          {"-B1-Bs", "0"},          {"-B1-Bs", "-T1"},   {"-B1", "-T1"},
        {"-B1+B0", "-T1"},     {"-Bf/2", "-T2"},         {"-Bf/2", "-H+H2+Dy"}, {"-B2/2", "-H+H2"},
        {"-B2/2", "-H"},       {"B2/2", "-H"},           {"B2/2", "-H+H2"},   {"Bf/2", "-H+H2+Dy"},
        {"Bf/2", "-T2"},       {"B1-B0", "-T1"},         {"B1", "-T1"},       {"B1+Bs", "-T1"},
        {"B1+Bs", "0"},        {"B1", "0"}};
    // The overhang of the right edge girder lies at negative x and that of the left edge girder at
    // positive x; each replaces the two joint corners on its side.
    if (site == rightEdge) {
        points[1] = {"-BxR", "0"};
        points[2] = {"-BxR", "-T1"};
    } else if (site == leftEdge) {
        points[15] = {"BxL", "-T1"};
        points[16] = {"BxL", "0"};
    }
    addRegion(Section, "T梁轮廓", false, points);
}

void createSmallBoxSection(Kq4Section& Section, const SectionInput& sectiondata, const std::vector<double>& spans,
                           const std::string& site)
{
    const SectionData& d = sectiondata.values;
    // The box reuses the form's H1 to H4 for its haunches, and H4 serves as both width and height
    // of the bottom inner one.
    const double Dwx = d.H1, Dnx = d.H2, Dny = d.H3, Dnx1 = d.H4, Dny1 = d.H4;
    // In the box section the parameter B2 is half the bottom width, so its expressions use B2
    // where the T section writes B2/2.
    const double halfB2 = d.B2 / 2;
    // T0 is the depth of the outer haunch corner, level with the inner one at -T1-Dny: T1 = 180
    // and Dny = 100 give 280.
    const double T0 = d.T1 + Dny;

    create_changeparam(Section, d.Bf2, d.Bf1, spans, d.L1, d.L2, d.L3, d.L4, "Bf", d.Bf1, "腹板厚度");
    create_changeparam(Section, asDouble(d.T3), d.T2, spans, d.L1, d.L2, d.L3, d.L4, "T2", d.T2, "底板厚度");
    Section.createAndAddParam("H", d.H, "梁高");
    const bool edge = site == leftEdge || site == rightEdge;
    if (site == leftEdge)
        Section.createAndAddParam("BxL", d.BxL, "左边梁悬臂长度");
    else if (site == rightEdge)
        Section.createAndAddParam("BxR", d.BxR, "右边梁悬臂长度");
    // Only the edge outlines below mention B0, so a middle girder does without it.
    if (edge)
        Section.createAndAddParam("B0", d.B0, "悬臂端等厚长度");
    Section.createAndAddParam("B1", d.B1, "主梁预制半宽");
    Section.createAndAddParam("B2", halfB2, "底板宽度");
    Section.createAndAddParam("Bs", d.Bs, "湿接缝半宽");
    Section.createAndAddParam("K", asDouble(d.K), "腹板斜率");
    Section.createAndAddParam("T0", T0, "顶板加腋后厚度");
    Section.createAndAddParam("T1", d.T1, "顶板厚度");
    Section.createAndAddParam("Dwx", Dwx, "顶板外倒角宽度");
    Section.createAndAddParam("Dnx1", Dnx1, "底板内倒角宽度");
    Section.createAndAddParam("Dny1", Dny1, "底板内倒角高度");
    Section.createAndAddParam("Dnx", Dnx, "顶板内倒角宽度");
    Section.createAndAddParam("Dny", Dny, "顶板内倒角高度");

    // K is height over width of the sloping web. With H = 1600, T0 = 280 and K = 4, (H-T0)/K is
    // 330, so a half bottom width of 500 grows to 830 at the haunch.
    const std::vector<Point> middle = {
        {"-B1", "0"},           {"-B1-Bs", "0"},          {"-B1-Bs", "-T1"},   {"-B2-(H-T0)/K-Dwx", "-T1"},
        {"-B2-(H-T0)/K", "-T0"}, {"-B2", "-H"},           {"B2", "-H"},        {"B2+(H-T0)/K", "-T0"},
        {"B2+(H-T0)/K+Dwx", "-T1"}, {"B1+Bs", "-T1"},     {"B1+Bs", "0"},      {"B1", "0"}};
    std::vector<Point> outer;
    if (site == leftEdge) {
        // Keeps points 0 to 7, up to the right haunch corner, and closes with the overhang; the
        // right edge girder does the mirror image, keeping points 4 to 11. Both slices depend on
        // the order of middle.
        outer.assign(middle.begin(), middle.begin() + 8);
        outer.insert(outer.end(), {{"BxL-B0", "-T1"}, {"BxL", "-T1"}, {"BxL", "0"}});
    } else if (site == rightEdge) {
        outer = {{"-BxR", "0"}, {"-BxR", "-T1"}, {"-BxR+B0", "-T1"}};
        outer.insert(outer.end(), middle.begin() + 4, middle.end());
    } else {
        outer = middle;
    }
    addRegion(Section, "小箱梁外轮廓", false, outer);
    // The inner web face is the outer one moved inward by Bf, measured horizontally. As Bf and T2
    // grow towards the supports, the void shrinks with them.
    addRegion(Section, "小箱梁内腔", true,
              {{"-B2-(H-T0)/K+Bf+Dnx", "-T1"},
               {"-B2-(H-T0)/K+Bf", "-T1-Dny"},
               {"-B2-(T2+Dny1)/K+Bf", "-H+T2+Dny1"},
               {"-B2-(T2+Dny1)/K+Bf+Dnx1", "-H+T2"},
               {"B2+(T2+Dny1)/K-Bf-Dnx1", "-H+T2"},
               {"B2+(T2+Dny1)/K-Bf", "-H+T2+Dny1"},
               {"B2+(H-T0)/K-Bf", "-T1-Dny"},
               {"B2+(H-T0)/K-Bf-Dnx", "-T1"}});
}

Kq4Section createSection(Spanwork::KQ4Model& model, const std::string& sectiontype,
                         const std::string& sectionname, const SectionInput& sectiondata,
                         const std::vector<double>& spans, const std::string& site)
{
    Kq4Section section(sectionname);
    if (sectiontype == tGirder)
        createTShapeSection(section, sectiondata, spans, site);
    else if (sectiontype == smallBox)
        createSmallBoxSection(section, sectiondata, spans, site);

    // Here left means negative x. The left edge girder keeps its strip there because its overhang
    // is on the other side.
    const bool left = site != rightEdge;  // a middle girder has both strips
    const bool right = site != leftEdge;
    if (left)
        section.addSGF(true, "SL", "-B1", "主截面");
    if (right)
        section.addSGF(false, "SR", "B1", "主截面");
    section.addSupportPosition("支座位", "0", "-H");
    section.addTendonRelLineWithTitle("0", "-H/2", "梁体中心", "横向布置", 0);

    if (sectiontype == tGirder) {
        // The last argument is true on a side with a joint strip and false on a free overhang. The
        // branches below also keep BxL and BxR to the girders that define them.
        auto cantilever = [&](const char* x, const char* bx, bool in) {
            section.addTBeamCantileverLine(x, bx, "B1-B0-Bf/2", "T2-T1", "T1", in);
        };
        if (left)
            cantilever("-B1-Bs", "-B2/2", true);
        else
            cantilever("-BxR", "-B2/2", false);
        if (right)
            cantilever("B1+Bs", "B2/2", true);
        else
            cantilever("BxL", "B2/2", false);
        section.addWebLine("0", "Bf", "0", "Bf");
        section.setSubSectionInfo("主截面", "C50", "1", "公路T梁", "上缘", 5, 0, "不加固");
    } else if (sectiontype == smallBox) {
        section.addCantileverLine(left ? "-B1-Bs" : "-BxR", "-B2");
        section.addCantileverLine(right ? "B1+Bs" : "BxL", "B2");
        section.addSplitLine("0", "0");
        section.addWebLine("-B2-(H-T0)/K", "Bf", "-B2", "Bf");
        section.addWebLine("B2+(H-T0)/K", "Bf", "B2", "Bf");
        section.setSubSectionInfo("主截面", "C50", "1", "公路箱梁", "上下缘", 5, 0, "不加固");
    }

    if (left)
        addStrip(section, "SL");
    if (right)
        addStrip(section, "SR");
    setBaseData(section);
    addTemperatures(section);
    model.addSection(section);
    return section;
}

namespace {

// sectiondata is width first, then height. D = 300 and H = 1500 give corners at x = -150 and 150,
// from 0 down to -1500.
Kq4Section diaphragm(Spanwork::KQ4Model& model, const std::string& sectionname,
                     const std::array<double, 2>& sectiondata, const char* material, bool temperatures)
{
    const double D = sectiondata[0];
    const double H = sectiondata[1];
    Kq4Section section(sectionname);
    section.createAndAddParam("H", H, "横梁高");
    section.createAndAddParam("D", D, "横梁宽");
    addRegion(section, "横梁轮廓", false, {{"-D/2", "-H"}, {"D/2", "-H"}, {"D/2", "0"}, {"-D/2", "0"}});
    section.setSubSectionInfo("主截面", material, "1", "全部有效", "上下缘", 5, 0, "不加固");
    setBaseData(section);
    if (temperatures)
        addTemperatures(section);
    model.addSection(section);
    return section;
}

} // namespace

// Real diaphragms need the temperature modes because createOperation puts gradients on them.
Kq4Section createHLSection(Spanwork::KQ4Model& model, const std::string& sectionname,
                           const std::array<double, 2>& sectiondata)
{
    return diaphragm(model, sectionname, sectiondata, "C50", true);
}

// The material name must match the one addMaterials in Model.cpp defines with creep and shrinkage
// factors of zero.
Kq4Section createXNHLSection(Spanwork::KQ4Model& model, const std::string& sectionname,
                             const std::array<double, 2>& sectiondata)
{
    return diaphragm(model, sectionname, sectiondata, "C50不计收缩徐变", false);
}

} // namespace Girderdesk
