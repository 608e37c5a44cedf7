"""A whole project as a user's script builds it: written as a project file,
read back with json, and the failures a script sees when writing."""

import gc
import json
import os
import tempfile
import unittest

import Spanpy as S

GIRDERS = ("左边梁", "中梁1", "右边梁")


def build_model():
    """A small simply supported girder bridge, with every part a project
    holds; returns the model and the script objects added to it."""
    model = S.KQ4Model("简支T梁")
    general = model.generalInfo
    general.SetCommonItem("20m 简支T梁", "JTG3362-2018", 1.1, 0.8, "一般", "空间")
    general.SetCalcSetting(0, 0, 2, 0, 0, 0, 1.0, 0, 0, [])
    general.addComponentGroup("主梁", S.VectorString(GIRDERS))
    model.addMatDefine(S.MaterialDefine("C50", "混凝土", "JTG3362-2018"))

    bm = S.BridgeModel()
    for offset, girder in enumerate(GIRDERS):
        line = bm.addControlLine2D("L%d" % offset)
        line.addPoint(0.0, 2.0 * offset)
        line.addPoint(20.0, 2.0 * offset)
        beam = bm.addBeamByLine(girder, line, "0", "L")
        beam.setBaseData("", "混凝土梁")
        beam.densify(5.0)
    model.setBridgeModel(bm)

    stage = S.ConstructionJsonInterface("架梁")
    stage.setGeneralInfo(7, 20.0, 0.0, 0.0, "", False)
    for girder in GIRDERS:
        stage.install(girder, "全部")
        stage.addSupport1(girder + "-L", girder, "0")
        stage.addSupport2(girder + "-R", girder, "L", side=1)
    model.addConstruction(stage)

    operation = model.operation
    operation.SetGeneralInfo(3650, 25.0, -20.0, "二期恒载")
    surface = S.InfluenceSurface("汽车荷载", 20.0, "多车道", 0.5, 0.75)
    surface.addBridgeDeck("桥面")
    surface.setDeckLine("道路中线")
    surface.setLoad("公路-I级", 1.0, "人群", 1.0)
    lanes = surface.addMulArran(0.0, 20.0)
    lanes.addArran("车道", 3.75, 2, "中")
    operation.addInfluenceSurface(surface)
    operation.addPointLoad(S.PointLoad("检修荷载"))
    operation.addReactionForce("支反力", S.VectorString(["左边梁-L", "左边梁-R"]))

    knock = S.KnockAnalysisJsonInterface()
    knock.addPointLoad(S.PointLoad("船撞力", "撞击力"))
    model.addKnockAnalysis(knock)

    bars = S.SteelBar()
    bars.m_name = "左边梁"
    bar = S.lengthwaysSteelBarItem()
    bar.m_name, bar.m_steelType, bar.m_dDiameter = "底板纵筋", "HRB400", 16.0
    bar.addLayoutItem("底板", "底缘线", 40.0)
    bars.addLengthwaysSteelBarItem(bar)
    model.addSteelBar(bars)

    tendons = S.Tendon()
    tendons.m_name = "左边梁"
    tendon = S.tendonItem()
    tendon.SetTendon("N1", "中线", "钢绞线", "两端张拉")
    tendon.addTendonLayoutItem("N1-1", "梁体中心", -200.0, "", "1", 1)
    tendons.addtendon(tendon)
    model.addTendon(tendons)

    ribs = S.StiffeningRib()
    ribs.m_name = "加劲肋"
    model.addStiffeningRib(ribs)
    return model, stage


def build_project():
    project = S.KQ4Project("二号桥")
    model, stage = build_model()
    project.addModel(model)
    # Copies are taken at add time: none of this reaches the file.
    stage.name = "later"
    model.generalInfo.m_description = "later"
    model.operation.addPointLoad(S.PointLoad("later"))

    transverse = S.KQ4TLModel()
    transverse.SetItemType(101)
    transverse.m_GMstructdata.beam_num = 3
    project.addTLModel(transverse)
    return project


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class ProjectFileTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_script_project_is_written_and_reads_back(self):
        path = os.path.join(self.folder, "二号桥.json")
        build_project().writeJsonAs(path)
        self.assertEqual(os.listdir(self.folder), ["二号桥.json"])  # the UTF-8 name as it is
        data = read_bytes(path)
        self.assertEqual(data.count(b"\n"), data.count(b"\r\n"))
        self.assertTrue(data.endswith(b"}\r\n"))
        doc = json.loads(data.decode("utf-8"))

        self.assertEqual(doc["name"], "二号桥")
        (model,) = doc["modelList"]
        self.assertEqual(model["name"], "简支T梁")
        self.assertEqual((model["generalInfo"]["m_description"], model["generalInfo"]["m_calcCode"]),
                         ("20m 简支T梁", "JTG3362-2018"))
        self.assertEqual([s["name"] for s in model["constructionList"]], ["架梁"])
        text = json.dumps(model, ensure_ascii=False)
        # code page 936 defaults of Spancore arrive converted
        for default in ("质心", "一般支座", "结构重力及附加重力", "整体坐标系"):
            self.assertIn(default, text)
        self.assertNotIn("later", text)
        for key, name in (("steelbars", "左边梁"), ("tendons", "左边梁"), ("stiffeningribs", "加劲肋")):
            self.assertEqual([item["m_name"] for item in model[key]], [name], key)
        (transverse,) = doc["TLmodelList"]
        self.assertEqual(transverse["m_GMstructdata"]["beam_num"], 3)
        self.assertTrue(transverse["m_ItemTypeStr"])

    def test_missing_folder_raises_and_writes_nothing(self):
        missing = os.path.join(self.folder, "没有的目录")
        path = os.path.join(missing, "p.json")
        with self.assertRaises(FileNotFoundError) as caught:
            build_project().writeJsonAs(path)
        self.assertEqual(caught.exception.filename, path)
        self.assertEqual(os.listdir(self.folder), [])

    def test_write_json_without_a_path_raises(self):
        with self.assertRaises(OSError):
            S.KQ4Project("p").writeJson()
        with self.assertRaises(TypeError):
            S.KQ4Project().writeJsonAs(None)


class ModelTest(unittest.TestCase):
    def test_general_and_operation_refer_into_the_model(self):
        model = S.KQ4Model("M")
        general, operation = model.generalInfo, model.operation
        general.m_calcCode = "JTG"
        self.assertEqual(model.generalInfo.m_calcCode, "JTG")
        operation.addForcedDisplacement(S.ForcedDisplacement("沉降", "S1"))
        model.operation = S.OperationJsonInterface()
        del model
        gc.collect()
        self.assertEqual(general.m_calcCode, "JTG")  # the model lives on through the reference
        with self.assertRaises(TypeError):
            S.KQ4Model().operation = None

    def test_piers_cannot_be_added(self):
        model = S.KQ4Model()
        for value in (None, 1, S.BridgeModel(), S.Foundation()):
            with self.assertRaises(TypeError):
                model.addPierInfo(value)


if __name__ == "__main__":
    unittest.main()
