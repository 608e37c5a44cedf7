"""The section classes: Kq4Section's results, parts, records and errors."""

import gc
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

import Spanpy as S

MANY = 10000
TEXTS13 = ["t%d" % i for i in range(13)]


def row(x="", y=""):
    return ["", "", "", x, y, ""]


class SectionResultTest(unittest.TestCase):
    def test_created_parameter_is_a_reference_that_keeps_the_section(self):
        sec = S.Kq4Section("S1")
        param = sec.createAndAddParam("B1")
        self.assertIsInstance(param, S.ParamData)
        self.assertEqual((param.strTitle, param.defaultValue, param.strRemark, param.dScale),
                         ("B1", 0.0, "", 1.0))
        param.addControlPoint(0.0, 1.5)
        param.addControlPoint(10.0, 2.5, "L/2", "直线", "")
        self.assertEqual([(p.x, p.y, p.strX) for p in param.controlPointTable],
                         [(0.0, 1.5, ""), (10.0, 2.5, "L/2")])
        param.controlPointTable[0].y = 3.0  # list items refer into the parameter
        self.assertEqual(param.controlPointTable[0].y, 3.0)
        named = sec.createAndAddParam(defaultValue=2.0, strRemark="r", strTitle="H")
        self.assertEqual((named.strTitle, named.defaultValue, named.strRemark), ("H", 2.0, "r"))
        del sec
        gc.collect()
        self.assertEqual((param.strTitle, len(param.controlPointTable)), ("B1", 2))

    def test_web_line_and_isotherm_are_references(self):
        sec = S.Kq4Section()
        web = sec.addWebLine("x", "w", strBX="bx", webBW="bw")
        self.assertIsInstance(web, S.ValidCalWidth)
        self.assertEqual((web.controlLineType, web.strX, web.boxW, web.strBX, web.boxBW),
                         ("腹板线", "x", "w", "bx", "bw"))
        self.assertTrue(web.strTitle.startswith("腹板线"))
        iso = sec.addIsotherm("m1", "1.0", "m2", "2.0")
        self.assertIsInstance(iso, S.RegionSection)
        self.assertEqual((iso.addTMode, iso.m_addT, iso.m_downTMode, iso.m_downT, iso.regionType),
                         ("m1", "1.0", "m2", "2.0", "辅助线"))
        iso.addPoint("0", "B1")
        self.assertEqual(iso.coordValuetable, [row("0", "B1")])
        web.applyPart = "main"
        del sec
        gc.collect()
        self.assertEqual((web.applyPart, iso.m_downT), ("main", "2.0"))

    def test_kept_references_survive_growth(self):
        # Parameters and web lines sit in vectors that move as they grow;
        # the isotherm is held by pointer and must not move either.
        sec = S.Kq4Section("S")
        cases = [
            (sec.createAndAddParam("P0", 1.0, "first"),
             lambda i: sec.createAndAddParam("P%d" % (i + 1), float(i)),
             lambda p: (p.strTitle, p.defaultValue, p.strRemark), lambda p: p.addControlPoint(1.0, 2.0)),
            (sec.addWebLine("x0", "w0"), lambda i: sec.addWebLine("x%d" % (i + 1)),
             lambda w: (w.strTitle, w.strX, w.boxW), lambda w: setattr(w, "strBX", "kept")),
            (sec.addIsotherm("T0", "1", "T0", "2"), lambda i: sec.addIsotherm("T%d" % (i + 1), "", "", ""),
             lambda r: (r.addTMode, r.m_downT), lambda r: r.addPoint(1.0, 2.0)),
        ]
        for first, grow, read, write in cases:
            before = read(first)
            last = None
            for i in range(MANY):
                last = grow(i)
            self.assertEqual(read(first), before)
            self.assertNotEqual(read(last), before)
            write(first)
            self.assertEqual(read(first), before)
        self.assertEqual([(p.x, p.y) for p in cases[0][0].controlPointTable], [(1.0, 2.0)])
        self.assertEqual(cases[1][0].strBX, "kept")
        self.assertEqual(cases[2][0].coordValuetable, [row("1", "2")])

    def test_factory_parts_are_the_scripts_own(self):
        sec = S.Kq4Section("S")
        shape = sec.addShapeSection("矩形", 1.5, -2.0, "main", True)
        region = sec.addRegionSection("main", False)
        plate = sec.addSteelBoxSection("top", "main", 1, "16", "顶板", 1, 0, 2, 3)
        line = sec.addLine(True, "aux")
        self.assertEqual([type(p) for p in (shape, region, plate, line)],
                         [S.ShapeSection, S.RegionSection, S.SteelPlateSection, S.RegionSection])
        self.assertEqual((shape.strCX, shape.strCY, shape.sectionFlag, shape.bEmpty), ("1.5", "-2", "main", True))
        self.assertEqual((region.regionType, region.bClose, region.bEmpty), ("折线截面", True, False))
        self.assertEqual((plate.strTitle, plate.layoutType, plate.plateType, plate.startFixed, plate.endFixed,
                          plate.numberOfLongRib, plate.stableReductionFactor), ("top", 1, "顶板", 1, 0, 2, 3))
        self.assertEqual((line.strTitle, line.bClose, line.regionType), ("aux", True, "辅助线"))
        del sec
        gc.collect()
        region.addPoint("-B1", "0")
        self.assertEqual((shape.strType, region.coordValuetable), ("矩形", [row("-B1", "0")]))

    def test_factories_say_where_their_part_goes(self):
        for factory, takers in (("addShapeSection", "addSection"), ("addRegionSection", "addSection"),
                                ("addSteelBoxSection", "addSection"), ("addLine", "addLine(region)")):
            with self.subTest(factory):
                doc = getattr(S.Kq4Section, factory).__doc__
                self.assertRegex(doc, r"\n[^\n]*not kept[^\n]*%s[^\n]*stores a copy" % re.escape(takers))

    def test_parts_given_to_the_section_stay_the_scripts(self):
        sec = S.Kq4Section()
        region = S.RegionSection()
        region.strTitle = "mine"
        region.addPoint("0", "0")
        shape, plate = S.ShapeSection("圆形", 0.0, 0.0), S.SteelPlateSection("p", 1, "12")
        calls = [(sec.addSection, region), (sec.addSection, shape), (sec.addSection, plate),
                 (sec.addLine, region), (sec.addIsotherm, region)]
        for method, part in calls:
            method(part)
            method(part)  # twice is stored twice, never taken over
        region.addPoint("1", "0")
        self.assertEqual((region.strTitle, len(region.coordValuetable)), ("mine", 2))
        self.assertEqual((shape.strType, plate.strTitle), ("圆形", "p"))

    def test_none_and_other_classes_are_refused(self):
        sec = S.Kq4Section()
        calls = [
            lambda: sec.addSection(None), lambda: sec.addSection(S.StandardSection()),
            lambda: sec.addSection(S.ScriptSection()), lambda: sec.addLine(None),
            lambda: sec.addIsotherm(None), lambda: sec.addParamData(None),
            lambda: sec.addLine(S.ShapeSection()), lambda: sec.addMainSectionFactor(["a"]),
            lambda: sec.addSectionValue("t", ["a"]), lambda: sec.addScriptSection("s", ["a"]),
            lambda: S.ScriptSection().addScriptSection("s", ["a"]),
        ]
        for call in calls:
            with self.assertRaises(TypeError):
                call()
        sec.addParamData(S.ParamData("p", 1.0))
        sec.addScriptSection("s", S.VectorString(["a"]))
        S.ScriptSection().addScriptSection("s", S.VectorString())

    def test_bad_position_texts_are_value_errors(self):
        sec = S.Kq4Section()
        for call in (lambda: sec.addCableAnchor("A", "abc", "0", "m"),
                     lambda: sec.addCableAnchor("A", "0", "", "m"),
                     lambda: sec.addStressCalPoint("P", strX="abc", strY="0")):
            with self.assertRaises(ValueError):
                call()
        sec.addCableAnchor("A", "1.5", "-2", "m")
        sec.addStressCalPoint("P", "1", "2", bCalMain=True)


class ArgumentTest(unittest.TestCase):
    def test_named_methods_and_their_defaults(self):
        sec = S.Kq4Section()
        sec.setSubSectionInfo()
        sec.setSubSectionInfo("main", pressPointNum=3, reinforceType="x")
        sec.addConstParam()
        sec.addConstParam(defaultValue=1.0)
        sec.addCantileverLine(strBX="b")
        sec.addSplitLine()
        doc = S.Kq4Section.setSubSectionInfo.__doc__
        for text in ("strFlag: str = ''", "validWideType: str = ''", "pressPointNum: int = 5",
                     "atmoLength1: float = 0.0", "reinforceType: str = '不加固'"):
            self.assertIn(text, doc)
        self.assertIn("webBW: str = ''", S.Kq4Section.addWebLine.__doc__)
        self.assertIn("bAutoCalcShear: bool = False", S.Kq4Section.addStressCalPoint.__doc__)

        shape = S.ShapeSection()
        shape.setData(CY=2.0, strType="圆形")
        self.assertEqual((shape.strType, shape.strCX, shape.strCY, shape.bEmpty), ("圆形", "0.000000", "2.000000",
                                                                                   False))
        shape.addParam(ptrValue=1.25, ptrType="R", ptrName="B1")
        shape.addParam()
        self.assertEqual(shape.paramValuetable, [["R", "1.25", "1.25", "B1"], ["", "0", "0", ""]])

        plate = S.SteelPlateSection()
        plate.addData(strTitle="w", m_WebLongRibChlN=4, m_bStableReductionFactor1=1, LayoutType=-1)
        self.assertEqual((plate.strTitle, plate.numberOfLongRib, plate.stableReductionFactor, plate.layoutType),
                         ("w", 4, 1, -1))

        region = S.RegionSection()
        region.setIsothermData(m_downT="5")
        self.assertEqual((region.addTMode, region.m_downT), ("", "5"))

        param = S.ParamData(dValue=2.5, name="p")
        self.assertEqual((param.strTitle, param.defaultValue, param.strRemark), ("p", 2.5, ""))

    def test_keywords_take_the_declared_names(self):
        sec = S.Kq4Section(title="S")
        sec.setTitle(title="x")
        sec.addCableAnchor(title="A", posX="0", posY="0", vertCalMethod="m")
        sec.set(name="H", value=1.0)
        self.assertEqual(S.ShapeSection(type="圆形", x=1.0, y=2.0).strType, "圆形")
        region = S.RegionSection()
        region.addPoint(x=1.0, y=2.0)
        region.addPoint(xExpr="B", yExpr="0")
        self.assertEqual(region.coordValuetable, [row("1", "2"), row("B", "0")])
        param = S.ParamData()
        param.addControlPoint(x=1.0, y=2.0)
        param.addControlPoint(1.5, 2.5, strX="L/2", strType="", strFunction="")
        self.assertEqual([p.strX for p in param.controlPointTable][1], "L/2")
        with self.assertRaises(TypeError):
            S.RegionSection().addPoint(x="B", y="0")

    def test_region_point_overloads(self):
        region = S.RegionSection()
        region.addPoint("-B1", "0")
        region.addPoint(1, 2.345)
        region.addLinePoint(1.5, 2.0)
        self.assertEqual(region.coordValuetable, [row("-B1", "0"), row("1", "2.35"),
                                                  ["1.5", "2", "", "", "", ""]])
        for mixed in (("-B1", 0), (1.0, "0")):
            with self.assertRaises(TypeError):
                region.addPoint(*mixed)
        self.assertEqual(len(region.coordValuetable), 3)

    def test_integer_positions_refuse_floats(self):
        sec = S.Kq4Section()
        cases = [
            (sec.addSteelBoxSection, ["t", "f", 1, "16", "p", 1, 0, 2, 3], (2, 5, 6, 7, 8)),
            (sec.setSectionBaseData, ["x", "y", 2, "t", 1, 0], (2, 4, 5)),
            (sec.addFixDimInfo, ["t", "r", 1.0, "d", True, "L", 1, False, "R", 2, 0.5], (6, 9)),
            (S.SteelPlateSection, ["t", "f", 1, "16"], (2,)),
            (S.SteelPlateSection, ["t", 1, "16"], (1,)),
        ]
        for method, args, int_positions in cases:
            for i in int_positions:
                wrong = list(args)
                wrong[i] = 1.5
                with self.subTest(method=method.__name__, position=i), self.assertRaises(TypeError):
                    method(*wrong)
            method(*args)

    def test_fix_dimension_overloads_by_count(self):
        sec = S.Kq4Section()
        eleven = ["t", "r", 1.0, "d", True, "L", 1, False, "R", 2, 0.5]
        sec.addFixDimInfo(*eleven)
        sec.addFixDimInfo(*eleven, 0.0, 0.0, 1.0, 1.0)
        sec.addFixDimInfo("t", "r", 1.0, "d", 0.0, 0.0, 1.0, 1)
        for count in (7, 9, 10, 12, 16):
            with self.assertRaises(TypeError):
                sec.addFixDimInfo(*(eleven + [0.0] * 5)[:count])

    def test_records_and_their_methods(self):
        torsion = S.TorsionResistance()
        torsion.addData(*TEXTS13)
        self.assertEqual((torsion.strType, torsion.top, torsion.bot, torsion.web, torsion.zjcount),
                         ("t0", "t3", "t3", "t4", "t12"))
        sec = S.Kq4Section()
        sec.addKJCalcInfo(*TEXTS13)
        self.assertFalse(hasattr(sec, "addTorsionResistance"))

        fibre = S.FiberboardReinforce()
        fibre.addData(*TEXTS13[:12])
        self.assertEqual((fibre.strFlag, fibre.topToEdgeDist, fibre.endPos, fibre.mat), ("t0", "t7", "t11", ""))

        joint = S.ConstructionJoint()
        self.assertEqual((joint.applySection, joint.bToLeft), ("主截面", True))
        joint.setData(False, "sub", "x+1", "main")
        self.assertEqual((joint.bToLeft, joint.subSectionName, joint.strPos, joint.applySection),
                         (False, "sub", "x+1", "main"))

        plate = S.SteelPlateSection("p", "f", 1, "12")
        self.assertEqual((plate.strTitle, plate.sectionFlag, plate.layoutType), ("p", "f", 1))
        plate.addPoint(0.0, 0.0)
        plate.addRib("0", "d", "100", "s", "rib", "l", "5")
        for name in ("m_Points", "m_veCRibGroupData", "m_strThick"):
            with self.assertRaisesRegex(TypeError, "^Unable to convert function return value"):
                getattr(plate, name)
        plate.m_Points = []
        self.assertEqual(plate.m_Points, ())

        values = S.TranSectionPropertyValue()
        held = values.propertyValues
        held.append("a")
        self.assertEqual(list(values.propertyValues), ["a"])
        with self.assertRaises(TypeError):
            values.propertyValues = ["b"]
        mine = S.VectorString(["x"])
        sec.addMainSectionFactor(mine)
        mine.append("y")
        self.assertEqual(list(mine), ["x", "y"])

    def test_library_texts_read_as_str(self):
        # Spancore's own defaults are code page 936; scripts read them as str.
        sub = S.TranSubSectionInfo()
        self.assertEqual(sub.strSectionFlag, "主截面")
        sub.strSectionFlag = "子截面"
        self.assertEqual(sub.strSectionFlag, "子截面")
        sub.matAge = 7
        self.assertEqual((sub.matAge, type(sub.matAge)), (7.0, float))
        self.assertEqual(S.RegionSection().regionType, "坐标截面")
        self.assertEqual(S.ShapeSection("圆形", 1.0, 2.0).strDJType, "矩形")
        base = S.SectionBaseData()
        self.assertEqual((base.bAutoSortPoint, base.neutralAxisType), (1, 1))

    def test_absurd_box_cell_counts_raise_value_error(self):
        # In a child process: the count once made the section engine run
        # without end, beyond the reach of Ctrl-C.
        script = (
            "import Spanpy as S\n"
            "for n in (float('inf'), float('-inf'), float('nan'), 1e7):\n"
            "    p = S.BoxSectionParm()\n"
            "    p.H, p.B, p.n = 2000.0, 8000.0, n\n"
            "    try:\n"
            "        S.Kq4Section('B').creatBoxSection(p)\n"
            "    except ValueError as e:\n"
            "        print('ValueError', 'n =' in str(e))\n"
            "p = S.BoxSectionParm()\n"
            "p.H, p.B, p.n = 2000.0, 8000.0, 2.0\n"
            "S.Kq4Section('B').creatBoxSection(p)\n"
            "print('two cells built')\n")
        try:
            done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
        except subprocess.TimeoutExpired:
            self.fail("creatBoxSection did not return")
        self.assertEqual(done.stdout.splitlines(), ["ValueError True"] * 4 + ["two cells built"], done.stderr)

    def test_joint_written_to_a_file(self):
        joint = S.ConstructionJoint()
        joint.setData(True, "湿接缝", "B1/2", "main")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "接缝.json")
            joint.writeToFile(path)
            with open(path, encoding="utf-8") as f:
                written = json.load(f)
            with self.assertRaises(FileNotFoundError):
                joint.writeToFile(os.path.join(folder, "missing", "j.json"))
        self.assertEqual((written["subSectionName"], written["strPos"], written["bToLeft"]),
                         ("湿接缝", "B1/2", True))


if __name__ == "__main__":
    unittest.main()
