/*
 * Builds complete form values in two layers. initialForm sets the general, section, construction,
 * operation and bearing values for a T girder; exampleForm starts from that, adds the tendon and
 * rebar tables and, for "小箱梁", overwrites part of the section. Each call returns a new object, so
 * a test can alter its own without affecting others.
 */
#include "girderdesk/form/tests/FormFixtures.h"

#include "girderdesk/form/Stiffness.h"

namespace Girderdesk {

UIdata initialForm()
{
    UIdata v;
    GeneralData& d = v.data;
    d.projectname = "示例项目";
    d.yansuan = "预制A类预应力梁";
    d.guifan = "2018公路规范";
    SectionData& s = d.sectionData;
    s.sectiontype = "T梁";
    s.L1 = 1.56;
    s.L2 = 8.66;
    s.L3 = 8.6;
    s.L4 = 1.7;
    s.H = 2500;
    s.H1 = 200;
    s.H2 = 200;
    s.H3 = 100;
    s.H4 = 900;
    s.T1 = 200;
    s.T2 = 250;
    s.B0 = 175;
    s.B1 = 875;
    s.B2 = 600;
    s.BxL = 1200;
    s.BxR = 1200;
    s.Bs = 300;
    s.Bf1 = 200;
    s.Bf2 = 400;
    s.wideD = 600;
    s.e1 = 0.6;
    s.e2 = 0.65;
    s.s1 = 0.4;
    d.ConstructionData = {{"90", "3", "12", "5"}};
    d.StiffnessData = defaultStiffness();
    // One row in the column order of formTables::operation: rise 30, fall 20, settlement 0.005 m,
    // span 40 m, load class 1 and two guardrail widths of 0.5 m.
    d.OperationData = {{"30", "20", "0.005", "40", "1", "0.5", "0.5"}};
    d.DHLsectiondata = {200, 2350};
    d.ZHLsectiondata = {200, 2370};
    d.XNHLD = {3200};
    return v;
}

UIdata exampleForm(const std::string& sectiontype)
{
    UIdata v = initialForm();
    // Rows N1 to N7. The last value of N5 is a single cell whose text holds two numbers, and N6
    // and N7 have no cells at all.
    v.tendon_crosswisedata = {
        {"8", "7", "6", "5", "0.24", "0.55", "12.006", "0.51", "100", "0.424", "0.405", "18.54", "0.51", "20", "0"},
        {"8", "7", "6", "6", "0.24", "0.85", "10.604", "0.38", "100", "0.424", "0.72", "16.426", "0.38", "50", "0"},
        {"8", "7", "6", "6", "0.24", "1.15", "9.22", "0.25", "100", "0.424", "1.07", "13.911", "0.25", "100", "0"},
        {"6", "7", "6", "6", "0.24", "1.45", "7.795", "0.125", "100", "0.424", "1.42", "11.34", "0.125", "100", "0"},
        {"6", "6", "6", "5", "0.24", "1.8", "5.308", "0.125", "50", "0.424", "1.8", "6.396", "0.125", "100",
         "-0.117,0.117"},
        {},
        {}};
    v.tendon_negativedata = {{"5", "2", "5.124", "0.4", "3.124", "0.086", "10"},
                             {"5", "2", "8.124", "0.4", "6.124", "0.086", "10"},
                             {"5", "2", "11.124", "0.4", "9.124", "0.086", "10"},
                             {}};
    // Four rows without cells, which is not the same as a table without rows.
    v.tendon_PWdata = Rows(4);
    v.steel_ZJdata = {{"12", "80", "0.065"}, {"28", "6", "0.08"}};
    v.steel_GJdata = {{"12", "2", "0.15"}, {"12", "2", "0.1"}};
    v.HLsteel.HLzj = {{"25", "4", "0.065"}, {"28", "2", "0.08"}};
    v.HLsteel.HLgj = {{"12", "2", "0.1"}};
    // Any other text leaves the T girder in place. Fields not assigned below, such as T2, Bs and
    // wideD, keep their values from initialForm.
    if (sectiontype == "小箱梁") {
        SectionData& s = v.data.sectionData;
        s.sectiontype = sectiontype;
        s.H = 1800;
        s.H1 = 200;
        s.H2 = 150;
        s.H3 = 70;
        s.H4 = 50;
        s.T1 = 180;
        s.T3 = 360.0;
        s.B0 = 200;
        s.B1 = 1200;
        s.B2 = 1000;
        s.BxL = 1650;
        s.BxR = 1650;
        s.Bf1 = 180;
        s.Bf2 = 320;
        s.K = 4.0;
    }
    return v;
}

} // namespace Girderdesk
