"""Texts the library reads as decimal numbers (arc factors, position offsets,
section point texts) take the longest decimal number at their start: a
hexadecimal text is its leading 0, never the number it would be in C."""

import json
import math
import os
import tempfile
import unittest

import Spanpy as S


def arc_beam(factor):
    bm = S.BridgeModel()
    line = bm.addControlLine2D("R")
    line.addPoint(0.0, 0.0)
    line.addSpecPoint(8.0, 0.0, "圆弧", factor)
    return bm.addBeamByLine("G", line, "0", "L")


class DecimalTextTest(unittest.TestCase):
    def test_arc_factors(self):
        minor = 10 * math.asin(0.8)  # radius 5 on an 8 m chord
        cases = [("5,0", minor), ("5,0x1", minor), ("5,1", 10 * (3.1415926 - math.asin(0.8)))]
        for factor, length in cases:
            with self.subTest(factor=factor):
                self.assertAlmostEqual(arc_beam(factor).nodesInGJ[-1].beginDist, length, places=9)
        # A radius of 0 (the 0 of "0x5p0") puts the chord on no circle.
        self.assertTrue(math.isnan(arc_beam("0x5p0,0").nodesInGJ[-1].beginDist))

    def test_position_offsets(self):
        quake = S.EarthquakeJsonInterface("E")
        quake.addPointMass(S.VectorString(["G", "1", "0x10", "-0x1p2", " 2.5"]), 5.0)
        model = S.KQ4Model()
        model.addEarthquake(quake)
        project = S.KQ4Project()
        project.addModel(model)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "p.json")
            project.writeJsonAs(path)
            with open(path, "rb") as f:
                saved = json.loads(f.read().decode("latin-1"))  # the keys are ASCII
        pos = saved["modelList"][0]["earthquakeList"][0]["pointMass"][0]["pos"]
        self.assertEqual((pos["dX"], pos["dY"], pos["dZ"]), (0.0, -0.0, 2.5))
        self.assertEqual(math.copysign(1, pos["dY"]), -1)

    def test_section_point_texts(self):
        sec = S.Kq4Section("S")
        # Read as 0, where C would find the number out of range.
        sec.addStressCalPoint("t", "0x10", "-0x1p99999")
        sec.addCableAnchor("a", "0x1p99999", " 0X1", "")
        # The text the library could not read is the one named.
        for call in (lambda: sec.addStressCalPoint("t", "0x1p99999", "1e999"),
                     lambda: sec.addCableAnchor("a", "0x1p99999", "1e999", "")):
            with self.assertRaises(ValueError) as caught:
                call()
            self.assertEqual(str(caught.exception), "'1e999' is out of range for a number")

if __name__ == "__main__":
    unittest.main()
