"""Spanpy as a Python user meets it once it is installed: run by the test
Spanpy.InstalledModule from a folder of its own, with no path into the build
tree, against the prefix the project was installed into."""

import argparse
import contextlib
import ctypes
import io
import json
import os
import re
import site
import subprocess
import sys
import sysconfig
import tempfile
import unittest

import Spanpy
from working_folder import taken_from_working_folder

TRIANGLE = (b"Section0.Region[1].Point[1].x = 0 Section0.Region[1].Point[1].y = 0\n"
            b"Section0.Region[1].Point[2].x = H Section0.Region[1].Point[2].y = 0\n"
            b"Section0.Region[1].Point[3].x = 0 Section0.Region[1].Point[3].y = H\n")

args = None


def inside(path, folder):
    path, folder = os.path.realpath(path), os.path.realpath(folder)
    return os.path.commonpath([path, folder]) == folder


def mapped_files():
    with open("/proc/self/maps") as maps:
        return {line.split(None, 5)[5].strip() for line in maps if len(line.split(None, 5)) == 6}


def readme_spanpy():
    with open(args.readme, encoding="utf-8") as f:
        return f.read().split("\n## Spanpy\n", 1)[1].split("\n## ", 1)[0]


def readme_example():
    """The Python text of the README's example: the first `python3 -c '...'`
    of its Spanpy section."""
    found = re.search(r"python3 -c '\n(.*?)'\n```", readme_spanpy(), re.S)
    if not found:
        raise AssertionError("the README's Spanpy section has no example run by python3 -c")
    return found.group(1)


class InstalledModuleTest(unittest.TestCase):
    def test_the_module_is_the_installed_one_and_loads_the_installed_library(self):
        site_folder = os.path.join(args.prefix, args.site)
        module = os.path.join(site_folder, "Spanpy" + sysconfig.get_config_var("EXT_SUFFIX"))
        self.assertEqual(os.path.realpath(Spanpy.__file__), os.path.realpath(module))
        if args.searched:
            # Found as any module of that prefix is, through the interpreter's own site folders.
            self.assertNotIn("PYTHONPATH", os.environ)
            self.assertIn(os.path.realpath(site_folder), [os.path.realpath(p) for p in site.getsitepackages()])
        # One library serves the module and the C++ package: none of its own.
        self.assertEqual([f for f in os.listdir(site_folder) if "Spancore" in f], [])

        library = os.path.realpath(os.path.join(args.prefix, args.libdir, "libSpancore.so"))
        loaded = {f for f in mapped_files() if "libSpancore" in os.path.basename(f)}
        self.assertEqual(loaded, {library})
        self.assertEqual([f for f in mapped_files() if f.startswith("/") and inside(f, args.build)], [])

    def test_no_library_comes_from_the_working_folder(self):
        self.assertEqual(taken_from_working_folder(), [])

    def test_help_shows_the_classes(self):
        text = io.StringIO()
        with contextlib.redirect_stdout(text):
            help(Spanpy)
        text = text.getvalue()
        for expected in ("Spanpy", "class BridgeModel", "class KQ4Project",
                         "writeJsonAs(self: Spanpy.KQ4Project, path:"):
            self.assertIn(expected, text)

    def test_the_readme_example_from_another_folder(self):
        self.assertIn(f"PYTHONPATH=P/{args.site}", readme_spanpy())
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run([sys.executable, "-c", readme_example()], cwd=folder,
                                 capture_output=True, text=True, timeout=120)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(run.stdout, "[0.0, 20.0, 5.0, 10.0, 15.0]\n")
            with open(os.path.join(folder, "bridge.json"), encoding="utf-8") as f:
                written = json.load(f)
        self.assertEqual(written["name"], "project")
        self.assertEqual([len(g["nodesInGJ"]) for g in written["modelList"][0]["bridgeModel"]["beamGJGroup"]], [5])

    def test_a_script_section_runs_in_the_installed_worker(self):
        # Spanpy binds no outline evaluation: a small library linked with
        # Spancore evaluates one, taking the library the module loaded.
        evaluator = ctypes.CDLL(args.evaluator)
        evaluator.spanworkScriptRegions.argtypes = [ctypes.c_char_p]
        evaluator.spanworkScriptRegions.restype = ctypes.c_int
        self.assertEqual(evaluator.spanworkScriptRegions(TRIANGLE), 1)

        # The worker stays for the next run: it is the one beside the installed library.
        worker = os.path.realpath(os.path.join(args.prefix, args.libdir, "spancore", "spancore-script-worker"))
        running = set()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            with contextlib.suppress(OSError):
                running.add(os.readlink(f"/proc/{pid}/exe"))
        self.assertIn(worker, running)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True, help="the prefix the project is installed into")
    parser.add_argument("--site", required=True, help="the module's folder, relative to the prefix")
    parser.add_argument("--libdir", required=True, help="the library's folder, relative to the prefix")
    parser.add_argument("--build", required=True, help="the build tree, which nothing may come from")
    parser.add_argument("--evaluator", required=True, help="a library linked with Spancore that evaluates a section")
    parser.add_argument("--readme", required=True)
    parser.add_argument("--searched", action="store_true", help="the interpreter finds the module by itself")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
