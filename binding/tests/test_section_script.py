"""A user's script: a girder section with parameters and an outline region."""

import gc
import json
import os
import tempfile
import unittest

import Spanpy as S


def build_section():
    sec = S.Kq4Section("跨中截面")
    sec.setSectionBaseData("中点", "顶缘", 0, "自动判断", 1, 1)
    sec.addTemMode("升温")
    sec.setGradientCInfo("沥青铺装厚", "100")

    height = sec.createAndAddParam("H", 1.6, "梁高")
    height.addControlPoint(0.0, 1.6)
    height.addControlPoint(20.0, 2.4)
    sec.createAndAddParam("B", 2.0)

    outline = sec.addRegionSection("主截面", False)
    outline.strTitle = "外轮廓"
    for x, y in (("-B/2", "0"), ("B/2", "0"), ("B/2", "-H"), ("-B/2", "-H")):
        outline.addPoint(x, y)
    sec.addSection(outline)

    hole = S.RegionSection()
    hole.strTitle = "孔"
    hole.bEmpty = True
    hole.addPoint(-0.5, -0.3)
    hole.addPoint(0.5, -0.3)
    hole.addPoint(0.0, -1.0)
    sec.addSection(hole)

    sec.addWebLine("0", "0.3").applyPart = "主截面"
    sec.addSupportPosition("支座1", "0", "-H")
    sec.setSubSectionInfo("主截面", "C50")
    return sec, height, outline


class SectionScriptTest(unittest.TestCase):
    def test_what_the_script_holds_outlives_the_section(self):
        sec, height, outline = build_section()
        del sec
        gc.collect()
        self.assertEqual((height.strTitle, height.strRemark), ("H", "梁高"))
        self.assertEqual([(p.x, p.y) for p in height.controlPointTable], [(0.0, 1.6), (20.0, 2.4)])
        self.assertEqual([r[3:5] for r in outline.coordValuetable],
                         [["-B/2", "0"], ["B/2", "0"], ["B/2", "-H"], ["-B/2", "-H"]])
        self.assertEqual((outline.strTitle, outline.regionType), ("外轮廓", "折线截面"))

    # Kq4Section has no file method of its own: it reaches a file through
    # the model and the project.
    @unittest.skipUnless(hasattr(S, "KQ4Project") and hasattr(S, "KQ4Model"), "no project class bound yet")
    def test_section_written_to_the_project_file(self):
        sec, _, outline = build_section()
        outline.strTitle = "later"  # the section holds its own copy
        model = S.KQ4Model("模型")
        model.addSection(sec)
        project = S.KQ4Project("项目")
        project.addModel(model)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "截面.json")
            project.writeJsonAs(path)
            with open(path, encoding="utf-8") as f:
                written = json.load(f)
        stored = written["modelList"][0]["sectionList"][0]
        self.assertEqual(stored["strTitle"], "跨中截面")
        self.assertEqual([p["strTitle"] for p in stored["paramDataTable"]], ["H", "B"])
        self.assertEqual([p["y"] for p in stored["paramDataTable"][0]["controlPointTable"]], [1.6, 2.4])
        regions = stored["regionsTable"]
        self.assertEqual([(r["strTitle"], r["bEmpty"]) for r in regions], [("外轮廓", False), ("孔", True)])
        self.assertEqual([r[3] for r in regions[0]["coordValuetable"]], ["-B/2", "B/2", "B/2", "-B/2"])
        self.assertEqual(stored["validCalWidthTable"][0]["applyPart"], "主截面")
        self.assertEqual(stored["subSectionDefine"][0]["reinforceSection"], "不加固")


if __name__ == "__main__":
    unittest.main()
