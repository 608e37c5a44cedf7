"""The module object: its classes, their order and nothing else."""

import glob
import os
import pydoc
import re
import shutil
import subprocess
import sys
import sysconfig
import unittest

import Spanpy

CLASSES = [
    "VectorString",
    "SectionBaseData", "StandardSection", "ShapeSection", "RegionSection", "SteelPlateSection",
    "ScriptSection", "CableAnchor", "SupportPosition", "StressCalPoint", "TendonRelLine", "ValidCalWidth",
    "ParamPoint", "ParamData", "ConstructionJoint", "CorrugatedSteelWeb", "TranSectionPropertyValue",
    "TorsionResistance", "SteelPlateReinforce", "FiberboardReinforce", "PasteBendingSection",
    "TranSubSectionInfo", "BoxSectionParm", "Kq4Section",
    "Point", "Direct", "userCoord", "Polyline2D", "Polyline3D", "ControlPolyLine", "GJInfor",
    "LocationInfo", "Node", "DeckCrack", "StableFactorComposit", "StableFactorSteel", "ShearFactor",
    "BeamGJ", "CableGroup", "MainCable2D", "CableNode", "MainCable3D", "PileRankFactor", "PileCap",
    "Pile", "CubicExtended", "UShapeExtended", "WashAndGeo", "Foundation", "TranSoil", "TranRock",
    "TranGeology", "TranDrillHole_SoilRock", "One_DrillHole", "TranDrillHole", "SectionDef",
    "WebRodGroup", "RigidArm", "MRib", "VectorBeamGJ", "BridgeModel",
    "LinearLoad", "PointLoad", "ForcedDisplacement", "BoundarySupport", "MasterSlaveConstraint", "FreedomRelease",
    "BucklingLinearLoad", "BucklingPointLoad", "BucklingAnalysis", "ComponentInstallUninstall",
    "TendonInstallUninstall", "ElasticConnection", "HangBasket", "AdjustChain", "PreventOverturn",
    "ConstructionJsonInterface",
    "PositionInfo", "ImpactStandMethod", "GradientTemperature", "OperationBuckling", "OperationShakeSelf",
    "VerticalInfluenceLine", "HorizontalInfluenceLine", "MulSecMethod", "InfluenceSurface", "OperationReactionForce",
    "OperationJsonInterface", "EarthquakeAnalysisGeneral", "NonlinearConnection", "EarthquakeDamping",
    "ResponseSpectrum", "SeismicWave", "TimeHistory", "Load", "EarthquakePushover", "EarthquakeJsonInterface",
    "KnockAnalysisJsonInterface", "MaterialDefine",
    "KQ4Model", "KQ4Project", "KQ4ModelGeneral", "tendonMaterial", "tendonLayoutItem", "tendonConnector", "tendonPW", "tendonItem",
    "verticalTendonItem", "Tendon", "shearConnectionItem", "ribItem", "stiffeningRibItem", "StiffeningRib",
    "steelBarLayoutItem", "steelBarSecLayoutItem", "steelBarItem", "lengthwaysSteelBarItem",
    "lengthwaysSteelSideWayBarItem", "slopeSteelBarItem", "stirrupSteelItem", "SteelBar", "TL_GMStructure",
    "TL_SpecialLoad", "TL_DeckLayout", "TL_LoadInfo", "KQ4TLModel",
]

REBARS = ["lengthwaysSteelBarItem", "lengthwaysSteelSideWayBarItem", "slopeSteelBarItem"]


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

    def test_only_the_three_rebar_items_have_a_base(self):
        for name in CLASSES:
            cls = getattr(Spanpy, name)
            with self.subTest(cls=name):
                if name in REBARS:
                    self.assertEqual(cls.__bases__, (Spanpy.steelBarItem,))
                else:
                    self.assertEqual(len(cls.__bases__), 1)
                    self.assertNotIn(cls.__bases__[0].__module__, ("Spanpy",))

    def test_no_class_takes_new_attributes(self):
        for name in CLASSES:
            obj = getattr(Spanpy, name)()
            with self.assertRaises(AttributeError, msg=name):
                obj.notAMember = 1

    def test_classes_have_no_doc_strings_of_their_own(self):
        for name in CLASSES:
            self.assertIsNone(getattr(Spanpy, name).__doc__, name)

    def test_every_parameter_has_a_name(self):
        # pybind11 numbers the parameters it was given no name for.
        signature = re.compile(r"^(?:\d+\. )?(\w+)\((.*)\) ->")
        count = 0
        for name in CLASSES:
            for attr, value in vars(getattr(Spanpy, name)).items():
                for line in (getattr(value, "__doc__", None) or "").splitlines():
                    found = signature.match(line)
                    if found:
                        count += 1
                        with self.subTest(cls=name, method=attr):
                            self.assertNotRegex(found.group(2), r"\barg\d+\b", line)
        self.assertGreater(count, 400)

    def test_help_speaks_of_script_types_only(self):
        # Every signature and every data member that help() shows names
        # Spanpy's classes and Python's types, never a C++ spelling (a
        # namespace, a template, a qualifier, a pointer or reference, a C++
        # number or library type); and every data member says its type.
        cpp = re.compile(r"::|\bstd\b|<|>|\bconst\b|&|\*(?!\*?(?:args|kwargs)\b)|"
                         r"\b(?:unsigned|long|short|char|double|size_t|u?int(?:8|16|32|64)_t|basic_string|vector)\b")
        signature = re.compile(r"^(?:\d+\. )?\w+\(.*\) -> .*$")
        named = set()
        for name in CLASSES:
            cls = getattr(Spanpy, name)
            for attr, value in vars(cls).items():
                if attr.startswith("__pybind11_module_local"):
                    continue
                if isinstance(value, property):
                    texts = [value.__doc__ or ""]
                    with self.subTest(cls=name, member=attr):
                        self.assertNotEqual(texts[0], "", "no type in help()")
                else:
                    texts = [line for line in (getattr(value, "__doc__", None) or "").splitlines()
                             if signature.match(line)]
                for text in texts:
                    with self.subTest(cls=name, attr=attr):
                        self.assertNotRegex(text.replace("->", ""), cpp)
                    named.update(re.findall(r"\bSpanpy\.(\w+)", text))
            shown = pydoc.render_doc(cls, renderer=pydoc.plaintext)
            with self.subTest(cls=name):
                self.assertNotRegex(shown, r"Spanwork::|std::")
        self.assertEqual(named - set(CLASSES), set())

        members = {
            ("BeamGJ", "id"): "int",
            ("BeamGJ", "beamInfo"): "Spanpy.GJInfor",
            ("BeamGJ", "nodesInGJ"): "List[Spanpy.Node]",
            ("BridgeModel", "beamGJGroup"): "Spanpy.VectorBeamGJ",
            ("CableAnchor", "posX"): "str",
            ("Node", "bSpeNode"): "bool",
            ("Node", "beginDist"): "float",
            ("KQ4Model", "generalInfo"): "Spanpy.KQ4ModelGeneral",
            ("RegionSection", "coordValuetable"): "List[List[str[6]]]",
            ("MasterSlaveConstraint", "rz"): "bool",
        }
        for (cls, member), text in members.items():
            self.assertEqual(vars(getattr(Spanpy, cls))[member].__doc__, text, (cls, member))
        methods = {
            ("KQ4Model", "addTendon"): "addTendon(self: Spanpy.KQ4Model, tendon: Spanpy.Tendon) -> None",
            ("KQ4Model", "setGeneralInfo"):
                "setGeneralInfo(self: Spanpy.KQ4Model, general: Spanpy.KQ4ModelGeneral) -> None",
            ("KQ4Model", "addSteelBar"): "addSteelBar(self: Spanpy.KQ4Model, bar: Spanpy.SteelBar) -> None",
            ("KQ4Model", "addStiffeningRib"):
                "addStiffeningRib(self: Spanpy.KQ4Model, rib: Spanpy.StiffeningRib) -> None",
            ("KQ4Project", "addTLModel"): "addTLModel(self: Spanpy.KQ4Project, model: Spanpy.KQ4TLModel) -> None",
        }
        for (cls, method), text in methods.items():
            self.assertEqual(getattr(getattr(Spanpy, cls), method).__doc__.splitlines()[0], text)

    def test_newer_interpreter_is_refused(self):
        # Optional: needs a newer interpreter somewhere on the machine. Its
        # own import would not even find the file (the name carries the
        # version), so the file is loaded by path.
        built = sys.version_info[:2]
        candidates = [shutil.which("python3.%d" % minor) for minor in range(built[1] + 1, built[1] + 6)]
        candidates += sorted(glob.glob(os.path.expanduser("~/.pyenv/versions/3.*/bin/python3")))
        load = ("import importlib.machinery as m, importlib.util as u, sys\n"
                "l = m.ExtensionFileLoader('Spanpy', sys.argv[1])\n"
                "u.module_from_spec(u.spec_from_file_location('Spanpy', sys.argv[1], loader=l))\n")
        for exe in filter(None, candidates):
            probe = subprocess.run([exe, "-c", "import sys; print('%d %d' % sys.version_info[:2])"],
                                   capture_output=True, text=True)
            if probe.returncode == 0 and tuple(map(int, probe.stdout.split())) > built:
                break
        else:
            self.skipTest("no newer interpreter installed")
        result = subprocess.run([exe, "-c", load, Spanpy.__file__], capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("ImportError: Python version mismatch: module was compiled for Python %d.%d, but the "
                      "interpreter version is incompatible: " % built, result.stderr)


if __name__ == "__main__":
    unittest.main()
