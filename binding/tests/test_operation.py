"""Operation stage, its live loads and settings: the lane-section reference,
integer zero defaults, rows and tuples, the stage's builders."""

import gc
import unittest

import Spanpy as S


class InfluenceSurfaceTest(unittest.TestCase):
    def test_lane_section_is_a_reference_into_the_surface(self):
        surface = S.InfluenceSurface("面", 30.0, "多车道", 0.5, 1.0)
        section = surface.addMulArran(3.0, 0.0)
        self.assertIsInstance(section, S.MulSecMethod)
        self.assertEqual((section.x, section.y), (3.0, 0.0))
        for lanes in (1, 2, 3):
            section.addArran("车道", 3.5, lanes, "左")
        section.y = 12.0
        stored = surface.mulArrange
        self.assertEqual([(s.x, s.y) for s in stored], [(3.0, 12.0)])
        surface.addMulArran(12.0, 20.0)
        self.assertEqual(len(surface.mulArrange), 2)
        del surface, stored
        gc.collect()
        self.assertEqual(section.x, 3.0)  # the surface lives on through the reference
        self.assertEqual(S.InfluenceSurface().addMulArran(y=2.0, x=1.0).y, 2.0)

    def test_set_deck_line_has_a_default(self):
        surface = S.InfluenceSurface()
        surface.setDeckLine("道路中线")
        surface.setDeckLine(line="L", dOffset=1.5)
        self.assertIn("dOffset: float = 0.0", S.InfluenceSurface.setDeckLine.__doc__)
        surface.setImpactFactor(p=1.0, n=2.0)
        with self.assertRaises(TypeError):
            surface.setDeckLine(dOffset=1.5)

    def test_text_members_differ_from_the_lines(self):
        surface, line = S.InfluenceSurface(), S.VerticalInfluenceLine()
        surface.impactFactorP = "0.3"
        line.impactFactorP = 3
        self.assertEqual((surface.impactFactorP, line.impactFactorP), ("0.3", 3.0))
        with self.assertRaises(TypeError):
            surface.impactFactorP = 0.3


class InfluenceLineTest(unittest.TestCase):
    def test_factor_offsets_default_to_integer_zero(self):
        methods = [(S.VerticalInfluenceLine, "addFactor"), (S.HorizontalInfluenceLine, "addFactor"),
                   (S.HorizontalInfluenceLine, "addCrowdFactor")]
        for cls, name in methods:
            with self.subTest(cls=cls.__name__, method=name):
                self.assertIn("node: str, dx: float = 0, dy: float = 0, dz: float = 0", getattr(cls, name).__doc__)
                line = cls()
                getattr(line, name)(dFactor=0.8, component="G1", node="N1")
                getattr(line, name)(0.5, "G2", "N2", 1, dz=2.5)
        line = S.HorizontalInfluenceLine("H", "汽车", "人群")
        line.addFactor(0.8, "G1", "N1")
        line.addCrowdFactor(0.5, "G2", "N2", 1, dz=2.5)
        (active, factor), = line.activeFactor
        (crowd, crowdFactor), = line.crowdFactor
        self.assertEqual((active.component, active.dX, factor), ("G1", 0.0, 0.8))
        self.assertEqual((crowd.node, crowd.dX, crowd.dZ, crowdFactor), ("N2", 1.0, 2.5, 0.5))
        line.setHorizontalStartPosition("G1", "N1")
        line.setHorizontalStartPosition(component="G1", node="N1", dy=1)

    def test_pair_positions_are_references(self):
        line = S.HorizontalInfluenceLine()
        line.addFactor(0.8, "G1", "N1")
        kept = line.activeFactor[0][0]
        for i in range(1000):
            line.addFactor(i, "G", "N%d" % i)
        self.assertEqual(kept.component, "G1")
        kept.node = "moved"
        self.assertEqual(line.activeFactor[0][0].node, "moved")
        line.activeFactor = []
        with self.assertRaises(IndexError):
            kept.node

    def test_layout_is_not_a_script_type(self):
        with self.assertRaisesRegex(TypeError, "Unable to convert function return value"):
            S.HorizontalInfluenceLine().bridgeLayout

    def test_impact_methods_take_positions_or_keywords(self):
        args = ("梁桥", 20, 1.0, 2.0, 3.0, 4.0, "G1", "N1", 0)
        for cls in (S.VerticalInfluenceLine, S.HorizontalInfluenceLine, S.InfluenceSurface):
            line = cls()
            line.setImpactFactorStandMethod(*args)
            line.setImpactFactorStandMethodRailWay(*args)
            line.setImpactFactorStandMethod(*args[:-1], iSide=1)
            line.setImpactFactor(n=-0.1, p=0.3)
            with self.assertRaises(TypeError):
                line.setImpactFactorStandMethod(*args[:-1], 0.5)


class RowsTest(unittest.TestCase):
    def test_rows_keep_their_width(self):
        buckling, shake = S.OperationBuckling(), S.OperationShakeSelf()
        buckling.bucklingCombination = [("恒载", "1.0"), ["活载", "1.4"]]
        shake.uniformLoad = [("q", "G1", "G2")]
        for obj, member, bad in ((buckling, "bucklingCombination", [["a", "b", "c"]]),
                                 (shake, "uniformLoad", [["a", "b"]]), (shake, "pointLoad", [["a"]])):
            before = getattr(obj, member)
            with self.assertRaises(TypeError):
                setattr(obj, member, bad)
            self.assertEqual(getattr(obj, member), before)
        self.assertEqual(buckling.bucklingCombination, [["恒载", "1.0"], ["活载", "1.4"]])


class OperationStageTest(unittest.TestCase):
    def test_builders_take_script_objects_and_text_lists(self):
        stage = S.OperationJsonInterface()
        stage.SetGeneralInfo(3650, 25.0, -20, "二期恒载")
        stage.addPointLoad(S.PointLoad("P"))
        stage.addLinearLoad(S.LinearLoad("q", "Fz"))
        stage.addForcedDisplacement(S.ForcedDisplacement("沉降", "S1"))
        stage.addGradientTemperature("升温", "G1", "JTG")
        stage.addVerticalLine(S.VerticalInfluenceLine())
        stage.addHorizontalLine(S.HorizontalInfluenceLine())
        stage.addInfluenceSurface(S.InfluenceSurface())
        stage.addReactionForce("R", S.VectorString(["S1", "S2"]))
        stage.setBuckling(S.BucklingAnalysis())
        stage.setSelfShakeData(10, "是")
        stage.addPointMass("12.5", S.VectorString(["G1", "0", "0", "0", "0"]))
        stage.addLinearMass("3", S.VectorString(["G1", "0"]), S.VectorString(["G1", "L"]))
        stage.setPreventInfo("方法", "轴线")
        stage.addPreventOverturn(S.PreventOverturn())
        refused = [
            lambda: stage.addReactionForce("R", "S1"),
            lambda: stage.addPointMass("1", ["G1"]),
            lambda: stage.addLinearMass("1", S.VectorString(), ["G1"]),
            lambda: stage.addPointLoad(None),
            lambda: stage.addPointLoad(S.LinearLoad()),
            lambda: stage.SetGeneralInfo(1.5, 0, 0, ""),
        ]
        for call in refused:
            with self.assertRaises(TypeError):
                call()
        stage.setPreventInfo(method="m", axisLine="a")

    def test_stage_and_collision_show_no_member(self):
        knock = S.KnockAnalysisJsonInterface()
        knock.addPointLoad(S.PointLoad("撞击力"))
        with self.assertRaises(TypeError):
            knock.addPointLoad(S.BucklingPointLoad())
        for cls in (S.OperationJsonInterface, S.KnockAnalysisJsonInterface):
            self.assertEqual([k for k, v in vars(cls).items() if isinstance(v, property)], [], cls.__name__)


class MaterialTest(unittest.TestCase):
    def test_material_shows_no_member(self):
        material = S.MaterialDefine("C50", "混凝土", "JTG")
        material.setRemark("r")
        material.setFlyash(0.2)
        with self.assertRaises(TypeError):
            material.setFlyash("0.2")
        self.assertEqual([k for k, v in vars(S.MaterialDefine).items() if isinstance(v, property)], [])


if __name__ == "__main__":
    unittest.main()
