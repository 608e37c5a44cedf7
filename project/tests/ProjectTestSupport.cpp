/*
 * Builds the sample data that the project tests write, read and damage, and draws values from the
 * process-wide counters. sampleProject wraps sampleModel and adds a relation and a transverse
 * model, so a project made here has entries in its lists and exercises nested members. Tests
 * rename, erase or index particular entries, so a changed name, count or order here can break
 * them.
 */
#include "project/tests/ProjectTestSupport.h"

#include <fstream>

#include "core/IDManager.h"
#include "sections/RegionSection.h"
#include "sections/ShapeSection.h"
#include "sections/StandardSection.h"
#include "sections/StressCalPoint.h"
#include "sections/SupportPosition.h"
#include "sections/TendonRelLine.h"
#include "sections/ValidCalWidth.h"
#include "structure/ControlPolyLine.h"
#include "structure/RigidArm.h"

using namespace Spanwork;
namespace fs = std::filesystem;

namespace projecttest {

void putFile(const fs::path& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as given, with no line-end translation; the stream is flushed
    // and closed when out goes out of scope.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

KQ4Model sampleModel()
{
    KQ4Model model("主桥");
    model.calcMode = "施工阶段";

    KQ4ModelGeneral general;
    general.m_description = "三跨连续梁";
    model.setGeneralInfo(general);

    Kq4Section edge("边梁");
    edge.addSec(new RegionSection());
    model.addSection(edge);
    model.addSection(Kq4Section("中梁"));

    BridgeModel bridge;
    ControlPolyLine* line = bridge.addControlLine2D("轴线1", "XY");
    // The line gets its two points, 30 apart, before the beam is built from it.
    line->addPoint(0.0, 0.0);
    line->addPoint(30.0, 0.0);
    bridge.addBeamByLine("主梁1", *line, "0", "L");
    model.setBridgeModel(bridge);

    model.addMatDefine(MaterialDefine("C50", "混凝土", "C50"));

    SteelBar bar;
    // The bar, rib, tendon, installation and load repeat the beam's name 主梁1, so a test that
    // renames it must change them together.
    bar.m_name = "主梁1";
    lengthwaysSteelBarItem lengthways;
    bar.addLengthwaysSteelBarItem(lengthways);
    model.addSteelBar(bar);

    StiffeningRib rib;
    rib.m_name = "主梁1";
    stiffeningRibItem run;
    run.addRibItem("主梁1", "板肋", "左");
    rib.addStiffeningRibList(run);
    model.addStiffeningRib(rib);

    Tendon tendon;
    tendon.m_name = "主梁1";
    tendonItem strand;
    tendon.addtendon(strand);
    model.addTendon(tendon);

    PierAbut pier;
    pier.addSupport("支座1", 1, 2.5);
    model.addPierInfo(pier);

    TranGeology geology;
    geology.addVecSoil("粘土", 18, 19, 0, 5, 1, 1, 20, 40, 150, 1, 1, 1, 0, 0.3, 255);
    model.setGeologyInfo(geology);
    TranDrillHole holes;
    holes.addPdrillHole(holes.addDrillHole("ZK1", 12.5, "10.2"));
    // back() is the hole ZK1 just added, so this must follow addPdrillHole.
    holes.m_vecDrillHole.back().addSoilRock("粘土", 3.0);
    model.setDrillHoleInfo(holes);

    ConstructionJsonInterface stage("架设主梁");
    stage.install("主梁1", "全部");
    stage.addSupport1("临时支座", "主梁1", "L", 0, "梁底");
    ElasticConnection connection("连接1");
    connection.setNode1("梁底", "主梁1", "L", 0);
    // Both ends sit on the same beam, node 1 at L and node 2 at R.
    connection.setNode2("梁底", "主梁1", "R", 0);
    stage.addElasticConnection(connection);
    model.addConstruction(stage);

    OperationJsonInterface operation;
    PointLoad load("集中力", "力", "整体坐标");
    load.setPosition("主梁1", "L", 0, 0, 0);
    load.setLoad(0, 0, -100, 0, 0, 0);
    operation.addPointLoad(load);
    model.setOperation(operation);

    model.addEarthquake(EarthquakeJsonInterface("E1地震"));

    model.calcInfo["计算说明"] = "按规范计算";
    return model;
}

KQ4Project sampleProject()
{
    KQ4Project project("跨江大桥");
    project.addModel(sampleModel());
    KQ4ModelRelation relation;
    relation.mainModel = "主桥";
    // No model of this name is in the project; the relation holds it as text only.
    relation.slaveModel = "引桥";
    project.addModelRelation(relation);
    // These texts are given as UTF-8, unlike the plain literals above, so one project carries both
    // input forms.
    KQ4TLModel transverse(u8"横向分布", u8"刚性横梁法");
    // An empty vehicle-load text would read back as the fallback one.
    TL_LoadInfo live;
    live.SetQicheType(u8"2004公路规范");
    transverse.SetLoadInfo(live);
    project.addTLModel(transverse);
    return project;
}

Fresh drawOnce()
{
    Fresh f;
    // Drawn before the objects below are built, so an id taken by one of their constructors cannot
    // shift it.
    f.id = KQSW_IDManager::GetID();
    f.line = ControlPolyLine().name;
    f.section = Kq4Section().strTitle;
    // One object serves three counters: setType gives it a new numbered title each time, so the
    // title must be taken before the next call.
    ValidCalWidth width;
    width.setType("悬臂线");
    f.cantilever = width.strTitle;
    width.setType("腹板线");
    f.web = width.strTitle;
    width.setType("分梁线");
    f.split = width.strTitle;
    f.tendonLine = TendonRelLine().strTitle;
    f.support = SupportPosition().strTitle;
    f.stressPoint = StressCalPoint().strTitle;
    f.part = StandardSection().strTitle;
    f.shape = ShapeSection().strTitle;
    f.rigidArm = RigidArm().name;
    return f;
}

} // namespace projecttest
