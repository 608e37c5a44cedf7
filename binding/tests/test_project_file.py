"""A whole project as a user's script builds it: written as a project file,
read back with json, and the failures a script sees when writing."""

import ctypes
import errno
import gc
import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest

import Spanpy as S

GIRDERS = ("左边梁", "中梁1", "右边梁")


def build_model():
    """A small simply supported girder bridge, with every part a project
    holds; returns the model and the script objects added to it."""
    model = S.KQ4Model("简支T梁")
    general = model.generalInfo
    general.SetCommonItem("20m 简支T梁", "JTG3362-2018", 1.1, 0.8, "一般", "空间")
    general.SetCalcSetting(0, 0, 2, 0, 0, 0, 1.0, 0, 0, [])
    general.addComponentGroup("主梁", S.VectorString(GIRDERS))
    model.addMatDefine(S.MaterialDefine("C50", "混凝土", "JTG3362-2018"))

    bm = S.BridgeModel()
    for offset, girder in enumerate(GIRDERS):
        line = bm.addControlLine2D("L%d" % offset)
        line.addPoint(0.0, 2.0 * offset)
        line.addPoint(20.0, 2.0 * offset)
        beam = bm.addBeamByLine(girder, line, "0", "L")
        beam.setBaseData("", "混凝土梁")
        beam.densify(5.0)
    model.setBridgeModel(bm)

    stage = S.ConstructionJsonInterface("架梁")
    stage.setGeneralInfo(7, 20.0, 0.0, 0.0, "", False)
    for girder in GIRDERS:
        stage.install(girder, "全部")
        stage.addSupport1(girder + "-L", girder, "0")
        stage.addSupport2(girder + "-R", girder, "L", side=1)
    model.addConstruction(stage)

    operation = model.operation
    operation.SetGeneralInfo(3650, 25.0, -20.0, "二期恒载")
    surface = S.InfluenceSurface("汽车荷载", 20.0, "多车道", 0.5, 0.75)
    surface.addBridgeDeck("桥面")
    surface.setDeckLine("道路中线")
    surface.setLoad("公路-I级", 1.0, "人群", 1.0)
    lanes = surface.addMulArran(0.0, 20.0)
    lanes.addArran("车道", 3.75, 2, "中")
    operation.addInfluenceSurface(surface)
    operation.addPointLoad(S.PointLoad("检修荷载"))
    operation.addReactionForce("支反力", S.VectorString(["左边梁-L", "左边梁-R"]))

    knock = S.KnockAnalysisJsonInterface()
    knock.addPointLoad(S.PointLoad("船撞力", "撞击力"))
    model.addKnockAnalysis(knock)

    bars = S.SteelBar()
    bars.m_name = "左边梁"
    bar = S.lengthwaysSteelBarItem()
    bar.m_name, bar.m_steelType, bar.m_dDiameter = "底板纵筋", "HRB400", 16.0
    bar.addLayoutItem("底板", "底缘线", 40.0)
    bars.addLengthwaysSteelBarItem(bar)
    model.addSteelBar(bars)

    tendons = S.Tendon()
    tendons.m_name = "左边梁"
    tendon = S.tendonItem()
    tendon.SetTendon("N1", "中线", "钢绞线", "两端张拉")
    tendon.addTendonLayoutItem("N1-1", "梁体中心", -200.0, "", "1", 1)
    tendons.addtendon(tendon)
    model.addTendon(tendons)

    ribs = S.StiffeningRib()
    ribs.m_name = "加劲肋"
    model.addStiffeningRib(ribs)
    return model, stage


def build_project():
    project = S.KQ4Project("二号桥")
    model, stage = build_model()
    project.addModel(model)
    # Copies are taken at add time: none of this reaches the file.
    stage.name = "later"
    model.generalInfo.m_description = "later"
    model.operation.addPointLoad(S.PointLoad("later"))

    transverse = S.KQ4TLModel()
    transverse.SetItemType(101)
    transverse.m_GMstructdata.beam_num = 3
    project.addTLModel(transverse)
    return project


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


NOBODY = 65534


def as_ordinary_user(script, *args):
    """Runs a script in an interpreter of its own as an ordinary user: the
    user nobody when this one is the super-user, who may open any file.
    Returns what the script prints, read as JSON."""
    def drop():
        if os.geteuid() == 0:
            os.setgroups([])
            os.setgid(NOBODY)
            os.setuid(NOBODY)
    run = subprocess.run([sys.executable, "-c", script] + list(args), preexec_fn=drop, capture_output=True,
                         text=True, check=True)
    return json.loads(run.stdout)


# Writes a project to the path given and prints what it raised.
WRITE_AND_TELL = """if True:
    import json, sys
    import Spanpy as S
    try:
        S.KQ4Project("new").writeJsonAs(sys.argv[1])
        print(json.dumps(None))
    except OSError as e:
        print(json.dumps([type(e).__name__, e.errno, e.strerror, e.filename]))
"""


# In a file system of its own (folder, case): writes a small project, makes
# the file system read-only for the case "read-only", then writes one too
# large for the room and prints what it raised and what the file holds.
FILL_AND_TELL = """if True:
    import ctypes, json, os, sys
    import Spanpy as S
    folder, case = sys.argv[1], sys.argv[2]
    path = os.path.join(folder, "p.json")
    S.KQ4Project("old").writeJsonAs(path)
    if case == "read-only":
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.mount(b"tmpfs", folder.encode(), None, 32 | 1, None) != 0:  # MS_REMOUNT | MS_RDONLY
            sys.exit("remount: " + os.strerror(ctypes.get_errno()))
    try:
        S.KQ4Project("x" * 200000).writeJsonAs(path)
        print(json.dumps(None))
    except OSError as e:
        with open(path, encoding="utf-8") as f:
            print(json.dumps([type(e).__name__, e.errno, e.strerror, e.filename, json.load(f)["name"]]))
"""


def on_small_file_system(folder, script, *args):
    """Runs a script in an interpreter of its own, in a mount namespace of
    its own where a tmpfs of 64 KB is mounted on folder; skips the test
    where the process may not make one. Returns what it prints, read as
    JSON."""
    libc = ctypes.CDLL(None, use_errno=True)

    def enter():
        # CLONE_NEWNS; then "/" private (MS_REC | MS_PRIVATE), and the tmpfs.
        if (libc.unshare(0x00020000) != 0 or libc.mount(b"none", b"/", None, 0x4000 | 0x40000, None) != 0
                or libc.mount(b"tmpfs", folder.encode(), b"tmpfs", 0, b"size=64k") != 0):
            raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()))

    try:
        run = subprocess.run([sys.executable, "-c", script, folder] + list(args), preexec_fn=enter,
                             capture_output=True, text=True)
    except subprocess.SubprocessError as e:
        raise unittest.SkipTest("no file system of its own can be mounted here: %s" % e)
    if run.returncode != 0:
        raise AssertionError(run.stderr)
    return json.loads(run.stdout)


def what_stands_at(path):
    st = os.lstat(path)
    if stat.S_ISLNK(st.st_mode):
        return "link to " + os.readlink(path)
    if stat.S_ISREG(st.st_mode):
        return "file " + read_bytes(path).decode("utf-8")
    return "kind %o device %d" % (stat.S_IFMT(st.st_mode), st.st_rdev)


class ProjectFileTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_script_project_is_written_and_reads_back(self):
        path = os.path.join(self.folder, "二号桥.json")
        build_project().writeJsonAs(path)
        self.assertEqual(os.listdir(self.folder), ["二号桥.json"])  # the UTF-8 name as it is
        data = read_bytes(path)
        self.assertEqual(data.count(b"\n"), data.count(b"\r\n"))
        self.assertTrue(data.endswith(b"}\r\n"))
        doc = json.loads(data.decode("utf-8"))

        self.assertEqual(doc["name"], "二号桥")
        (model,) = doc["modelList"]
        self.assertEqual(model["name"], "简支T梁")
        self.assertEqual((model["generalInfo"]["m_description"], model["generalInfo"]["m_calcCode"]),
                         ("20m 简支T梁", "JTG3362-2018"))
        self.assertEqual([s["name"] for s in model["constructionList"]], ["架梁"])
        text = json.dumps(model, ensure_ascii=False)
        # code page 936 defaults of Spancore arrive converted
        for default in ("质心", "一般支座", "结构重力及附加重力", "整体坐标系"):
            self.assertIn(default, text)
        self.assertNotIn("later", text)
        for key, name in (("steelbars", "左边梁"), ("tendons", "左边梁"), ("stiffeningribs", "加劲肋")):
            self.assertEqual([item["m_name"] for item in model[key]], [name], key)
        (transverse,) = doc["TLmodelList"]
        self.assertEqual(transverse["m_GMstructdata"]["beam_num"], 3)
        self.assertTrue(transverse["m_ItemTypeStr"])

    def test_missing_folder_raises_and_writes_nothing(self):
        missing = os.path.join(self.folder, "没有的目录")
        path = os.path.join(missing, "p.json")
        with self.assertRaises(FileNotFoundError) as caught:
            build_project().writeJsonAs(path)
        self.assertEqual(caught.exception.filename, path)
        self.assertEqual(os.listdir(self.folder), [])

    def test_write_json_without_a_path_raises(self):
        # writeJson writes to the path that setProjectFile sets, which no
        # script can call: the error says so and names the method to use.
        with self.assertRaises(OSError) as caught:
            S.KQ4Project("p").writeJson()
        self.assertEqual(caught.exception.errno, errno.EINVAL)
        self.assertIn("setProjectFile", caught.exception.strerror)
        self.assertIn("writeJsonAs(path)", caught.exception.strerror)
        self.assertNotIn("Invalid argument", str(caught.exception))
        with self.assertRaises(TypeError):
            S.KQ4Project().writeJsonAs(None)

    def test_only_regular_files_are_replaced(self):
        # A FIFO, a socket or a device (here through a link) is refused with
        # the path, and so is a link that leads nowhere; nothing changes.
        os.mkfifo(os.path.join(self.folder, "pipe.json"))
        os.symlink("pipe.json", os.path.join(self.folder, "to-pipe.json"))
        os.symlink("missing.json", os.path.join(self.folder, "dangling.json"))
        os.mkdir(os.path.join(self.folder, "folder"))
        cases = [
            ("pipe.json", OSError, errno.EINVAL, "not a regular file"),
            ("to-pipe.json", OSError, errno.EINVAL, "not a regular file"),
            ("folder", IsADirectoryError, errno.EISDIR, os.strerror(errno.EISDIR)),
            ("dangling.json", FileNotFoundError, errno.ENOENT, os.strerror(errno.ENOENT)),
        ]
        before = {name: what_stands_at(os.path.join(self.folder, name)) for name in os.listdir(self.folder)}
        for name, kind, code, message in cases:
            path = os.path.join(self.folder, name)
            with self.subTest(name=name):
                with self.assertRaises(OSError) as caught:
                    S.KQ4Project("new").writeJsonAs(path)
                self.assertIs(type(caught.exception), kind)
                self.assertEqual((caught.exception.errno, caught.exception.strerror, caught.exception.filename),
                                 (code, message, path))
                self.assertEqual({n: what_stands_at(os.path.join(self.folder, n)) for n in os.listdir(self.folder)},
                                 before)

    def test_what_an_ordinary_user_may_not_write_is_refused(self):
        # /dev/null through a link of the test's own is no regular file; a
        # file of mode 0444 is refused as open(path, "w") refuses it. The
        # writer runs as an ordinary user.
        os.chmod(self.folder, 0o777)
        link = os.path.join(self.folder, "null.json")
        os.symlink("/dev/null", link)
        read_only = os.path.join(self.folder, "read-only.json")
        S.KQ4Project("old").writeJsonAs(read_only)
        os.chmod(read_only, 0o444)
        before = {name: what_stands_at(os.path.join(self.folder, name)) for name in os.listdir(self.folder)}
        null = os.stat("/dev/null")
        self.assertEqual(as_ordinary_user(WRITE_AND_TELL, link), ["OSError", errno.EINVAL, "not a regular file", link])
        self.assertEqual(as_ordinary_user(WRITE_AND_TELL, read_only),
                         ["PermissionError", errno.EACCES, os.strerror(errno.EACCES), read_only])
        self.assertEqual({n: what_stands_at(os.path.join(self.folder, n)) for n in os.listdir(self.folder)}, before)
        after = os.stat("/dev/null")
        self.assertTrue(stat.S_ISCHR(after.st_mode))
        self.assertEqual(after.st_rdev, null.st_rdev)

    def test_a_folder_that_refuses_the_new_file_is_named(self):
        # The file may be written, but its folder cannot take the new file
        # that replaces it: the error names the folder, the cause.
        os.chmod(self.folder, 0o777)
        closed = os.path.join(self.folder, "closed")
        os.mkdir(closed)
        path = os.path.join(closed, "p.json")
        S.KQ4Project("old").writeJsonAs(path)
        os.chmod(path, 0o666)
        os.chmod(closed, 0o555)
        self.addCleanup(os.chmod, closed, 0o755)
        self.assertEqual(as_ordinary_user(WRITE_AND_TELL, path),
                         ["PermissionError", errno.EACCES, os.strerror(errno.EACCES), closed])
        self.assertEqual(what_stands_at(path), "file " + read_bytes(path).decode("utf-8"))
        self.assertEqual(os.listdir(closed), ["p.json"])

    def test_a_full_or_read_only_file_system_is_the_folders_refusal(self):
        # Full of data, or read-only over the file there: OSError with the
        # system's errno names the folder, and the file stays as it was.
        for case, code in (("full", errno.ENOSPC), ("read-only", errno.EROFS)):
            with self.subTest(case=case):
                folder = os.path.join(self.folder, case)
                os.mkdir(folder)
                self.assertEqual(on_small_file_system(folder, FILL_AND_TELL, case),
                                 ["OSError", code, os.strerror(code), folder, "old"])


class ModelTest(unittest.TestCase):
    def test_general_and_operation_refer_into_the_model(self):
        model = S.KQ4Model("M")
        general, operation = model.generalInfo, model.operation
        general.m_calcCode = "JTG"
        self.assertEqual(model.generalInfo.m_calcCode, "JTG")
        operation.addForcedDisplacement(S.ForcedDisplacement("沉降", "S1"))
        model.operation = S.OperationJsonInterface()
        del model
        gc.collect()
        self.assertEqual(general.m_calcCode, "JTG")  # the model lives on through the reference
        with self.assertRaises(TypeError):
            S.KQ4Model().operation = None

    def test_piers_cannot_be_added(self):
        model = S.KQ4Model()
        for value in (None, 1, S.BridgeModel(), S.Foundation()):
            with self.assertRaises(TypeError):
                model.addPierInfo(value)


if __name__ == "__main__":
    unittest.main()
