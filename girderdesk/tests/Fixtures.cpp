/*
 * Supplies tests with a filled T girder form, returned by value so that a case can alter its own,
 * and with paths of committed data files.
 */
#include "girderdesk/tests/Fixtures.h"

#include "girderdesk/Stiffness.h"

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
    // The cells are texts, as typed. createOperation makes 30 and 20 the temperature rise and
    // fall, 0.005 a settlement of -0.005, and picks the lane load by the fifth cell.
    d.OperationData = {{"30", "20", "0.005", "40", "1", "0.5", "0.5"}};
    d.DHLsectiondata = {200, 2350};
    d.ZHLsectiondata = {200, 2370};
    d.XNHLD = {3200};
    return v;
}

std::string sample(const std::string& name)
{
    return std::string(SPANWORK_SOURCE_DIR) + "/girderdesk/tests/data/" + name;
}

} // namespace Girderdesk
