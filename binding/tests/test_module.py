"""The module object: its classes, their order and nothing else."""

import os
import subprocess
import sys
import sysconfig
import unittest

import Spanpy

CLASSES = [
    "VectorString",
    "Point", "Direct", "userCoord", "Polyline2D", "Polyline3D", "ControlPolyLine", "GJInfor",
    "LocationInfo", "Node", "DeckCrack", "StableFactorComposit", "StableFactorSteel", "ShearFactor",
    "BeamGJ", "CableGroup", "MainCable2D", "CableNode", "MainCable3D", "PileRankFactor", "PileCap",
    "Pile", "CubicExtended", "UShapeExtended", "WashAndGeo", "Foundation", "TranSoil", "TranRock",
    "TranGeology", "TranDrillHole_SoilRock", "One_DrillHole", "TranDrillHole", "SectionDef",
    "WebRodGroup", "RigidArm", "MRib", "VectorBeamGJ", "BridgeModel",
]


class ModuleTest(unittest.TestCase):
    def test_classes_in_registration_order_and_nothing_else(self):
        public = [name for name in vars(Spanpy) if not name.startswith("__")]
        self.assertEqual(public, CLASSES)
        for name in public:
            self.assertIsInstance(getattr(Spanpy, name), type, name)

    def test_module_has_no_doc_and_its_file_name(self):
        self.assertIsNone(Spanpy.__doc__)
        self.assertEqual(Spanpy.__name__, "Spanpy")
        suffix = sysconfig.get_config_var("EXT_SUFFIX")
        self.assertTrue(Spanpy.__file__.endswith("Spanpy" + suffix))

    def test_vector_string_is_module_local_and_beam_list_global(self):
        # pybind11 marks a module-local type with a capsule attribute.
        def local(cls):
            return any(name.startswith("__pybind11_module_local_") for name in vars(cls))

        self.assertTrue(local(Spanpy.VectorString))
        for name in CLASSES[1:]:
            self.assertFalse(local(getattr(Spanpy, name)), name)

    def test_no_class_takes_new_attributes(self):
        for name in CLASSES:
            obj = getattr(Spanpy, name)()
            with self.assertRaises(AttributeError, msg=name):
                obj.notAMember = 1

    def test_classes_have_no_doc_strings_of_their_own(self):
        for name in CLASSES:
            self.assertIsNone(getattr(Spanpy, name).__doc__, name)

    def test_other_interpreter_version_is_refused(self):
        # Any installed interpreter of another minor version serves; skipped without one.
        this = "%d.%d" % sys.version_info[:2]
        for minor in range(sys.version_info[1] + 1, sys.version_info[1] + 6):
            exe = "/usr/bin/python3.%d" % minor
            if os.path.exists(exe):
                break
        else:
            self.skipTest("no interpreter of another version installed")
        result = subprocess.run([exe, "-c", "import Spanpy"], capture_output=True, text=True,
                                env=dict(os.environ, PYTHONPATH=os.path.dirname(Spanpy.__file__)))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("ImportError", result.stderr)
        self.assertIn("module was compiled for Python " + this, result.stderr)


if __name__ == "__main__":
    unittest.main()
