"""A Python program that evaluates sections in a multiprocessing pool of
the fork start method while threads of its own evaluate sections: every
task gives its outline, whatever the threads held when the pool forked.
Spanpy binds no evaluation of an outline, so the sections are evaluated by
a small library linked with Spancore (section-evaluator, built beside it),
called through ctypes, which lets other threads run meanwhile."""

import ctypes
import multiprocessing
import os
import threading
import unittest

import Spanpy  # noqa: F401 -- loads Spancore as a Python program has it

EVALUATOR = os.path.join(os.path.dirname(os.path.abspath(Spanpy.__file__)), "..", "libsection-evaluator.so")
TRIANGLE = (b"Section0.Region[1].Point[1].x = 0 Section0.Region[1].Point[1].y = 0\n"
            b"Section0.Region[1].Point[2].x = H Section0.Region[1].Point[2].y = 0\n"
            b"Section0.Region[1].Point[3].x = 0 Section0.Region[1].Point[3].y = H\n")


def regions(_=None):
    return evaluator.spanworkScriptRegions(TRIANGLE)


evaluator = None
if os.path.exists(EVALUATOR):
    evaluator = ctypes.CDLL(EVALUATOR)
    evaluator.spanworkScriptRegions.argtypes = [ctypes.c_char_p]
    evaluator.spanworkScriptRegions.restype = ctypes.c_int


@unittest.skipIf(evaluator is None, "section-evaluator is not built")
@unittest.skipIf("libasan" in os.environ.get("LD_PRELOAD", ""),
                 "this compiler's AddressSanitizer does not lock its allocator across a fork: a child forked while "
                 "another thread allocates may hang in the sanitizer itself")
class ForkPoolTest(unittest.TestCase):
    def test_a_fork_pool_gives_every_outline(self):
        stop = threading.Event()
        failures = []

        def evaluate_until_stopped():
            while not stop.is_set():
                if regions() != 1:
                    failures.append(1)

        threads = [threading.Thread(target=evaluate_until_stopped) for _ in range(4)]
        for t in threads:
            t.start()
        try:
            context = multiprocessing.get_context("fork")
            for _ in range(3):
                with context.Pool(4) as pool:
                    # A guard against a hang, not a measure of time.
                    results = pool.map_async(regions, range(32)).get(timeout=120)
                self.assertEqual(results, [1] * 32)
        finally:
            stop.set()
            for t in threads:
                t.join()
        self.assertEqual(failures, [])


if __name__ == "__main__":
    unittest.main()
