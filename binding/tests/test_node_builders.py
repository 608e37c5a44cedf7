"""The node builders a script reaches (addNodes, densify, addSpecNode): what
is not a finite number is refused naming the argument, and a huge count or
a tiny step costs what the nodes added cost."""

import math
import unittest

import Spanpy as S

MOST = 2 ** 31 - 1


def girder(length=20.0):
    bm = S.BridgeModel()
    line = bm.addControlLine2D("A")
    line.addPoint(0.0, 0.0)
    line.addPoint(length, 0.0)
    return bm, bm.addBeamByLine("G1", line, "0", "L")


def positions(beam):
    return [n.beginDist for n in beam.nodesInGJ]


def next_id():
    """The ID the next object draws (drawing it)."""
    return S.BeamGJ().id


class NotFiniteTest(unittest.TestCase):
    def test_what_is_not_finite_is_refused_naming_the_argument(self):
        nan, inf = float("nan"), float("inf")
        cases = [
            (lambda b: b.addNodes(nan, 1.0, 3), "start"),
            (lambda b: b.addNodes(-inf, 1.0, 3), "start"),
            (lambda b: b.addNodes(0.0, nan, 10 ** 6), "step"),
            (lambda b: b.addNodes(0.0, inf, 3), "step"),
            (lambda b: b.addNodes(start=0.0, step=-inf, count=3), "step"),
            (lambda b: b.densify(nan), "step"),
            (lambda b: b.densify(inf), "step"),
            (lambda b: b.addSpecNode(nan, "D1"), "position"),
            (lambda b: b.addSpecNode(inf, "D1"), "position"),
        ]
        for call, argument in cases:
            bm, beam = girder()
            before = positions(beam)
            with self.subTest(argument=argument):
                with self.assertRaises(ValueError) as caught:
                    call(beam)
                self.assertIn(argument, str(caught.exception))
                self.assertRegex(str(caught.exception), "nan|inf")
                self.assertEqual(positions(beam), before)

    def test_a_step_of_zero_or_below_is_refused_naming_it(self):
        cases = [
            (lambda b: b.densify(0.0), "densify: step must be greater than 0, not 0"),
            (lambda b: b.densify(-1.0), "densify: step must be greater than 0, not -1"),
            (lambda b: b.addNodes(1.0, 0.0, 3), "addNodes: step must be greater than 0, not 0"),
            (lambda b: b.addNodes(start=19.5, step=-0.5, count=10), "addNodes: step must be greater than 0, not -0.5"),
        ]
        for call, message in cases:
            bm, beam = girder()
            first = next_id()
            with self.subTest(message=message):
                with self.assertRaises(ValueError) as caught:
                    call(beam)
                self.assertEqual(str(caught.exception), message)
                self.assertEqual(positions(beam), [0.0, 20.0])
                self.assertEqual(next_id(), first + 1)

    def test_positions_outside_the_component_are_dropped_silently(self):
        bm, beam = girder()
        beam.addNodes(25.0, 1.0, 10)
        self.assertIsNone(beam.addSpecNode(-1.0, "D0"))
        self.assertIsNone(beam.addSpecNode(1e308, "D0"))
        self.assertEqual(positions(beam), [0.0, 20.0])


class BoundedTest(unittest.TestCase):
    def test_a_huge_count_adds_what_lies_on_the_component(self):
        bm, beam = girder()
        first = next_id()
        beam.addNodes(0.5, 0.5, MOST)
        self.assertEqual(positions(beam), [0.0, 20.0] + [0.5 * k for k in range(1, 40)])
        self.assertEqual([n.strBeginDist for n in beam.nodesInGJ][2:5], ["0.5", "1", "1.5"])
        # The IDs run on as they did: one for every candidate offered, that
        # is all but 20.0, skipped beside the end node.
        self.assertEqual(next_id() - first, 1 + (MOST - 1))


    def test_a_step_too_small_for_the_length_is_refused(self):
        # 20 m / 1e-9 asks for 2e10 nodes, more than a count holds.
        bm, beam = girder()
        with self.assertRaises(ValueError) as caught:
            beam.densify(step=1e-9)
        self.assertEqual(str(caught.exception),
                         "densify: a step of 1e-09 asks for 2e+10 nodes over 20 m, more than 2147483647")
        self.assertEqual(positions(beam), [0.0, 20.0])

    def test_a_tiny_step_adds_nodes_0_03_apart(self):
        bm, beam = girder()
        beam.densify(1e-8)
        added = positions(beam)[2:]
        self.assertGreater(len(added), 600)
        self.assertGreaterEqual(added[0], 0.5)
        self.assertLessEqual(added[-1], 19.5)
        gaps = [b - a for a, b in zip(added, added[1:])]
        self.assertTrue(all(0.03 <= g < 0.03 + 1e-7 for g in gaps), (min(gaps), max(gaps)))


if __name__ == "__main__":
    unittest.main()
