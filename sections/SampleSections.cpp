/*
 * Fills a Kq4Section with fixed sample data: regions, parameters, dimensions, ribs, steel plates,
 * joints and points. Each method stands alone and works through the section's own adders or
 * tables. Sections are built either with new and handed to addSec or addLine, or as locals whose
 * address goes to addSection. Region outlines are mostly expression texts over names such as B1
 * and H, so the names used in an outline have to match the titles of the parameters or dimensions
 * added beside it.
 */
#include <string>
#include <vector>

#include "sections/Kq4Section.h"

namespace {

// Holds bare pointers and owns no text; the samples fill it from string literals, which outlive
// every use.
struct TextPoint {
    const char* x;
    const char* y;
};

// A new region holding the points as expression texts; the caller hands it on.
RegionSection* textRegion(const std::vector<TextPoint>& points, bool bClose)
{
    auto* region = new RegionSection;
    region->bClose = bClose;
    // Two texts select the expression overload of addPoint, so even a plain number such as
    // "-1278.05433277" is stored as an expression.
    for (const TextPoint& p : points)
        region->addPoint(p.x, p.y);
    return region;
}

// Two default records, each given one point through the record's own setter.
template <class R, class Set>
void appendTwo(std::vector<R>& table, const TextPoint& first, const TextPoint& second, Set set)
{
    for (const TextPoint& p : {first, second}) {
        // A new record for each point, so nothing set for the first carries over to the second.
        R record;
        (record.*set)(p.x, p.y);
        table.push_back(record);
    }
}

// The two joints of the samples: one towards each side of the main section.
void addSampleJoints(Kq4Section& section)
{
    // Used by initSGF and testSmallBox, so a change here alters both samples.
    section.addSGF(true, "s1", "-625", "主截面");
    section.addSGF(false, "s2", "625", "主截面");
}

} // namespace

void Kq4Section::initStrTitle()
{
    // Two mode names in one string, separated by a comma: the first for heating, the second for
    // cooling.
    strTemMode = "英国BS5400钢箱梁升温,英国BS5400钢箱梁降温";
    strTitle = "主梁截面Test";
}

void Kq4Section::initGBJiaGu()
{
    // After the title the three calls take seven, eleven and five texts. All are strings, so two
    // swapped sizes would still compile.
    addGBJiaGu("测试", "20", "20", "0", "20", "20", "20", "40");
    addXWBJiaGu("测试", "20", "20", "0", "20", "20", "20", "20", "20", "20", "20", "40");
    addKWGB("测试", "20", "20", "20", "20", "20");
}

void Kq4Section::initPLineTable()
{
    const auto line = [this](const char* x1, const char* x2, bool isotherm) {
        auto* region = new RegionSection;
        region->setType("辅助线");
        if (isotherm)
            region->setIsothermData("升温模式", "", "", "");
        // The explicit vector selects the whole-row overload, which puts x and y into the number
        // cells 0 and 1. Two bare texts would land in the expression cells instead.
        region->addPoint(std::vector<std::string>{x1, "-1459.02795"});
        region->addPoint(std::vector<std::string>{x2, "-1459.02795"});
        addLine(region);
    };
    // The two lines mirror each other about x = 0, both running inwards at the same height; the
    // first alone is marked as an isotherm.
    line("-6900", "-6500", true);
    line("6900", "6500", false);
}

void Kq4Section::initSGF() { addSampleJoints(*this); }

void Kq4Section::initSectinPropertyValue()
{
    // Parentheses matter: a count and a text give eight equal entries. Factor records carry eight
    // values and value records thirteen, here and in the main ones below.
    addSectionFactor("测试", std::vector<std::string>(8, "1000"));
    addSectionValue("测试", std::vector<std::string>(13, "2000"));
    // Assigned rather than added, so a repeated call replaces the main records.
    mainSectionFactor = TranSectionPropertyValue{"", std::vector<std::string>(8, "90")};
    mainSectionValue = TranSectionPropertyValue{"", std::vector<std::string>(13, "50")};
}

void Kq4Section::initTendonRelLine()
{
    // The declared type picks the setData that takes two strings; the template parameter Set
    // cannot be deduced from an overloaded name.
    void (TendonRelLine::*setData)(const std::string&, const std::string&) = &TendonRelLine::setData;
    appendTwo(tendonRelLineTable, {"-9300.90039", "-2016.17987"}, {"9300.89045", "-2007.7088"}, setData);
}

void Kq4Section::initcableAnchorTable()
{
    appendTwo(cableAnchorTable, {"15298.94727", "-1431.82434"}, {"-15298.94727", "-1431.82434"},
              &CableAnchor::setData);
}

void Kq4Section::initsubSectionDefine()
{
    // The name 主截面 is the one that the sample joints and one row of testStressCalPoint refer to,
    // so it has to stay the same in all of them.
    TranSubSectionInfo info;
    info.setData("主截面", "Q345", "公路钢梁");
    subSectionDefine.push_back(info);
}

void Kq4Section::testRegionSection()
{
    // Point order matters, as the dimensions below refer to points by their index from 0. With the
    // values given there, (H-T0)/K is (1200 - 250) / 3 = 316.67, so point 4 lies at (-816.67,
    // -250) and point 3 at (-1016.67, -180).
    RegionSection* outer = textRegion({{"-B1", "0"},
                                       {"-Bs-B1", "0"},
                                       {"-Bs-B1", "-T1"},
                                       {"-B2-(H-T0)/K-Dwx", "-T1"},
                                       {"-B2-(H-T0)/K", "-T0"},
                                       {"-B2", "-H"},
                                       {"B2", "-H"},
                                       {"B2+(H-T0)/K", "-T0"},
                                       {"Bs+B1", "-T1"},
                                       {"Bs+B1", "0"},
                                       {"B1", "0"}},
                                      false);
    addSec(outer);
    // The inner outline, inset from the web by Bf and with its corners cut by Dnx by Dny at the
    // top and Dnx1 by Dny1 at the bottom. Point 1 lies at x = -816.67 + 180 = -636.67, y = -180 -
    // 70 = -250.
    RegionSection* inner = textRegion({{"-B2-(H-T0)/K+Bf+Dnx", "-T1"},
                                       {"-B2-(H-T0)/K+Bf", "-T1-Dny"},
                                       {"-B2-(T2+Dny1)/K+Bf", "-H+T2+Dny1"},
                                       {"-B2-(T2+Dny1)/K+Bf+Dnx1", "-H+T2"},
                                       {"B2+(T2+Dny1)/K-Bf-Dnx1", "-H+T2"},
                                       {"B2+(T2+Dny1)/K-Bf", "-H+T2+Dny1"},
                                       {"B2+(H-T0)/K-Bf", "-T1-Dny"},
                                       {"B2+(H-T0)/K-Bf-Dnx", "-T1"}},
                                      true);
    addSec(inner);

    // References into regions already handed to addSec, so both regions must still be alive here.
    // No title is set in this method; the dimensions link to whatever title each region holds by
    // now.
    const std::string& out = outer->strTitle;
    const std::string& in = inner->strTitle;
    // Each value equals the distance between the two points it links: inner points 7 and 6 lie at
    // y = -180 and -250, which gives Dny = 70. Inserting or moving a point above means renumbering
    // these links.
    addFixDimInfo("Dny", "", 70, "DY", true, in, 7, true, in, 6, -280);
    addFixDimInfo("Dnx", "", 150, "DX", true, in, 7, true, in, 6, 30);
    addFixDimInfo("Dnx1", "", 50, "DX", true, in, 2, true, in, 3, 80);
    addFixDimInfo("Dny1", "", 50, "DY", true, in, 2, true, in, 3, 120);
    addFixDimInfo("K", "腹板斜率", 3, "DL", true, out, 6, true, out, 7, -200);
    addFixDimInfo("Bf", "腹板水平宽度", 180, "DX", true, out, 4, true, in, 1, 100);
    // Only the left end is linked. The four extra numbers give the ends as (0, 100) and (-1200,
    // 100), which are B1 = 1200 apart.
    addFixDimInfo("B1", "", 1200, "DX", true, out, 0, false, out, 0, 100, 0, 100, -1200, 100);
    addFixDimInfo("Bs", "", 250, "DX", true, out, 0, true, out, 1, 77.7883071899414);
    // Again one end is linked and the ends are given, 500 apart. Their y is the bottom edge plus
    // the offset: -1200 - 125.645 = -1325.645.
    addFixDimInfo("B2", "", 500, "DX", true, std::string(), 5, false, out, 5, -125.64501953125, 0,
                  -1325.64501953125, -500, -1325.64501953125);
    addFixDimInfo("T1", "", 180, "DY", true, out, 1, true, out, 2, -203.0247802734375);
    addFixDimInfo("T0", "悬臂根部厚度", 250, "DY", true, out, 1, true, out, 4, -1052.5701293945312);
    addFixDimInfo("T2", "", 180, "DY", true, in, 4, true, out, 6, -500);
    addFixDimInfo("Dwx", "", 200, "DX", true, out, 3, true, out, 4, -269.3809509277344);
    addFixDimInfo("H", "", 1200, "DY", true, out, 9, true, out, 6, 134.310302734375);

    // The height H along the component: 2000 at 0, 1200 from 10 to 30, and 2000 again at 40. The
    // default of 1200 matches the H dimension above.
    ParamData height;
    height.strTitle = "H";
    height.defaultValue = 1200;
    height.addControlPoint(0, 2000, "L", "直线", "");
    height.addControlPoint(10, 1200, "L1", "抛物线", "1,2");
    height.addControlPoint(30, 1200, "R1", "直线", "");
    height.addControlPoint(40, 2000, "R", "抛物线", "0,2");
    addParamData(height);
}

void Kq4Section::testRib()
{
    struct RibRow {
        const char* title;
        int type;
        double hs, ts, bs0, ts0;
        std::vector<const char*> parameters;
    };
    // Types 0 to 3 are the rib kinds numbered in setRibData. The parameters are expression texts;
    // in the 闭口加劲肋 row the two products cancel, so the first one evaluates to sqrt(280 * 280) =
    // 280, the row's hs.
    const RibRow rows[] = {
        {"板肋JA", 0, 160, 12, 0, 0, {"160", "12"}},
        {"L肋", 1, 140, 10, 130, 10, {"500", "20", "(120) - (20)", "20", "120"}},
        {"T肋", 2, 280, 20, 100, 20, {"(280)-(20)", "20", "0.5*(220)-(20)", "20", "280", "220"}},
        {"闭口加劲肋", 3, 280, 8, 170, 300,
         {"sqrt( (280)*(280) +  0.25*( (300)*(170)- (300)*(170) ) )", "Uf", "170", "300", "280"}},
        {"板肋Jb", 0, 120, 10, 0, 0, {"240", "12"}},
    };
    Trans_CSectionCoorValue_UI value;
    for (const RibRow& row : rows) {
        // Made anew for each row, so that one rib's parameters do not pile up on the next.
        Trans_Rib rib;
        rib.addData(row.title, row.type, row.hs, row.ts, row.bs0, row.ts0, 0);
        for (const char* exp : row.parameters)
            rib.addParameters(value.addCoorValue("", exp));
        addRib(rib);
    }
}

void Kq4Section::testSmallBox()
{
    // Height 1800 up to 10, down to 1500 at 12, level to 20 and back to 1800 at 25. All points are
    // straight-line ones and go in before the next parameter is created, so the pointer is not
    // needed across later calls.
    ParamData* height = createAndAddParam("H", 1800, "");
    for (const auto& point : {std::pair<double, double>{0, 1800}, {10, 1800}, {12, 1500}, {20, 1500}, {25, 1800},
                              {30, 1800}})
        height->addControlPoint(point.first, point.second);
    // With H at its default these put the outline's web offset at (1800 - 300) / 2 = 750, so its
    // third point lies at x = -1500 - 750 - 200 = -2450, y = -200.
    const std::pair<const char*, double> params[] = {{"B1", 3000}, {"B2", 1500}, {"K", 2},      {"T0", 300},
                                                     {"T1", 200},  {"T2", 200},  {"Bf", 180},   {"Dwx", 200},
                                                     {"Dnx1", 150}, {"Dny1", 150}, {"Dnx", 100}, {"Dny", 100}};
    for (const auto& param : params)
        createAndAddParam(param.first, param.second, "");

    // A local, unlike the regions given to addSec: the address passed to addSection is valid only
    // until this method returns.
    RegionSection outer;
    outer.setTitle("小箱梁外轮廓");
    // Only the first element names its type; the loop deduces the list's element type from it and
    // the other pairs convert to that.
    for (const TextPoint& p : {TextPoint{"-B1", "0"},
                               {"-B1", "-T1"},
                               {"-B2-(H-T0)/K-Dwx", "-T1"},
                               {"-B2-(H-T0)/K", "-H"},
                               {"-B2", "-H"},
                               {"B2", "-H"},
                               {"B2+(H-T0)/K", "-H"},
                               {"B2+(H-T0)/K+Dwx", "-T1"},
                               {"B1", "-T1"},
                               {"B1", "0"}})
        outer.addPoint(p.x, p.y);
    addSection(&outer);

    RegionSection cell;
    cell.setTitle("小箱梁内腔");
    // Makes GetRegions mark the region as not solid, so it stands for the hollow in the outline
    // above.
    cell.bEmpty = true;
    // Plain numbers, stored as constant texts by the rounding addPoint, so the cell does not
    // follow changes of H or the other parameters as the outline does.
    for (const auto& p : {std::pair<double, double>{-1820, -200}, {-1920, -300}, {-1495, -1150}, {-1345, -1300},
                          {1345, -1300}, {1495, -1150}, {1920, -300}, {1820, -200}})
        cell.addPoint(p.first, p.second);
    addSection(&cell);

    addSampleJoints(*this);
}

void Kq4Section::testStandarSection()
{
    auto* profile = new StandardSection;
    profile->strKind = "热轧H形钢";
    profile->strType = "HW100×100×6×8";
    // The position is kept twice, as text and as number. Nothing here derives one from the other,
    // so both must be edited together; the circle below does the same.
    profile->strCX = "-742.76";
    profile->strCY = "-202.71";
    profile->basePtX = -742.76;
    profile->basePtY = -202.71;
    addSec(profile);

    auto* circle = new ShapeSection;
    circle->setShpeType("圆");
    circle->strDJType = "矩形";
    circle->basePtX = -929.6;
    circle->basePtY = 19.0;
    circle->strCX = "-929.6";
    circle->strCY = "19.0";
    circle->paramValuetable = {{"radius", "500", "500", ""}};
    addSec(circle);

    // Left open by the false flag: three points that form a bent line rather than a closed
    // outline.
    RegionSection* polyline = textRegion({{"-1278.05433277", "133.03167421"},
                                          {"-872.62445068", "167.87330627"},
                                          {"-958.14483643", "-199.54751587"}},
                                         false);
    polyline->setTitle("折线截面14");
    addSec(polyline);
}

void Kq4Section::testSteelBox()
{
    struct RibGroupRow {
        const char* pos;
        const char* direct;
        const char* distArray;
        const char* layoutStyle;
        const char* start;
    };
    struct PlateRow {
        const char* title;
        int layoutType, startFixed, endFixed;
        double x1, y1, x2, y2;
        const char* thick;
        // Null: the plate has no rib group.
        const RibGroupRow* group;
        // Set on the one reused record (else through the seven texts).
        bool reusedRecord;
    };
    const RibGroupRow g1{"L", "R", "450", "L", "400"};
    const RibGroupRow g2{"L", "R", "450", "R", "400"};
    const RibGroupRow g3{"R", "L", "4*300", "R", "6"};
    const RibGroupRow g4{"L", "R", "4*300", "R", "6"};
    const RibGroupRow g5{"L", "R", "2*250+16*300+2*250", "R", "287"};
    // The start, the spacings and the plate belong together: 264 + 15 * 350 + 264 = 5778, the
    // length of 底板b from -2889 to 2889.
    const RibGroupRow g6{"L", "R", "15*350", "L", "264"};
    // Neighbouring plates share end coordinates: 左悬臂, 顶板中 and 右悬臂 meet at x = -3177 and 3177, the
    // three bottom plates at -2889 and 2889. Moving one end means moving its neighbour's too.
    const PlateRow rows[] = {
        {"腹板a", 0, 0, 0, -3177, -8, -2889, -1992, "12", &g1, true},
        {"腹板b", 0, 0, 0, 3177, -16, 2889, -1984, "12", &g2, true},
        {"右悬臂", -1, 0, 0, 3177, 0, 4650, 0, "16", &g3, true},
        {"左悬臂", -1, 0, 0, -4650, 0, -3177, 0, "16", &g4, false},
        {"顶板中", -1, 0, 0, -3177, 0, 3177, 0, "16", &g5, false},
        {"底板a", 1, 1, 0, -2939, -2000, -2889, -2000, "16", nullptr, false},
        {"底板c", 1, 0, 1, 2889, -2000, 2939, -2000, "16", nullptr, false},
        {"底板b", 1, 0, 0, -2889, -2000, 2889, -2000, "16", &g6, false},
    };
    const char* ribTitle = "板肋JA";
    // One record for the first three plates. setData must run before each addRib, as it replaces
    // the values left by the previous plate.
    Trans_CRibGroupData group;
    Trans_CSectionCoorValue_UI start;
    for (const PlateRow& row : rows) {
        auto* plate = new SteelPlateSection;
        plate->setTitle(row.title);
        plate->layoutType = row.layoutType;
        plate->startFixed = row.startFixed;
        plate->endFixed = row.endFixed;
        plate->addPoint(row.x1, row.y1);
        plate->addPoint(row.x2, row.y2);
        plate->m_strThick.addCoorValue("", row.thick);
        // 底板a and 底板c have no group and skip this. Both branches pass the same values; they differ
        // only in going through the record or through the seven texts.
        if (const RibGroupRow* g = row.group) {
            if (row.reusedRecord) {
                group.setData(g->pos, g->direct, g->distArray, g->layoutStyle, ribTitle, "L",
                              start.addCoorValue(g->start, ""));
                plate->addRib(&group);
            } else {
                plate->addRib(g->pos, g->direct, g->distArray, g->layoutStyle, ribTitle, "L", g->start);
            }
        }
        addSec(plate);
    }

    // Two control points with the same value, so the parameter is constant from 0 to x2. The empty
    // type text replaces the point's default 直线.
    const auto param = [this](const char* title, const char* remark, double value, double x2) {
        ParamData data;
        data.strTitle = title;
        data.strRemark = remark;
        data.defaultValue = value;
        data.addControlPoint(0, value, "", "", "");
        data.addControlPoint(x2, value, "", "", "");
        addParamData(data);
    };
    // The values 160 and 12 equal hs and ts of the rib 板肋JA in testRib, the title the rib groups
    // above use.
    param("JAh", "JA板高", 160, 120);
    param("JAt", "加劲肋厚", 12, 170);
}

void Kq4Section::testStressCalPoint()
{
    struct Row {
        // Null keeps the numbered default title.
        const char* title;
        const char* applySection;
        const char* posX;
        const char* posY;
        double dx, dy;
        bool bCalMain;
    };
    // Each position appears as text and as number and the two must agree. Titles need not be
    // unique: Y2 names two different points.
    const Row rows[] = {
        {"Y3", "", "-3066.98584", "-767.76379", -3066.98584, -767.76379, true},
        {"Y2", "", "-2888.75293", "-1983.56421", -2888.75293, -1983.56421, true},
        {nullptr, "主截面", "-2889", "-2000", -2889, -2000, false},
        {"Y2", "", "-3175.44385", "-15.60496", -3175.44385, -15.60496, true},
        {nullptr, "", "-3177", "0", -3177, 0, true},
    };
    for (const Row& row : rows) {
        StressCalPoint point;
        if (row.title)
            point.setTitle(row.title);
        point.applySection = row.applySection;
        point.bCalMain = row.bCalMain;
        point.setData(row.posX, row.posY, row.dx, row.dy);
        stressCalPointTable.push_back(point);
    }
}

void Kq4Section::testSupportPos()
{
    // The two supports mirror each other about x = 0, at the y = -2000 of the bottom plates in
    // testSteelBox.
    appendTwo(supportPositionTable, {"-1700", "-2000"}, {"1700", "-2000"}, &SupportPosition::setSupportPos);
}

void Kq4Section::testValidCalWidth()
{
    struct Row {
        const char* type;
        double dx;
        // Null: the line keeps its defaults.
        const char* strX;
        const char* strBX;
    };
    // The x values match testSteelBox: 4650 is the outer end of the cantilever plate, 3177 and
    // 2889 are the top and bottom of the web, and 2939 is the outer end of the bottom plate.
    const Row rows[] = {
        {"悬臂线", 4650, "4650", "2939"},   {"悬臂线", -4650, "-4650", "-2939"}, {"分梁线", 0, nullptr, nullptr},
        {"腹板线", 3177, "3177", "2889"},   {"腹板线", -3177, "-3177", "-2889"},
    };
    for (const Row& row : rows) {
        ValidCalWidth line;
        line.setType(row.type);
        // strX and strBX are null together, so one test covers both. For 分梁线 the 0 in dx is
        // therefore not used.
        if (row.strX)
            line.setData(row.dx, row.strX, row.strBX);
        validCalWidthTable.push_back(line);
    }
}
