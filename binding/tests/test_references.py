"""References into Spancore objects: results, members, list items.

A reference keeps its owner alive and finds its element again on every use,
so a reference kept across growth of its list still reads its own element
and never freed memory."""

import gc
import re
import unittest

import Spanpy as S

MANY = 10000


def line_model(length=20.0):
    bm = S.BridgeModel()
    line = bm.addControlLine2D("A")
    line.addPoint(0.0, 0.0)
    line.addPoint(length, 0.0)
    return bm


class ReferenceResultTest(unittest.TestCase):
    def test_results_write_through_to_the_parent(self):
        # (maker of the parent, method, arguments, parent's list)
        p1, p2 = S.Point(), S.Point()
        p2.X = 100.0
        cases = [
            (S.BridgeModel, "addControlLine2D", ("L",), lambda bm: bm.controlLines),
            (S.BridgeModel, "addControlLine3D", ("L",), lambda bm: bm.controlLines),
            (S.BridgeModel, "addControlLinePoints", ("L",), lambda bm: bm.controlLines),
            (line_model, "addBeamByLine", ("G", S.ControlPolyLine(), "0", "L"), lambda bm: bm.beamGJGroup),
            (S.BridgeModel, "addMainCable2D", (p1, p2, 10.0, 1, 0), lambda bm: bm.mainCables2D),
            (S.BridgeModel, "addMainCable3D", ([S.CableNode(), S.CableNode()],), lambda bm: bm.mainCables3D),
        ]
        for make, method, args, items in cases:
            with self.subTest(method=method):
                parent = make()
                result = getattr(parent, method)(*args)
                named = result.beamInfo if method == "addBeamByLine" else result
                named.name = "changed"
                stored = items(parent)[-1]
                self.assertEqual((stored.beamInfo if method == "addBeamByLine" else stored).name, "changed")
                # keep-alive: the parent lives on through the result
                del parent, stored
                gc.collect()
                self.assertEqual(named.name, "changed")

    def test_spec_node_reference_or_none(self):
        bm = line_model()
        beam = bm.addBeamByLine("G1", bm.controlLines[0], "0", "L")
        beam.densify(5.0)
        self.assertEqual([n.beginDist for n in bm.beamGJGroup[0].nodesInGJ], [0.0, 20.0, 5.0, 10.0, 15.0])
        node = beam.addSpecNode(7.5, "D1")
        node.bSpanLine = True
        node.constraintWidth = 0.4
        stored = [n for n in bm.beamGJGroup[0].nodesInGJ if n.specialName == "D1"]
        self.assertEqual([(n.bSpanLine, n.constraintWidth) for n in stored], [(True, 0.4)])
        self.assertIsNone(beam.addSpecNode(0.0, "D0"))
        del bm, beam
        gc.collect()
        self.assertEqual(node.specialName, "D1")

    def test_line_given_to_add_beam_by_line_is_read_at_the_call(self):
        bm = S.BridgeModel()
        line = bm.addControlLine2D("A")
        line.addPoint(0.0, 0.0)
        line.addPoint(30.0, 40.0)
        beam = bm.addBeamByLine("G", line, "0", "L")
        self.assertEqual(beam.lcInformation.controlLine, "A")
        self.assertEqual(len(bm.controlLines), 1)  # the line is copied, not added


class StaleReferenceTest(unittest.TestCase):
    def check_kept(self, first, read, items, grow, write, index=0):
        """Keeps first (at index in its list), grows the list MANY times,
        reads and writes through first and reads it back via the parent."""
        before = read(first)
        for i in range(MANY):
            grow(i)
        self.assertEqual(read(first), before)
        write(first)
        self.assertEqual(read(items()[index]), read(first))
        self.assertNotEqual(read(items()[-1]), read(first))

    def test_kept_results_survive_growth(self):
        bm = line_model()
        first = bm.controlLines[0]
        self.check_kept(first, lambda l: (l.name, l.pl2D.origin.X, l.typeID, l.length),
                        lambda: bm.controlLines,
                        lambda i: bm.addControlLine2D("n%d" % i),
                        lambda l: setattr(l, "name", "kept"))
        self.assertEqual(bm.controlLines[0].name, "kept")

        bm = line_model()
        first = bm.addBeamByLine("G0", bm.controlLines[0], "0", "L")
        self.check_kept(first, lambda b: (b.getName(), b.id, len(b.nodesInGJ)),
                        lambda: bm.beamGJGroup,
                        lambda i: bm.addBeamByLine("G%d" % (i + 1), bm.controlLines[0], "0", "L"),
                        lambda b: b.beamInfo.__setattr__("name", "kept"))
        self.assertEqual(bm.beamGJGroup[0].beamInfo.name, "kept")

        bm = S.BridgeModel()
        a, b = S.Point(), S.Point()
        b.X = 50.0
        first = bm.addMainCable2D(a, b, 5.0, 2, 0)
        self.check_kept(first, lambda c: (c.name, c.id, c.fixPointNumber),
                        lambda: bm.mainCables2D,
                        lambda i: bm.addMainCable2D(a, b, 5.0, 3, 0),
                        lambda c: setattr(c, "name", "kept"))

    def test_kept_node_survives_growth_of_the_node_list(self):
        bm = S.BridgeModel()
        line = bm.addControlLine2D("A")
        line.addPoint(0.0, 0.0)
        line.addPoint(2.0 * MANY, 0.0)
        beam = bm.addBeamByLine("G", line, "0", "L")
        first = beam.addSpecNode(1.0, "N0")
        self.check_kept(first, lambda n: (n.specialName, n.beginDist, n.id),
                        lambda: beam.nodesInGJ,
                        lambda i: beam.addSpecNode(2.0 + i, "N%d" % (i + 1)),
                        lambda n: setattr(n, "constraintWidth", 1.5), index=2)
        self.assertEqual(beam.nodesInGJ[2].constraintWidth, 1.5)

    def test_kept_lane_section_survives_growth(self):
        surface = S.InfluenceSurface()
        first = surface.addMulArran(3.0, 0.0)
        self.check_kept(first, lambda sec: (sec.x, sec.y),
                        lambda: surface.mulArrange,
                        lambda i: surface.addMulArran(10.0 + i, 1.0),
                        lambda sec: setattr(sec, "y", -1.5))
        self.assertEqual((surface.mulArrange[0].x, surface.mulArrange[0].y), (3.0, -1.5))
        first.addArran("车道", 3.5, 2, "左")  # calls reach the surface's element too
        surface.mulArrange = []
        with self.assertRaises(IndexError):
            first.x
        del surface
        gc.collect()
        with self.assertRaises(IndexError):
            first.addArran("车道", 3.5, 2, "左")

    def test_kept_items_survive_growth(self):
        bm = line_model()
        bm.addBeamByLine("G0", bm.controlLines[0], "0", "L")
        beams = bm.beamGJGroup
        item = beams[0]
        listed = bm.controlLines[0]
        iterated = next(iter(bm.beamGJGroup))
        for i in range(MANY):
            beams.append(S.BeamGJ("B%d" % i))
            bm.addControlLine2D("n%d" % i)
        self.assertEqual((item.getName(), iterated.getName(), listed.name), ("G0", "G0", "A"))
        item.beamInfo.weightFactor = 2.0
        self.assertEqual(bm.beamGJGroup[0].beamInfo.weightFactor, 2.0)

    def test_emptied_list_gives_index_error(self):
        bm = line_model()
        line = bm.controlLines[0]
        beam = bm.addBeamByLine("G", line, "0", "L")
        node = beam.nodesInGJ[0]
        info = beam.beamInfo
        item = bm.beamGJGroup[0]
        bm.controlLines = []
        bm.beamGJGroup = S.VectorBeamGJ()
        for stale in (lambda: line.name, lambda: beam.getName(), lambda: node.id,
                      lambda: info.name, lambda: item.id, lambda: line.addPoint(1.0, 1.0)):
            with self.assertRaises(IndexError):
                stale()
        with self.assertRaises(IndexError):
            bm.addComponent(beam)  # as an argument too
        self.assertEqual(len(bm.beamGJGroup), 0)

    def test_a_new_reference_after_reallocation_reads_its_own_element(self):
        # Old references keep their token, so a new element at a reused
        # address is never taken for an old reference.
        bm = S.BridgeModel()
        kept = [bm.addControlLine2D("L%d" % i) for i in range(200)]
        current = list(bm.controlLines)
        self.assertEqual([line.name for line in kept], [line.name for line in current])
        self.assertEqual(len({id(line) for line in current} | {id(k) for k in kept}), 400)


def stale(place):
    """The IndexError of a reference whose place holds another element now."""
    return "no longer exists at %s:" % re.escape(place)


def three_lines():
    bm = S.BridgeModel()
    for name in "ABC":
        bm.addControlLine2D(name)
    return bm


def pier_girder():
    """A 40 m girder whose special node D1 is appended after R."""
    bm = line_model(40.0)
    girder = bm.addBeamByLine("G", bm.controlLines[0], "0", "L")
    return bm, girder, girder.addSpecNode(21.0, "D1")


class MovedElementTest(unittest.TestCase):
    """A reference follows its element while that place holds it; whatever
    puts another element there (a sort, removing or inserting before the end,
    assigning the list or what holds it) makes it raise, naming the list and
    the index, and never reach the element now at its place."""

    def test_a_look_up_that_sorts_the_nodes(self):
        for look_up in (lambda g: g.setSection("L", "L", "S1"), lambda g: g.setConstruction("L", "R", "B1")):
            with self.subTest(look_up=look_up):
                bm, girder, pier = pier_girder()
                look_up(girder)
                with self.assertRaisesRegex(IndexError, stale("BeamGJ.nodesInGJ[2]")):
                    pier.bSpanLine = True
                with self.assertRaisesRegex(IndexError, stale("BeamGJ.nodesInGJ[2]")):
                    pier.specialName
                nodes = bm.beamGJGroup[0].nodesInGJ
                self.assertEqual([(n.specialName, n.bSpanLine) for n in nodes],
                                 [("L", False), ("D1", False), ("R", False)])
                again = nodes[1]
                self.assertNotEqual(again, pier)
                again.bSpanLine = True
                self.assertEqual(girder.nodesInGJ[1].bSpanLine, True)

    def test_a_look_up_that_moves_nothing_keeps_the_reference(self):
        bm, girder, pier = pier_girder()
        girder.setSection("D1", "L", "S1")  # sorts: L D1 R
        pier = girder.nodesInGJ[1]
        girder.setSection("R", "L", "S2")  # in order already
        girder.setConstruction("L", "D1", "B1")
        pier.bSpanLine = True
        self.assertEqual([n.bSpanLine for n in girder.nodesInGJ], [False, True, False])
        self.assertEqual(pier, girder.nodesInGJ[1])

    def test_list_edits_that_move_the_kept_element(self):
        # (edit of the view of three lines A B C, index kept, names after it)
        other = S.ControlPolyLine()
        other.name = "X"
        edits = [
            ("del before", lambda cl: cl.__delitem__(0), 1, "BCX"),
            ("del slice", lambda cl: cl.__delitem__(slice(0, 1)), 1, "BCX"),
            ("pop before", lambda cl: cl.pop(0), 1, "BCX"),
            ("remove before", lambda cl: cl.remove(cl[0]), 1, "BCX"),
            ("insert before", lambda cl: cl.insert(0, other), 1, "XABC"),
            ("insert far before", lambda cl: cl.insert(-100, other), 1, "XABC"),
            ("slice shortened", lambda cl: cl.__setitem__(slice(0, 1), []), 1, "BCX"),
            ("slice lengthened", lambda cl: cl.__setitem__(slice(0, 1), [other, other]), 1, "XXBC"),
            ("pop, then append", lambda cl: (cl.pop(), cl.append(other)), 2, "ABX"),
            ("del last, then append", lambda cl: (cl.__delitem__(-1), cl.append(other)), 2, "ABX"),
            ("clear, then refill", lambda cl: (cl.clear(), cl.extend([other] * 3)), 1, "XXX"),
        ]
        for what, edit, index, names in edits:
            with self.subTest(what):
                bm = three_lines()
                kept = bm.controlLines[index]
                edit(bm.controlLines)
                if len(bm.controlLines) < 3:
                    bm.controlLines.append(other)
                with self.assertRaisesRegex(IndexError, stale("BridgeModel.controlLines[%d]" % index)):
                    kept.name = "changed"
                self.assertEqual("".join(line.name for line in bm.controlLines), names)
                with self.assertRaises(IndexError):
                    bm.addBeamByLine("G", kept, "0", "L")  # as an argument too
                self.assertEqual(len(bm.beamGJGroup), 0)

    def test_assigning_a_list_or_what_holds_it(self):
        def assigned(bm):
            bm.controlLines = [bm.controlLines[2], bm.controlLines[0]]
            bm.addControlLine2D("D")

        def emptied_and_refilled(bm):
            bm.controlLines = []
            for name in "DEF":
                bm.addControlLine2D(name)

        for edit in (assigned, emptied_and_refilled):
            with self.subTest(edit.__name__):
                bm = three_lines()
                kept = bm.controlLines[1]
                key = hash(kept)
                edit(bm)
                with self.assertRaisesRegex(IndexError, stale("BridgeModel.controlLines[1]")):
                    kept.name
                self.assertNotEqual(kept, bm.controlLines[1])
                self.assertEqual((kept, hash(kept)), (kept, key))

        stage = S.ConstructionJsonInterface("S")
        buckling = S.BucklingAnalysis()
        buckling.addlinearLoad(S.BucklingLinearLoad())
        for reassign in (lambda: stage.setBuckling(buckling), lambda: setattr(stage, "m_data_buckling", buckling)):
            with self.subTest(reassign=reassign):
                stage.setBuckling(buckling)
                load = stage.m_data_buckling.linear[0]
                reassign()
                with self.assertRaisesRegex(IndexError, stale("BucklingAnalysis.linear[0]")):
                    load.name = "changed"
                self.assertEqual(stage.m_data_buckling.linear[0].name, buckling.linear[0].name)

    def test_item_assignment_copies_into_the_place(self):
        # The place keeps its reference; lists inside the replaced element
        # are assigned with it.
        bm, girder, pier = pier_girder()
        bm.beamGJGroup[0] = S.BeamGJ("new")
        self.assertEqual(girder.getName(), "new")
        with self.assertRaisesRegex(IndexError, stale("BeamGJ.nodesInGJ[2]")):
            pier.specialName
        lines = three_lines()
        kept = lines.controlLines[1]
        lines.controlLines[1] = S.ControlPolyLine()
        kept.name = "Y"
        self.assertEqual([line.name for line in lines.controlLines], ["A", "Y", "C"])

    def test_elements_of_a_moved_element_and_other_lists(self):
        bm, girder, pier = pier_girder()
        bm.addBeamByLine("H", bm.controlLines[0], "0", "L")
        second = bm.beamGJGroup[1]
        node = second.nodesInGJ[0]
        del bm.beamGJGroup[0]
        for use in (lambda: second.getName(), lambda: node.specialName):
            with self.assertRaisesRegex(IndexError, stale("BridgeModel.beamGJGroup[1]")):
                use()
        beams = S.VectorBeamGJ([S.BeamGJ("a"), S.BeamGJ("b")])
        kept = beams[1]
        beams.insert(0, S.BeamGJ("c"))
        with self.assertRaisesRegex(IndexError, stale("VectorBeamGJ[1]")):
            kept.getName()

        region = S.RegionSection()
        region.coordValuetable = [["a"] * 6, ["b"] * 6, ["c"] * 6]
        row = region.coordValuetable[1]
        del region.coordValuetable[0]
        for use in (lambda: len(row), lambda: row[0], lambda: row.__setitem__(0, "x"), lambda: list(row)):
            with self.assertRaisesRegex(IndexError, stale("RegionSection.coordValuetable[1]")):
                use()
        self.assertEqual(region.coordValuetable, [["b"] * 6, ["c"] * 6])

        line = S.HorizontalInfluenceLine()
        line.activeFactor = [(S.PositionInfo(), 1.0), (S.PositionInfo(), 2.0)]
        position = line.activeFactor[1][0]
        line.activeFactor.pop(0)
        with self.assertRaisesRegex(IndexError, stale("HorizontalInfluenceLine.activeFactor[1]")):
            position.component = "G"

    def test_appending_keeps_every_reference(self):
        bm, girder, pier = pier_girder()
        line = bm.controlLines[0]
        other = S.ControlPolyLine()
        for grow in (lambda: girder.densify(1.0), lambda: girder.nodesInGJ.append(S.Node()),
                     lambda: girder.nodesInGJ.extend([S.Node()] * 50), lambda: girder.nodesInGJ.insert(10**6, S.Node()),
                     lambda: bm.controlLines.insert(len(bm.controlLines), other),
                     lambda: bm.controlLines.extend([other] * 50), lambda: bm.addControlLine2D("B"),
                     lambda: bm.addBeamByLine("H", line, "0", "L")):
            grow()
        pier.bSpanLine = True
        line.name = "kept"
        self.assertEqual((girder.nodesInGJ[2].specialName, girder.nodesInGJ[2].bSpanLine), ("D1", True))
        self.assertEqual((bm.controlLines[0].name, bm.beamGJGroup[0].getName()), ("kept", "G"))
        self.assertEqual(pier, girder.nodesInGJ[2])


class MemberReferenceTest(unittest.TestCase):
    def test_class_members_refer_into_their_owner(self):
        beam = S.BeamGJ("G")
        info = beam.beamInfo
        info.weightFactor = 1.25
        self.assertEqual(beam.beamInfo.weightFactor, 1.25)
        del beam
        gc.collect()
        self.assertEqual(info.weightFactor, 1.25)
        # nested: a member of a member of a list item
        found = S.Foundation()
        found.pileCapFoundation.pileRank.alongBeamNumber = 4
        self.assertEqual(found.pileCapFoundation.pileRank.alongBeamNumber, 4)

    def test_members_of_list_items_refer_into_the_owner(self):
        beam = S.BeamGJ("G")
        beam.StableFactorGroupComposit = [S.StableFactorComposit()]
        check = beam.StableFactorGroupComposit[0].checkNode
        check.specialName = "C"
        check.originPt.Y = 2.0
        stored = beam.StableFactorGroupComposit[0].checkNode
        self.assertEqual((stored.specialName, stored.originPt.Y), ("C", 2.0))

    def test_assigning_a_class_member_copies(self):
        beam = S.BeamGJ("G")
        info = S.GJInfor()
        info.name = "mine"
        beam.beamInfo = info
        info.name = "later"
        self.assertEqual(beam.beamInfo.name, "mine")

    def test_lists_are_views_of_references(self):
        bm = line_model()
        beam = bm.addBeamByLine("G", bm.controlLines[0], "0", "L")
        nodes = beam.nodesInGJ
        nodes.append(S.Node())
        self.assertEqual(len(beam.nodesInGJ), 3)  # appending to the read list appends to the component
        del nodes[2]
        nodes[0].specialName = "first"
        self.assertEqual(beam.nodesInGJ[0].specialName, "first")
        a, b = S.Node(), S.Node()
        a.specialName, b.specialName = "a", "b"
        beam.nodesInGJ = [a, b]
        a.specialName = "later"
        self.assertEqual([n.specialName for n in beam.nodesInGJ], ["a", "b"])

    def test_node_edits_are_seen_by_later_look_ups(self):
        # Positions changed through references, or a list of the same size
        # assigned, after a look-up learnt the order: the next look-up sorts.
        def beam_known():
            bm = line_model()
            beam = bm.addBeamByLine("G", bm.controlLines[0], "0", "L")
            beam.densify(5.0)
            beam.setConstruction("1", "2", "S1")  # sorted: 0 5 10 15 20
            return bm, beam

        def through_references(beam):
            nodes = beam.nodesInGJ
            nodes[1].beginDist, nodes[3].beginDist = 15.0, 5.0

        def through_spec_node(beam):
            beam.addSpecNode(12.5, "T")
            beam.setConstruction("1", "2", "S1")  # sorted: 0 5 10 12.5 15 20
            node = beam.addSpecNode(12.51, "D1")  # replaces T in place
            beam.setConstruction("1", "2", "S1")  # still in order
            node.beginDist = 2.5

        def assigned(beam):
            beam.nodesInGJ = list(reversed(beam.nodesInGJ))

        cases = [
            (through_references, [0.0, 5.0, 10.0, 15.0, 20.0]),
            (through_spec_node, [0.0, 2.5, 5.0, 10.0, 15.0, 20.0]),
            (assigned, [0.0, 5.0, 10.0, 15.0, 20.0]),
        ]
        for edit, order in cases:
            with self.subTest(edit=edit.__name__):
                bm, beam = beam_known()
                edit(beam)
                beam.setConstruction("2", "3", "S2")
                nodes = beam.nodesInGJ
                self.assertEqual([n.beginDist for n in nodes], order)
                self.assertEqual((nodes[1].StructNameRight, nodes[2].StructNameLeft), ("S2", "S2"))

    def test_beam_list_refers_to_the_model(self):
        bm = line_model()
        bm.addBeamByLine("G1", bm.controlLines[0], "0", "L")
        bm.addBeamByLine("G2", bm.controlLines[0], "0", "L")
        beams = bm.beamGJGroup
        self.assertIsInstance(beams, S.VectorBeamGJ)
        self.assertEqual(len(beams), 2)
        mine = S.BeamGJ("G3")
        beams.append(mine)
        mine.beamInfo.name = "later"
        self.assertEqual([b.getName() for b in bm.beamGJGroup], ["G1", "G2", "G3"])
        self.assertNotEqual(bm.beamGJGroup[2].beamInfo.name, "later")
        del beams[0]
        self.assertEqual([b.getName() for b in bm.beamGJGroup], ["G2", "G3"])
        self.assertEqual(bm.beamGJGroup[-1].getName(), "G3")
        part = bm.beamGJGroup[0:1]
        self.assertEqual(part, [bm.beamGJGroup[0]])  # references to the same components
        del bm
        gc.collect()
        self.assertEqual(len(beams), 2)  # the list keeps the model alive
        with self.assertRaises(TypeError):
            S.BridgeModel().beamGJGroup = [S.BeamGJ()]  # a plain list is refused
        for missing in ("count", "remove", "__contains__"):
            self.assertFalse(hasattr(S.VectorBeamGJ, missing), missing)
        with self.assertRaises(IndexError):
            S.VectorBeamGJ()[0]

    def test_beam_list_pop_and_insert(self):
        beams = S.VectorBeamGJ([S.BeamGJ("a"), S.BeamGJ("b")])
        beams.insert(0, S.BeamGJ("c"))
        self.assertEqual(beams.pop().getName(), "b")
        self.assertEqual([b.getName() for b in beams], ["c", "a"])
        copy = S.VectorBeamGJ(beams)
        copy[0].beamInfo.name = "x"
        self.assertNotEqual(beams[0].beamInfo.name, "x")


if __name__ == "__main__":
    unittest.main()
