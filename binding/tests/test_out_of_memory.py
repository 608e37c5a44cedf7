"""A script that runs out of memory: a save or a node builder that cannot
have the memory it needs raises MemoryError, and the interpreter goes on with
the project, the file and the component as they were. Each run is a forked
child whose address space may grow by a limit only."""

import json
import os
import resource
import tempfile
import unittest

import Spanpy as S

UNDER_ASAN = "libasan" in os.environ.get("LD_PRELOAD", "")

# How a child ended.
DONE, MEMORY_ERROR, OTHER_ERROR, CHANGED = 20, 21, 22, 23


def vm_size():
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no VmSize")


def under_limit(limit_mb, call, kept):
    """Runs call() in a child whose address space may grow by limit_mb; its
    outcome, or minus the signal that ended it."""
    pid = os.fork()
    if pid == 0:
        code = OTHER_ERROR
        try:
            resource.setrlimit(resource.RLIMIT_AS, (vm_size() + limit_mb * 2**20, resource.RLIM_INFINITY))
            try:
                call()
                code = DONE
            except MemoryError:
                resource.setrlimit(resource.RLIMIT_AS, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
                code = MEMORY_ERROR if kept() else CHANGED
        finally:
            os._exit(code)
    _, status = os.waitpid(pid, 0)
    return -os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)


def girder(length):
    bm = S.BridgeModel()
    line = bm.addControlLine2D("轴线")
    line.addPoint(0.0, 0.0)
    line.addPoint(length, 0.0)
    return bm, bm.addBeamByLine("主梁", line, "0", "L")


def positions(beam):
    return [(node.beginDist, node.strBeginDist, node.id) for node in beam.nodesInGJ]


@unittest.skipIf(UNDER_ASAN, "AddressSanitizer's shadow memory outgrows any address-space limit")
class OutOfMemoryTest(unittest.TestCase):
    def test_a_save_out_of_memory_raises_memory_error(self):
        # 12,000 nodes, saved over an older file under limits from 1 MB up
        # to enough, by 2 MB.
        project = S.KQ4Project("大项目")
        model = S.KQ4Model("主桥")
        bm, beam = girder(3000.0)
        beam.densify(0.25)
        model.setBridgeModel(bm)
        project.addModel(model)
        with tempfile.TemporaryDirectory() as folder, tempfile.TemporaryDirectory() as elsewhere:
            # The project, unchanged, writes what it wrote before.
            written = os.path.join(elsewhere, "written.json")
            project.writeJsonAs(written)
            with open(written, "rb") as text:
                expected = text.read()

            def kept():
                project.writeJsonAs(written)
                with open(written, "rb") as text:
                    return text.read() == expected

            path = os.path.join(folder, "big.json")
            with open(path, "w") as old:
                old.write("{}\n")
            outcomes = []
            for limit_mb in range(1, 300, 2):
                outcomes.append(under_limit(limit_mb, lambda: project.writeJsonAs(path), kept))
                if outcomes[-1] == DONE:
                    break
                with open(path) as old:
                    self.assertEqual(old.read(), "{}\n", limit_mb)
                self.assertEqual(os.listdir(folder), ["big.json"], limit_mb)
            self.assertGreater(len(outcomes), 3, outcomes)
            self.assertEqual(outcomes, [MEMORY_ERROR] * (len(outcomes) - 1) + [DONE])
            with open(path, encoding="utf-8") as saved:
                nodes = json.load(saved)["modelList"][0]["bridgeModel"]["beamGJGroup"][0]["nodesInGJ"]
            self.assertEqual(len(nodes), len(beam.nodesInGJ))

    def test_a_densify_out_of_memory_leaves_the_component(self):
        bm, beam = girder(20000.0)
        beam.densify(1000.0)
        before = positions(beam)
        for limit_mb in (8, 24, 64, 160):
            with self.subTest(limit_mb=limit_mb):
                self.assertEqual(under_limit(limit_mb, lambda: beam.densify(0.001),
                                             lambda: positions(beam) == before), MEMORY_ERROR)
        self.assertEqual(positions(beam), before)


if __name__ == "__main__":
    unittest.main()
