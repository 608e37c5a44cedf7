"""Arguments whose conversion runs script code.

Converting a number, index, flag, sequence or path argument may call the
argument's own __float__, __index__, __bool__, __getitem__ or __fspath__,
which may grow the very list that holds the object a call works on. Every
call must then work on the element as it is after all its arguments are
converted, never on where it was before (run under ASan this table reads no
freed memory)."""

import os
import tempfile
import unittest

import Spanpy as S

GROWTH = 300


class Hostile:
    """A value that runs act() each time it is converted."""

    def __init__(self, value, act):
        self.value, self.act = value, act

    def __float__(self):
        self.act()
        return float(self.value)

    def __index__(self):
        self.act()
        return int(self.value)

    def __bool__(self):
        self.act()
        return bool(self.value)

    def __fspath__(self):
        self.act()
        return self.value


class HostileSequence:
    """A sequence that runs act() when it is first read."""

    def __init__(self, items, act):
        self.items, self.act, self.acted = list(items), act, False

    def __len__(self):
        return len(self.items)

    def __getitem__(self, i):
        if not self.acted:
            self.acted = True
            self.act()
        return self.items[i]


def girder_model():
    bm = S.BridgeModel()
    line = bm.addControlLine2D("A")
    line.addPoint(0.0, 0.0)
    line.addPoint(20.0, 0.0)
    beam = bm.addBeamByLine("G1", line, "0", "L")
    return bm, beam


def more_beams(bm):
    return lambda: [bm.addBeamByLine("X%d" % i, bm.controlLines[0], "0", "L") for i in range(GROWTH)]


def more_lines(bm):
    return lambda: [bm.addControlLine2D("L%d" % i) for i in range(GROWTH)]


def more_nodes(beam):
    return lambda: [beam.addSpecNode(0.1 + 0.05 * i, "N%d" % i) for i in range(GROWTH)]


def positions(bm):
    return sorted(n.beginDist for n in bm.beamGJGroup[0].nodesInGJ)


class HostileArgumentTest(unittest.TestCase):
    def test_calls_on_moved_elements(self):
        def densify():
            bm, beam = girder_model()
            beam.densify(Hostile(5.0, more_beams(bm)))
            return positions(bm), [0.0, 5.0, 10.0, 15.0, 20.0]

        def spec_node():
            bm, beam = girder_model()
            node = beam.addSpecNode(Hostile(7.5, more_beams(bm)), "D1")
            names = [n.specialName for n in bm.beamGJGroup[0].nodesInGJ]
            return (node.specialName, node.beginDist, names.count("D1")), ("D1", 7.5, 1)

        def add_nodes():
            bm, beam = girder_model()
            beam.addNodes(Hostile(2.0, more_beams(bm)), 4.0, Hostile(3, more_beams(bm)))
            return positions(bm), [0.0, 2.0, 6.0, 10.0, 20.0]

        def flags():
            bm, beam = girder_model()
            beam.setInfo(Hostile(True, more_beams(bm)), bMirrorSection=Hostile(True, more_beams(bm)))
            info = bm.beamGJGroup[0].beamInfo
            return (info.bvertGj, info.bMirrorSection), (True, True)

        def line_point():
            bm, beam = girder_model()
            line = bm.controlLines[0]
            line.addPoint(Hostile(30.0, more_lines(bm)), 0.0)
            again = bm.addBeamByLine("G2", bm.controlLines[0], "0", "L")
            again.densify(10.0)
            return sorted(n.beginDist for n in again.nodesInGJ), [0.0, 10.0, 20.0, 30.0]

        def control_point():
            sec = S.Kq4Section("S")
            param = sec.createAndAddParam("H", 1.0, "")
            grow = lambda: [sec.createAndAddParam("P%d" % i, 0.0, "") for i in range(GROWTH)]
            param.addControlPoint(Hostile(0.5, grow), 2.0)
            return [(p.x, p.y) for p in param.controlPointTable], [(0.5, 2.0)]

        def member_value():
            bm, beam = girder_model()
            node = beam.nodesInGJ[1]
            node.constraintWidth = Hostile(0.4, more_nodes(beam))
            return bm.beamGJGroup[0].nodesInGJ[1].constraintWidth, 0.4

        def member_list():
            bm, beam = girder_model()
            crack = S.DeckCrack()
            crack.startPosition = 3.0
            beam.DeckCrackGroup = HostileSequence([crack, crack], more_beams(bm))
            return [c.startPosition for c in bm.beamGJGroup[0].DeckCrackGroup], [3.0, 3.0]

        def member_list_insert():
            bm, beam = girder_model()
            crack = S.DeckCrack()
            crack.startPosition = 4.0
            beam.DeckCrackGroup.insert(Hostile(0, more_beams(bm)), crack)
            beam.DeckCrackGroup[Hostile(0, more_beams(bm))] = crack
            return [c.startPosition for c in bm.beamGJGroup[0].DeckCrackGroup], [4.0]

        def reference_argument():
            # Both points are references into a line that the sag's
            # conversion moves; the call copies them as they are then.
            bm, beam = girder_model()
            origin = bm.controlLines[0].pl2D.origin
            origin.X = 3.0
            cable = bm.addMainCable2D(origin, origin, Hostile(10.0, more_lines(bm)), 1, 0)
            return (cable.controlH, bm.controlLines[0].pl2D.origin.X), (10.0, 3.0)

        def text_list_insert():
            stage = S.ConstructionJsonInterface("S")
            stage.addPreventOverturn(S.PreventOverturn("p", "1", "2"))
            points = stage.m_data_prevent_oveturns[0].point
            grow = lambda: [stage.addPreventOverturn(S.PreventOverturn("q%d" % i, "1", "2")) for i in range(GROWTH)]
            points.insert(Hostile(0, grow), "first")
            return list(stage.m_data_prevent_oveturns[0].point)[0], "first"

        def text_list_iteration():
            stage = S.ConstructionJsonInterface("S")
            stage.addPreventOverturn(S.PreventOverturn("p", "1", "2"))
            points = stage.m_data_prevent_oveturns[0].point
            points.extend(["a", "b"])
            expected = list(points)
            seen = []
            for text in points:
                if not seen:
                    for i in range(GROWTH):
                        stage.addPreventOverturn(S.PreventOverturn("q%d" % i, "1", "2"))
                seen.append(text)
            return seen, expected

        def node_list_iteration():
            bm, beam = girder_model()
            seen = []
            for node in beam.nodesInGJ:
                if not seen:
                    more_beams(bm)()
                seen.append(node.beginDist)
            return seen, [0.0, 20.0]

        def written_joint():
            with tempfile.TemporaryDirectory() as folder:
                bm, beam = girder_model()
                joint = S.ConstructionJoint()
                joint.setData(True, "湿接缝", "1", "main")
                joint.writeToFile(Hostile(os.path.join(folder, "j.json"), more_beams(bm)))
                return os.listdir(folder), ["j.json"]

        cases = [densify, spec_node, add_nodes, flags, line_point, control_point, member_value, member_list,
                 member_list_insert, reference_argument, text_list_insert, text_list_iteration,
                 node_list_iteration, written_joint]
        for case in cases:
            with self.subTest(case=case.__name__):
                got, expected = case()
                self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
