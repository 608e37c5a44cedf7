"""Earthquake cases: the general settings as a reference into the case, the
two stiffness-factor forms, masses given as text lists and the parts that
scripts cannot hold."""

import gc
import unittest

import Spanpy as S


class EarthquakeCaseTest(unittest.TestCase):
    def test_general_is_a_reference_into_the_case(self):
        quake = S.EarthquakeJsonInterface("E1")
        general = quake.general
        general.modNumber = "30"
        self.assertEqual(quake.general.modNumber, "30")
        replacement = S.EarthquakeAnalysisGeneral()
        replacement.note = "地震"
        quake.general = replacement
        replacement.note = "later"
        self.assertEqual((general.note, general.modNumber), ("地震", replacement.modNumber))
        del quake
        gc.collect()
        self.assertEqual(general.note, "地震")  # the case lives on through the reference
        with self.assertRaises(TypeError):
            S.EarthquakeJsonInterface().general = None

    def test_stiffness_factor_forms(self):
        quake = S.EarthquakeJsonInterface()
        quake.addStiffnessFactor("G1", "0", "L", "0.8", "0.9")
        quake.addStiffnessFactor("G1", "N1", 1)
        for bad in (("G1", "N1", 1.5), ("G1", "N1"), ("G1", "N1", "1"), ("a", "b", "c", "d")):
            with self.subTest(args=bad), self.assertRaises(TypeError):
                quake.addStiffnessFactor(*bad)
        doc = S.EarthquakeJsonInterface.addStiffnessFactor.__doc__
        five = doc.index("t5: str")
        self.assertLess(five, doc.index("selectMethod: int"))  # the five-text form is tried first

    def test_masses_take_only_vector_string(self):
        quake = S.EarthquakeJsonInterface()
        quake.addPointMass(S.VectorString(["G1", "0", "0", "0", "0"]), 2.5)
        quake.addLinearMass(S.VectorString(["G1", "0"]), S.VectorString(["G1", "L"]), 1)
        refused = [
            lambda: quake.addPointMass(["G1", "0"], 2.5),
            lambda: quake.addLinearMass(S.VectorString(), ["G1"], 1.0),
            lambda: quake.addPointMass(S.VectorString(), "2.5"),
        ]
        for call in refused:
            with self.assertRaises(TypeError):
                call()

    def test_plastic_hinges_cannot_be_added(self):
        quake = S.EarthquakeJsonInterface()
        for value in (None, 1, S.EarthquakeDamping(), S.NonlinearConnection()):
            with self.assertRaises(TypeError):
                quake.addPlasticHinge(value)

    def test_builders_refuse_other_classes(self):
        quake = S.EarthquakeJsonInterface()
        quake.addPointLoad(S.BucklingPointLoad())
        quake.addLinearLoad(S.BucklingLinearLoad())
        refused = [
            lambda: quake.addPointLoad(S.PointLoad()),
            lambda: quake.addLinearLoad(S.LinearLoad()),
            lambda: quake.addWave(None),
            lambda: quake.addTHistory(wave=S.TimeHistory()),
        ]
        for call in refused:
            with self.assertRaises(TypeError):
                call()
        quake.addTHistory(history=S.TimeHistory())
        self.assertEqual(S.EarthquakeJsonInterface(name="E").name, "E")


class LoadTest(unittest.TestCase):
    def test_load_lists_refer_into_the_holder(self):
        loads = S.Load()
        point = S.BucklingPointLoad("P")
        loads.pointLoad = [point]
        point.name = "later"
        stored = loads.pointLoad[0]
        self.assertEqual(stored.name, "P")
        stored.fz = -10
        self.assertEqual(loads.pointLoad[0].fz, -10.0)


if __name__ == "__main__":
    unittest.main()
