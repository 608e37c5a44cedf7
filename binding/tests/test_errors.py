"""Errors a script can act on: number texts the library cannot read, indexes
outside a list, and files that cannot be written."""

import errno
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

import Spanpy as S


def girder():
    bm = S.BridgeModel()
    line = bm.addControlLine2D("A")
    line.addPoint(0.0, 0.0)
    line.addPoint(20.0, 0.0)
    return bm, line, bm.addBeamByLine("G", line, "0", "L")


class NumberTextTest(unittest.TestCase):
    def test_number_texts_raise_value_error_naming_the_text(self):
        sec = S.Kq4Section("S")
        bm, line, beam = girder()
        arc = bm.addControlLine2D("R")
        arc.addPoint(0.0, 0.0)
        arc.addSpecPoint(10.0, 0.0, "圆弧", "1e999,0")
        cases = [
            (lambda: sec.addStressCalPoint("t", "1e999", "1"), "1e999"),
            (lambda: sec.addStressCalPoint("t", "1", "B/2"), "B/2"),
            (lambda: sec.addStressCalPoint("上缘", "x", ""), "x"),
            (lambda: sec.addCableAnchor("a", "2", "1e400", ""), "1e400"),
            (lambda: sec.addCableAnchor("a", "", "2", ""), "''"),
            (lambda: beam.setSection("99999999999999999999", "L", "S"), "99999999999999999999"),
            (lambda: beam.setConstruction("1", "99999999999999999999", "B"), "99999999999999999999"),
            (lambda: bm.addBeamByLine("G2", arc, "0", "L"), "1e999,0"),
        ]
        for call, text in cases:
            with self.subTest(text=text):
                with self.assertRaises(ValueError) as caught:
                    call()
                self.assertIn(text if text == "''" else "'%s'" % text, str(caught.exception))
        self.assertEqual(len(bm.beamGJGroup), 1)


class IndexTest(unittest.TestCase):
    def test_index_errors_say_the_index_and_the_length(self):
        bm, line, beam = girder()
        texts = S.VectorString(["a", "b"])
        cases = [
            (lambda: bm.beamGJGroup[-100], "-100", 1),
            (lambda: bm.beamGJGroup.__setitem__(5, S.BeamGJ()), "5", 1),
            (lambda: bm.beamGJGroup.__delitem__(3), "3", 1),
            (lambda: texts[7], "7", 2),
            (lambda: texts.__setitem__(-3, "x"), "-3", 2),
            (lambda: texts.pop(9), "9", 2),
            (lambda: beam.nodesInGJ[2], "2", 2),
            (lambda: bm.controlLines.__delitem__(-2), "-2", 1),
            (lambda: bm.controlLines.pop(4), "4", 1),
            (lambda: bm.controlLines.__setitem__(1, S.ControlPolyLine()), "1", 1),
        ]
        for call, index, length in cases:
            with self.subTest(index=index, length=length):
                with self.assertRaises(IndexError) as caught:
                    call()
                message = str(caught.exception)
                self.assertIn(index, message)
                self.assertIn("length %d" % length, message)
        with self.assertRaisesRegex(IndexError, "empty"):
            S.VectorString().pop()
        with self.assertRaisesRegex(IndexError, "empty"):
            S.BeamGJ().DeckCrackGroup.pop()


class FileErrorTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_file_errors_are_os_errors_with_errno_and_path(self):
        missing = os.path.join(self.folder, "没有的目录", "p.json")
        joint = S.ConstructionJoint()
        cases = [
            (lambda p: S.KQ4Project("p").writeJsonAs(p), missing, errno.ENOENT, FileNotFoundError),
            (lambda p: S.KQ4Project("p").writeJsonAs(p), self.folder, errno.EISDIR, IsADirectoryError),
            (lambda p: joint.writeToFile(p), missing, errno.ENOENT, FileNotFoundError),
        ]
        for call, path, code, kind in cases:
            for given in (path, pathlib.Path(path)):
                with self.subTest(path=path, given=type(given).__name__):
                    with self.assertRaises(kind) as caught:
                        call(given)
                    self.assertEqual((caught.exception.errno, caught.exception.filename), (code, path))
        with self.assertRaises(OSError) as caught:
            S.KQ4Project("p").writeJson()
        self.assertEqual(caught.exception.errno, errno.EINVAL)
        self.assertEqual(os.listdir(self.folder), [])

    def test_a_folder_that_cannot_be_synced_gets_the_file_all_the_same(self):
        # The interpreter runs with a library preloaded that fails every
        # fsync of a folder: the file is in place and the error says so.
        shim = os.environ.get("SPANPY_FOLDER_SYNC_FAILS")
        if not shim:
            self.skipTest("ctest names the library that makes folder syncs fail")
        script = """if True:
            import json, sys
            import Spanpy as S
            errors = []
            for write in (lambda p: S.KQ4Project("new").writeJsonAs(p), lambda p: S.ConstructionJoint().writeToFile(p)):
                try:
                    write(sys.argv[1])
                except OSError as e:
                    errors.append([type(e).__name__, e.errno, e.filename, e.strerror])
            print(json.dumps(errors))
        """
        path = os.path.join(self.folder, "p.json")
        S.KQ4Project("old").writeJsonAs(path)
        preload = ":".join(p for p in (os.environ.get("LD_PRELOAD"), shim) if p)
        run = subprocess.run([sys.executable, "-c", script, path], env=dict(os.environ, LD_PRELOAD=preload),
                             capture_output=True, text=True, check=True)
        for kind, code, filename, message in json.loads(run.stdout):
            self.assertEqual((kind, code, filename), ("OSError", errno.EIO, path))
            self.assertEqual(message, "written, but not made durable: its folder could not be synced "
                                      "(%s)" % os.strerror(errno.EIO))
        self.assertEqual(len(json.loads(run.stdout)), 2)
        with open(path, encoding="utf-8") as f:
            self.assertIn("strTitle", json.load(f))  # the joint's file replaced the project's
        self.assertEqual(os.listdir(self.folder), ["p.json"])

    def test_paths_may_be_path_objects_bytes_and_any_text(self):
        names = ["项目.json", "mod😀el.json", "a b.json"]
        for name in names:
            S.KQ4Project("p").writeJsonAs(pathlib.Path(self.folder) / name)
        S.KQ4Project("p").writeJsonAs(os.path.join(self.folder, "bytes.json").encode())
        joint = S.ConstructionJoint()
        joint.writeToFile(pathlib.PurePosixPath(self.folder, "接缝.json"))
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(names + ["bytes.json", "接缝.json"]))
        for bad in (None, 1, ["p.json"]):
            with self.assertRaises(TypeError):
                S.KQ4Project().writeJsonAs(bad)


if __name__ == "__main__":
    unittest.main()
