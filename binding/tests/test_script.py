"""Scripts as a user writes them: a model with a line, a girder and its nodes;
the stages, live load, tendons and rebars of a small girder bridge."""

import gc
import unittest

import Spanpy


class UserScriptTest(unittest.TestCase):
    def test_girder_on_a_line(self):
        bm = Spanpy.BridgeModel()
        line = bm.addControlLine2D("A")
        line.addPoint(0.0, 0.0)
        line.addPoint(20.0, 0.0)
        girder = bm.addBeamByLine("G1", line, "0", "L")
        girder.setBaseData("", "混凝土梁")
        girder.densify(5.0)
        self.assertEqual([n.beginDist for n in bm.beamGJGroup[0].nodesInGJ], [0.0, 20.0, 5.0, 10.0, 15.0])

        pier = girder.addSpecNode(7.5, "D1")
        pier.bSpanLine = True
        pier.Section = "S1"
        self.assertIsNone(girder.addSpecNode(0.0, "D0"))

        stored = bm.beamGJGroup[0]
        self.assertEqual(stored.beamInfo.GJTemplate, "混凝土梁")
        d1 = [n for n in stored.nodesInGJ if n.specialName == "D1"][0]
        self.assertEqual((d1.bSpanLine, d1.Section, d1.beginDist), (True, "S1", 7.5))

        del bm, line, stored, d1
        gc.collect()
        self.assertEqual((pier.specialName, girder.getName()), ("D1", "G1"))

    def test_stages_live_load_tendons_and_rebars(self):
        S = Spanpy
        general = S.KQ4ModelGeneral()
        general.SetCommonItem("简支梁", "JTG3362-2018", 1.1, 0.8, "一般", "空间")
        general.SetCalcSetting(0, 0, 2, 0, 0, 0, 1.0, 0, 0, [])
        general.addComponentGroup("主梁", S.VectorString(["左边梁", "中梁1", "右边梁"]))

        stages = []
        for number, girder in enumerate(("左边梁", "中梁1", "右边梁"), start=1):
            stage = S.ConstructionJsonInterface("架梁%d" % number)
            stage.setGeneralInfo(7, 20.0, 0.0, 0.0, "", False)
            stage.install(girder, "全部")
            stage.addSupport1("%s-L" % girder, girder, "0")
            stage.addSupport2("%s-R" % girder, girder, "L", side=1)
            stages.append(stage)
        second = S.ConstructionJsonInterface("二期")
        load = S.LinearLoad("二期恒载", "Fz")
        load.setStartPostion("左边梁", "0")
        load.setEndPosition("左边梁", "L")
        load.setLoad(-12.5, -12.5)
        second.addLinearLoad(load)
        settlement = S.ForcedDisplacement("沉降", "左边梁-L")
        settlement.setData(0, 0, -0.005, 0, 0, 0)
        second.addForcedDisplacement(settlement)
        stages.append(second)

        self.assertEqual([s.name for s in stages], ["架梁1", "架梁2", "架梁3", "二期"])
        first = stages[0]
        self.assertEqual([(a.option, a.component) for a in first.m_data_component_install_uninstall],
                         [("安装", "左边梁")])
        self.assertEqual([(b.name, b.seat) for b in first.m_data_boundary_support],
                         [("左边梁-L", "质心"), ("左边梁-R", "质心")])
        stored = second.m_data_linear_load[0]
        self.assertEqual((stored.type, stored.coord, stored.startPos.node, stored.endPos.node, stored.endLoad),
                         ("结构重力及附加重力", "整体坐标系", "0", "L", -12.5))
        self.assertEqual(second.m_data_forced_displacement[0].dz, -0.005)

        surface = S.InfluenceSurface("汽车荷载", 20.0, "多车道", 0.5, 0.75)
        surface.addBridgeDeck("桥面")
        surface.setDeckLine("道路中线")
        surface.setLoad("公路-I级", 1.0, "人群", 1.0)
        lanes = surface.addMulArran(0.0, 20.0)
        lanes.addArran("车道", 3.75, 2, "中")
        self.assertEqual([(m.x, m.y) for m in surface.mulArrange], [(0.0, 20.0)])

        tendon = S.tendonItem()
        tendon.SetTendon("N1", "中线", "钢绞线", "两端张拉")
        tendon.addRefPoint("左端线", "底缘线", 0.0, 120.0, 0.0, 0)
        tendon.addTendonLayoutItem("N1-1", "梁体中心", -200.0, "", "1", 1)
        tendons = S.Tendon()
        tendons.m_name = "左边梁"
        tendons.addtendon(tendon)
        bars = S.SteelBar()
        bar = S.lengthwaysSteelBarItem()
        bar.m_name, bar.m_steelType, bar.m_dDiameter = "底板纵筋", "HRB400", 16.0
        bar.addRefPoint("左端线", "底缘线", 30.0, 40.0, 0, 0.0)
        bar.addLayoutItem("底板", "底缘线", 40.0)
        bars.addLengthwaysSteelBarItem(bar)
        stirrup = S.stirrupSteelItem()
        stirrup.m_Name, stirrup.m_dDistance = "箍筋", 100.0
        bars.addStirrupSteelItem(stirrup)
        self.assertEqual(tendons.m_tendonList[0].m_layouts[0].m_refLine, "梁体中心")
        self.assertEqual([b.m_name for b in bars.m_lengthwaysSteelBarList], ["底板纵筋"])
        self.assertEqual(bars.m_stirrupSteelList[0].m_dDistance, 100.0)


if __name__ == "__main__":
    unittest.main()
