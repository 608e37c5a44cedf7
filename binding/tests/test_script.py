"""A script as a user writes one: a model with a line, a girder and its nodes."""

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


if __name__ == "__main__":
    unittest.main()
