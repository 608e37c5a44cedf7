"""Method registrations: names, defaults, overloads, object parameters,
results, texts and errors."""

import gc
import unittest

import Spanpy as S


def straight_line(bm, name="A", length=20.0):
    line = bm.addControlLine2D(name)
    line.addPoint(0.0, 0.0)
    line.addPoint(length, 0.0)
    return line


class ArgumentTest(unittest.TestCase):
    def test_named_methods_take_keywords_and_defaults(self):
        beam = S.BeamGJ("G")
        beam.setBaseData(GJTemplate="T")
        self.assertEqual((beam.beamInfo.checkType, beam.beamInfo.GJTemplate), ("", "T"))
        beam.setBaseData()
        self.assertEqual(beam.beamInfo.GJTemplate, "常规空间钢梁")
        beam.setBaseData("check")
        self.assertEqual(beam.beamInfo.checkType, "check")

        beam.setInfo(True, bMirrorSection=True)
        info = beam.beamInfo
        self.assertEqual((info.bvertGj, info.bVertSection, info.bMirrorSection), (True, False, True))
        beam.setInfo(bvertGJ=False)
        self.assertEqual((info.bvertGj, info.bVertSection, info.bMirrorSection), (False, False, False))
        with self.assertRaises(TypeError):
            beam.setInfo()

        bm = S.BridgeModel()
        self.assertEqual(bm.addControlLine2D().name, "")
        self.assertEqual(bm.addControlLine2D(workPlane="G", name="N").name, "N")

    def test_signatures_name_the_parameters(self):
        doc = S.BridgeModel.addControlLine2D.__doc__
        self.assertIn("name: str = ''", doc)
        self.assertIn("workPlane: str = 'F'", doc)
        self.assertIn("GJTemplate: str = '常规空间钢梁'", S.BeamGJ.setBaseData.__doc__)
        self.assertIn("bvertGJ: bool, bVertSection: bool = False", S.BeamGJ.setInfo.__doc__)
        self.assertIn("step: float", S.BeamGJ.densify.__doc__)
        self.assertIn("position: float, name: str", S.BeamGJ.addSpecNode.__doc__)

    def test_keywords_take_the_declared_names(self):
        bm = S.BridgeModel()
        self.assertEqual(bm.addControlLine3D(name="x").name, "x")
        line = bm.addControlLine2D(name="A")
        line.addPoint(y=0.0, x=0.0)
        line.addPoint(30.0, y=0.0)
        beam = bm.addBeamByLine(name="G", line=line, startPosition="0", endPosition="L")
        beam.densify(step=10.0)
        self.assertEqual(beam.addSpecNode(name="D", position=15.0).specialName, "D")
        hole = S.One_DrillHole()
        hole.addSoilRock(thickness=1.0, name="clay")
        self.assertEqual(sorted(n.beginDist for n in beam.nodesInGJ), [0.0, 10.0, 15.0, 20.0, 30.0])
        self.assertEqual([(s.m_strName, s.m_dH) for s in hole.m_vecSoilRock], [("clay", 1.0)])
        for call in (lambda: beam.densify(distance=5.0), lambda: beam.densify(5.0, step=5.0),
                     lambda: hole.addSoilRock("a", 1.0, depth=2.0)):
            with self.assertRaises(TypeError):
                call()

    def test_integer_positions_refuse_floats(self):
        soil = ["s", 1.0, 2.0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]
        rock = ["r", 1.0, 2.0, 3.0, 4.0, 5.0, 6, 7.0, 8]
        rib = ["rib", 1, 1.0, 2.0, 3.0, 4.0, 0]
        a, b = S.Point(), S.Point()
        b.X = 10.0
        cable = [a, b, 1.0, 2, 0]
        cases = [
            (S.TranGeology().addVecSoil, soil, (3, 15)),
            (S.TranGeology().addVecRock, rock, (6, 8)),
            (S.MRib().addData, rib, (1, 6)),
            (S.BridgeModel().addMainCable2D, cable, (3, 4)),
            (S.BeamGJ("G").addNodes, [1.0, 1.0, 2], (2,)),
        ]
        for method, args, int_positions in cases:
            for i in range(1, len(args)):
                if isinstance(args[i], (int, float)) and not isinstance(args[i], bool):
                    wrong = list(args)
                    wrong[i] = 1.5 if i in int_positions else "1"
                    with self.subTest(method=method.__name__, position=i), self.assertRaises(TypeError):
                        method(*wrong)
            method(*args)

    def test_filled_records_take_arguments_in_order(self):
        geology = S.TranGeology()
        geology.addVecSoil("s", 1.5, 2.0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 42)
        soil = geology.m_vecSoil[0]
        self.assertEqual((soil.m_szName, soil.m_dGama, soil.m_dGamaSat, soil.m_bDank, soil.m_dMu, soil.m_color),
                         ("s", 1.5, 2.0, 1, 14.0, 42))
        geology.addVecRock("r", 1.0, 2.0, 3.0, 4.0, 5.0, 6, 7.0, 8)
        rock = geology.m_vecRock[0]
        self.assertEqual((rock.m_dFao, rock.m_dFrk, rock.m_bWZZS, rock.m_dMu, rock.m_color),
                         (1.0, 2.0, 6, 7.0, 8))
        rib = S.MRib()
        rib.addData("rib", 2, 1.0, 2.0, 3.0, 4.0, 1)
        self.assertEqual((rib.m_strTitle, rib.m_nType, rib.m_hs, rib.m_ts0, rib.m_bBDWY), ("rib", 2, 1.0, 4.0, 1))
        beam = S.BeamGJ("G")
        beam.addStableFactor("F", 1, 2, 3, 4, 5, 6, 7)
        steel = beam.StableFactorGroupSteel[0]
        self.assertEqual((steel.strName, steel.calLength, steel.MzBuck), ("F", 1.0, 7.0))

    def test_rigid_arm_overloads(self):
        bm = S.BridgeModel()
        bm.addRigidArm([("G1", "L"), ["G2", "R"]])
        bm.addRigidArm((("G1", "M"),), "arm")
        arms = bm.rigidArmGroup
        self.assertEqual([a.nodeGroup for a in arms], ["G1.L@G2.R", "G1.M"])
        self.assertEqual(arms[1].name, "arm")
        for bad in ([("G1",)], "ab", [("G1", 1)]):
            with self.assertRaises(TypeError):
                bm.addRigidArm(bad, "x")
        self.assertEqual(len(bm.rigidArmGroup), 2)


class ObjectParameterTest(unittest.TestCase):
    def test_none_is_refused_for_every_object_parameter(self):
        bm = S.BridgeModel()
        line = straight_line(bm)
        a = S.Point()
        calls = [
            lambda: bm.addComponent(None),
            lambda: bm.addBeam(None),
            lambda: bm.addRib(None),
            lambda: bm.addBeamByLine("G", None, "0", "L"),
            lambda: bm.addMainCable2D(None, a, 1.0, 1, 0),
            lambda: bm.addMainCable3D([None]),
            lambda: S.TranDrillHole().addPdrillHole(None),
        ]
        for call in calls:
            with self.assertRaises(TypeError):
                call()
        self.assertEqual((len(bm.beamGJGroup), len(bm.stiffeningRibTable), len(bm.controlLines)), (0, 0, 1))
        self.assertEqual(line.name, "A")

    def test_copying_and_take_over_methods_leave_the_script_object_alone(self):
        # (parent, method, script object, parent's list, name reader)
        def beam():
            b = S.BeamGJ("mine")
            b.beamInfo.weightFactor = 3.0
            return b

        def hole():
            h = S.One_DrillHole()
            h.m_szName = "mine"
            h.addSoilRock("clay", 2.0)
            return h

        def rib():
            r = S.MRib()
            r.m_strTitle = "mine"
            return r

        cases = [
            (S.BridgeModel, "addBeam", beam, lambda p: p.beamGJGroup, lambda o: o.getName(),
             lambda o: setattr(o.beamInfo, "weightFactor", 9.0), lambda o: o.beamInfo.weightFactor),
            (S.BridgeModel, "addComponent", beam, lambda p: p.beamGJGroup, lambda o: o.getName(),
             lambda o: setattr(o.beamInfo, "weightFactor", 9.0), lambda o: o.beamInfo.weightFactor),
            (S.BridgeModel, "addRib", rib, lambda p: p.stiffeningRibTable, lambda o: o.m_strTitle,
             lambda o: setattr(o, "m_dthick", 9.0), lambda o: o.m_dthick),
            (S.TranDrillHole, "addPdrillHole", hole, lambda p: p.m_vecDrillHole, lambda o: o.m_szName,
             lambda o: o.addSoilRock("sand", 1.0), lambda o: len(o.m_vecSoilRock)),
        ]
        for make_parent, method, make, items, name, change, probe in cases:
            with self.subTest(method=method):
                parent, obj = make_parent(), make()
                getattr(parent, method)(obj)
                stored = items(parent)
                self.assertEqual([name(o) for o in stored], ["mine"])
                self.assertEqual(probe(stored[0]), probe(obj))
                change(obj)
                self.assertNotEqual(probe(items(parent)[0]), probe(obj))
                self.assertEqual(name(obj), "mine")  # still usable
                getattr(parent, method)(obj)
                self.assertEqual(len(items(parent)), 2)

    def test_factory_result_outlives_its_parent(self):
        holes = S.TranDrillHole()
        hole = holes.addDrillHole("H1", 12.5, "3.0")
        self.assertIsInstance(hole, S.One_DrillHole)
        self.assertEqual(len(holes.m_vecDrillHole), 0)
        del holes
        gc.collect()
        self.assertEqual((hole.m_szName, hole.m_dElev_Top, hole.m_WaterElev), ("H1", 12.5, "3.0"))
        other = S.TranDrillHole()
        other.addPdrillHole(hole)
        hole.m_szName = "changed"
        self.assertEqual(other.m_vecDrillHole[0].m_szName, "H1")


class TextTest(unittest.TestCase):
    def test_library_texts_read_as_str(self):
        cables = S.CableGroup()
        self.assertEqual((cables.leftNumberMode, cables.materialName), ("梁节序号式", "拉索材料"))
        bm = S.BridgeModel()
        a, b = S.Point(), S.Point()
        b.X = 10.0
        bm.addMainCable2D(a, b, 1.0, 1, 0)
        self.assertTrue(bm.controlLines[-1].name.startswith("轴线"))
        self.assertEqual(bm.mainCables2D[0].material, "主缆材料")

    def test_script_texts_cross_as_utf8(self):
        node = S.Node()
        for text in ("截面一", "plain", "", "Ⅰ类 ü"):
            node.Section = text
            self.assertEqual(node.Section, text)
        node.Section = "截面".encode("utf-8")
        self.assertEqual(node.Section, "截面")
        node.Section = "截面".encode("gbk")  # bytes go in unchanged; a 936 text reads as str
        self.assertEqual(node.Section, "截面")
        with self.assertRaisesRegex(ValueError, "0xFF at position 0"):
            node.Section = b"\xff\xfe\xff"  # neither UTF-8 nor 936
        self.assertEqual(node.Section, "截面")
        beam = S.BeamGJ("梁一")
        self.assertEqual(beam.getName(), "梁一")

    def test_vector_string(self):
        texts = S.VectorString(["a", "轴线"])
        texts.append("b")
        self.assertEqual(repr(texts), "VectorString[a, 轴线, b]")
        self.assertEqual((texts.count("a"), "b" in texts, texts[1]), (1, True, "轴线"))
        self.assertEqual(texts, S.VectorString(["a", "轴线", "b"]))
        with self.assertRaises(ValueError):
            texts.remove("zz")
        with self.assertRaises(IndexError):
            S.VectorString().pop()
        self.assertIsInstance(texts[0:2], S.VectorString)

    def test_list_types_compare_test_membership_and_insert_as_lists(self):
        texts = S.VectorString(["a", "轴线"])
        for other in (["a", "轴线"], S.VectorString(["a", "轴线"])):
            self.assertTrue(texts == other)
            self.assertFalse(texts != other)
        for other in (["a"], ("a", "轴线"), "a轴线", 1, None):
            with self.subTest(other=other):
                self.assertFalse(texts == other)
                self.assertTrue(texts != other)
        for value, held in (("a", True), ("轴线", True), ("b", False), (1, False), (None, False),
                            (["a"], False), ("😀", False), (b"\xff", False)):
            with self.subTest(value=value):
                self.assertIs(value in texts, held)
                self.assertIs(value in list(texts), held)
        with self.assertRaises(TypeError):
            hash(texts)

        # insert clamps an index beyond either end, as list.insert does
        for index in (-100, -3, -2, -1, 0, 1, 2, 3, 100):
            with self.subTest(index=index):
                expected = ["a", "b"]
                expected.insert(index, "x")
                texts = S.VectorString(["a", "b"])
                texts.insert(index, "x")
                self.assertEqual(list(texts), expected)
                beams = S.VectorBeamGJ([S.BeamGJ("a"), S.BeamGJ("b")])
                beams.insert(index, S.BeamGJ("x"))
                self.assertEqual([b.getName() for b in beams], expected)

    def test_list_types_take_themselves_as_source(self):
        texts = S.VectorString(["a", "b", "c"])
        texts.extend(texts)
        self.assertEqual(list(texts), ["a", "b", "c"] * 2)
        texts[::-1] = texts
        self.assertEqual(list(texts), ["c", "b", "a"] * 2)
        beams = S.VectorBeamGJ([S.BeamGJ("a"), S.BeamGJ("b")])
        beams.extend(beams)
        beams.extend(iter(beams))
        self.assertEqual([b.getName() for b in beams], ["a", "b"] * 4)
        beams[::-1] = beams
        self.assertEqual([b.getName() for b in beams], ["b", "a"] * 4)
        with self.assertRaises(TypeError):
            texts.extend(["d", 1])
        self.assertEqual(len(texts), 6)


class ErrorTest(unittest.TestCase):
    def test_wrong_arguments_change_nothing(self):
        bm = S.BridgeModel()
        for call in (lambda: bm.addControlLine2D(1), lambda: bm.addControlLine3D(),
                     lambda: bm.addMainCable3D("ab"), lambda: bm.addRigidArm()):
            with self.assertRaises(TypeError) as caught:
                call()
            self.assertIn("incompatible function arguments", str(caught.exception))
        self.assertEqual(len(bm.controlLines), 0)


if __name__ == "__main__":
    unittest.main()
