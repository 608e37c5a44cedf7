"""Construction stages and their loads: defaults, keywords, copies and
references into the stage."""

import gc
import json
import re
import unittest

import Spanpy as S
from written import project_file

DEAD_LOAD = "结构重力及附加重力"
GLOBAL = "整体坐标系"
CENTROID = "质心"


def position(p):
    return (p.component, p.node, p.dX, p.dY, p.dZ)


class DefaultTest(unittest.TestCase):
    def test_chinese_defaults(self):
        # (object, members read, expected)
        cases = [
            (S.LinearLoad("二期恒载", "Fz"), ("name", "direction", "type", "coord"), ("二期恒载", "Fz", DEAD_LOAD, GLOBAL)),
            (S.LinearLoad("L", "Fz", crood="x"), ("type", "coord"), (DEAD_LOAD, "x")),
            (S.LinearLoad(name="L", dir="Fy", type="t"), ("direction", "type", "coord"), ("Fy", "t", GLOBAL)),
            (S.PointLoad("P"), ("type", "coord"), (DEAD_LOAD, GLOBAL)),
            (S.PointLoad("P", coord="c"), ("type", "coord"), (DEAD_LOAD, "c")),
            (S.BucklingPointLoad("B"), ("name", "coord"), ("B", GLOBAL)),
            (S.FreedomRelease("R"), ("name", "coord"), ("R", GLOBAL)),
            (S.FreedomRelease(strName="R", strCoord="c"), ("coord",), ("c",)),
            (S.BoundarySupport(), ("name", "seat", "supportType"), ("", CENTROID, "一般支座")),
            (S.BoundarySupport("S1"), ("name", "seat", "supportType"), ("S1", CENTROID, "一般支座")),
            (S.BoundarySupport(supportType="t"), ("seat", "supportType"), (CENTROID, "t")),
            (S.AdjustChain("C", "1", 5), ("m_cableGroup", "m_force", "m_adjustType"), ("C", 5.0, "索力")),
        ]
        for obj, names, expected in cases:
            with self.subTest(cls=type(obj).__name__, expected=expected):
                self.assertEqual(tuple(getattr(obj, n) for n in names), expected)

    def test_offset_keywords(self):
        for cls, end in ((S.LinearLoad, "setEndPosition"), (S.BucklingLinearLoad, "setEndPpsition")):
            with self.subTest(cls=cls.__name__):
                load = cls()
                load.setStartPostion("G", "N1", dz=3)
                self.assertEqual(position(load.startPos), ("G", "N1", 0.0, 0.0, 3.0))
                getattr(load, end)(component="G", node="N2", sz=4.5)
                self.assertEqual(position(load.endPos), ("G", "N2", 0.0, 0.0, 4.5))
                with self.assertRaises(TypeError):
                    getattr(load, end)("G", "N3", dz=1.0)
                self.assertEqual(load.endPos.node, "N2")
        for cls in (S.PointLoad, S.BucklingPointLoad):
            load = cls()
            load.setPosition(componentName="G", node="N", dy=2)
            self.assertEqual(position(load.position), ("G", "N", 0.0, 2.0, 0.0))

    def test_keywords_take_the_declared_names(self):
        stage = S.ConstructionJsonInterface(name="S")
        load = S.LinearLoad()
        load.setLoad(endLoad=2.0, startLoad=1.0)
        self.assertEqual((load.startLoad, load.endLoad), (1.0, 2.0))
        self.assertEqual(S.ForcedDisplacement(name="F", support="S").support, "S")
        self.assertEqual(S.MasterSlaveConstraint(name="M").name, "M")
        self.assertEqual(S.BucklingAnalysis(modNumber=3, wholeTemp="", gradientTemp="").modNumber, 3)
        stage.install(component="G", componentPart="all")
        stage.addLinearLoad(load=load)
        self.assertEqual(list(S.PreventOverturn(name="a", num="1", points="x").point), ["x"])
        self.assertEqual([c.component for c in stage.m_data_component_install_uninstall], ["G"])
        self.assertEqual(len(stage.m_data_linear_load), 1)
        S.LinearLoad().setLoad(1, 2.5)
        with self.assertRaises(TypeError):
            S.LinearLoad().setLoad(start=1.0, end=2.0)

    def test_node_setters_default_the_side(self):
        stage = S.ConstructionJsonInterface("S")
        for n in (1, 2, 3, 4):
            getattr(stage, "addSupport%d" % n)("B%d" % n, "G", "N")
        stage.addSupport1(name="K", component="G", node="N", position="p", side=1)
        supports = stage.m_data_boundary_support
        self.assertEqual([s.name for s in supports], ["B1", "B2", "B3", "B4", "K"])
        self.assertEqual([s.seat for s in supports], [CENTROID] * 4 + ["p"])
        stage.addAdjustChain("C", "2", dForce=7)
        with self.assertRaises(TypeError):
            stage.addAdjustChain("C", "2", force=7)
        chain = stage.m_data_adjust_chain[0]
        self.assertEqual((chain.m_cableNum, chain.m_force, chain.m_adjustType), ("2", 7.0, "索力"))
        for obj, setter in ((S.BoundarySupport(), "setNode"), (S.FreedomRelease(), "setNode")):
            getattr(obj, setter)("G", "N")
            getattr(obj, setter)(componentName="G", node="N", side=1)
        constraint = S.MasterSlaveConstraint("M")
        constraint.setMainNode("s1", "G", "N")
        constraint.setSlaveNode(seat="s2", componentName="G", node="N", side=1)
        self.assertEqual((constraint.seat1, constraint.seat2), ("s1", "s2"))

    def test_read_only_flag_is_set_by_its_method(self):
        constraint = S.MasterSlaveConstraint("M")
        with self.assertRaises(AttributeError):
            constraint.rz = True
        constraint.setConstraint(True, True, True, True, True, True)
        self.assertEqual((constraint.dx, constraint.rz), (True, True))
        constraint.dx = False
        self.assertFalse(constraint.dx)


class StageTest(unittest.TestCase):
    def test_added_objects_are_copies(self):
        # (maker, stage method, stage list, member changed afterwards)
        cases = [
            (lambda: S.LinearLoad("L", "Fz"), "addLinearLoad", "m_data_linear_load", "startLoad"),
            (lambda: S.PointLoad("P"), "addPointLoad", "m_data_concentrated_load", "fz"),
            (lambda: S.ForcedDisplacement("F", "S"), "addForcedDisplacement", "m_data_forced_displacement", "dz"),
            (lambda: S.ElasticConnection("E"), "addElasticConnection", "m_data_elastic_connection", "rx"),
        ]
        for make, add, items, number in cases:
            with self.subTest(method=add):
                stage, obj = S.ConstructionJsonInterface("S"), make()
                setattr(obj, number, 1.5)
                getattr(stage, add)(obj)
                setattr(obj, number, 9.0)
                stored = getattr(stage, items)
                self.assertEqual([getattr(o, number) for o in stored], [1.5])
                setattr(stored[0], number, 2.5)  # an element refers into the stage
                self.assertEqual(getattr(getattr(stage, items)[0], number), 2.5)
                getattr(stage, items).append(make())  # the list read is the stage's own
                self.assertEqual(len(getattr(stage, items)), 2)

    def test_support_builders_say_what_they_fix(self):
        # Each help text names the fixity entries the support restrains, as
        # the written file holds them.
        stage = S.ConstructionJsonInterface("S")
        builders = ["addSupport1", "addSupport2", "addSupport3", "addSupport4"]
        for name in builders:
            getattr(stage, name)(name, "G", "1")
        model = S.KQ4Model("m")
        model.addConstruction(stage)
        supports = json.loads(project_file(model))["modelList"][0]["constructionList"][0]["m_data_boundary_support"]
        for name, support in zip(builders, supports):
            with self.subTest(name):
                doc = getattr(S.ConstructionJsonInterface, name).__doc__
                said = re.search(r"restrains the fixity entries ([0-9, and]+) and leaves ([0-9, and]+) free", doc)
                self.assertIsNotNone(said, doc)
                restrained, free = ({int(n) for n in re.findall(r"\d", part)} for part in said.groups())
                flags = [entry["bStiffness"] for entry in support["flx"]]
                self.assertEqual(restrained, {i for i, f in enumerate(flags) if f})
                self.assertEqual(free, {i for i, f in enumerate(flags) if not f})

    def test_class_members_refer_into_the_stage(self):
        stage = S.ConstructionJsonInterface("S")
        basket = stage.hangBasket
        basket.install = "装"
        stage.setBasketOperation("a", "b", "c", "d", "e")
        self.assertEqual((basket.install, basket.uninstall), ("a", "e"))
        buckling = S.BucklingAnalysis(4, "w", "g")
        load = S.BucklingLinearLoad("B", "Fz")
        buckling.addlinearLoad(load)
        buckling.addPointLoad(S.BucklingPointLoad("P"))
        stage.setBuckling(buckling)
        kept = stage.m_data_buckling
        kept.linear[0].startPos.component = "G2"
        del stage
        gc.collect()
        self.assertEqual((kept.modNumber, kept.linear[0].startPos.component, kept.concentrated[0].name),
                         (4, "G2", "P"))
        self.assertEqual(buckling.linear[0].startPos.component, "")

    def test_assigning_a_list_replaces_it_with_copies(self):
        stage = S.ConstructionJsonInterface("S")
        stage.addLinearLoad(S.LinearLoad("old", "Fz"))
        a, b = S.LinearLoad("a", "Fx"), S.LinearLoad("b", "Fy")
        stage.m_data_linear_load = [a, b]
        a.name = "later"
        self.assertEqual([l.name for l in stage.m_data_linear_load], ["a", "b"])
        with self.assertRaises(TypeError):
            stage.m_data_linear_load = [S.PointLoad()]
        self.assertEqual(len(stage.m_data_linear_load), 2)

    def test_stage_records(self):
        stage = S.ConstructionJsonInterface("一期")
        stage.setGeneralInfo(7, 15, 5.0, -5.0, "note", True)
        self.assertEqual((stage.dayCount, stage.tempAverage, stage.note, stage.createTendonMatrix),
                         (7, 15.0, "note", True))
        stage.install("G1", "all")
        stage.unInstall("G2", "all")
        actions = stage.m_data_component_install_uninstall
        # Spancore stores the option in code page 936; it reads as str.
        self.assertEqual([(a.option, a.component) for a in actions], [("安装", "G1"), ("拆除", "G2")])
        stage.addTendonInstall("张拉", "T1", "TG")
        stage.addGradientTemperature("T", "G1", "m")
        self.assertEqual(stage.m_data_tendon_install_uninstall[0].tendonName, "T1")
        self.assertEqual(stage.m_data_gradient_temperature[0].temMode, "m")
        stage.setPreventInfo("method", "axis")
        self.assertEqual((stage.m_prevent_oveturn_method, stage.m_pavent_axisLine), ("method", "axis"))
        item = S.PreventOverturn("P", "1", "x")
        stage.addPreventOverturn(item)
        stage.m_data_prevent_oveturns[0].point.append("y")
        self.assertEqual(list(stage.m_data_prevent_oveturns[0].point)[-1], "y")
        self.assertNotEqual(list(item.point)[-1:], ["y"])

    def test_none_is_refused_for_object_parameters(self):
        stage = S.ConstructionJsonInterface("S")
        methods = ["addBoundarySupport", "addMasterSlaveConstraint", "addElasticConnection", "addFreedomRelease",
                   "addPointLoad", "addLinearLoad", "addForcedDisplacement", "setBuckling", "addPreventOverturn"]
        for method in methods:
            with self.subTest(method=method), self.assertRaises(TypeError):
                getattr(stage, method)(None)
        with self.assertRaises(TypeError):
            S.BucklingAnalysis().addlinearLoad(None)
        self.assertEqual(len(stage.m_data_boundary_support), 0)


if __name__ == "__main__":
    unittest.main()
