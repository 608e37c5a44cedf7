"""List members are live views of their owner's list: reading, len,
iteration and every change (append, extend, insert, item and slice
assignment, del, pop, clear) act on the owner's list itself."""

import gc
import unittest

import Spanpy as S
from test_members import every_member, members, row_kind

TAG_KINDS = {"str": ("a", "b"), "float": (1.5, 2.5), "int": (1, 2)}


def girder():
    bm = S.BridgeModel()
    line = bm.addControlLine2D("A")
    line.addPoint(0.0, 0.0)
    line.addPoint(20.0, 0.0)
    return bm, bm.addBeamByLine("G", line, "0", "L")


def item_kinds():
    """(class, member, kind) of every list member but the two list types and
    lists of types scripts cannot hold."""
    return every_member(lambda kind: kind.startswith("[") or kind in ("rows2", "rows3", "wave", "pairs"))


def tag_of(cls_name):
    """A member that tells two objects of a class apart, with two values."""
    for member, kind in members(cls_name):
        if kind in TAG_KINDS:
            return member, TAG_KINDS[kind]
    return None


def two_items(kind):
    """Two distinct items for a list of the kind, and a reader giving an
    item's distinguishing value."""
    if kind == "[float]":
        return 1.5, 2.5, lambda v: v
    if kind == "[int]":
        return 1, 2, lambda v: v
    row = row_kind(kind)
    if row is not None and row[0] == "str":
        return ["a"] * row[1], ["b"] * row[1], lambda v: v[0]
    if kind == "wave":
        return [0.0, 1.5], [0.0, 2.5], lambda v: v[1]
    if kind == "pairs":
        return (S.PositionInfo(), 1.5), (S.PositionInfo(), 2.5), lambda v: v[1]
    cls_name = kind[1:-1]
    cls = getattr(S, cls_name)
    tag = tag_of(cls_name)
    a, b = cls(), cls()
    if tag is None:
        return a, b, lambda v: type(v).__name__
    member, (va, vb) = tag
    setattr(a, member, va)
    setattr(b, member, vb)
    return a, b, lambda v: getattr(v, member)


class ListViewTest(unittest.TestCase):
    def test_every_list_member_changes_its_owner(self):
        for cls_name, member, kind in item_kinds():
            with self.subTest(cls=cls_name, member=member):
                owner = getattr(S, cls_name)()
                a, b, key = two_items(kind)
                A, B = key(a), key(b)
                read = lambda: [key(v) for v in getattr(owner, member)]
                view = getattr(owner, member)
                view.append(a)
                view.extend([b, a])
                view.insert(0, b)
                self.assertEqual(read(), [B, A, B, A])
                self.assertEqual(len(getattr(owner, member)), 4)
                del view[1]
                self.assertEqual(read(), [B, B, A])
                view[0:2] = [a]
                self.assertEqual(read(), [A, A])
                view[-1] = b
                self.assertEqual(read(), [A, B])
                view[::-1] = [a, b]
                self.assertEqual(read(), [B, A])
                self.assertEqual(key(view.pop(0)), B)
                self.assertEqual(read(), [A])
                self.assertEqual(key(getattr(owner, member)[-1]), A)
                self.assertEqual([key(v) for v in view[0:1]], [A])
                del view[:]
                self.assertEqual(read(), [])
                view.extend((a, b))
                view.clear()
                self.assertEqual((len(view), bool(view)), (0, False))
                with self.assertRaises(TypeError):
                    view.append(object())
                self.assertEqual(read(), [])

    def test_values_compare_and_print_as_lists(self):
        owner = S.CableGroup()
        owner.areaMap = [1, 2.5]
        self.assertEqual(owner.areaMap, [1.0, 2.5])
        self.assertNotEqual(owner.areaMap, [1.0])
        self.assertEqual(repr(owner.areaMap), "[1.0, 2.5]")
        self.assertEqual(list(owner.areaMap), [1.0, 2.5])
        self.assertEqual(owner.areaMap.index(2.5), 1)
        self.assertEqual(owner.areaMap.count(1.0), 1)
        self.assertIn(2.5, owner.areaMap)
        owner.areaMap.remove(1.0)
        self.assertEqual(owner.areaMap, [2.5])
        with self.assertRaises(ValueError):
            owner.areaMap.remove(7.0)
        self.assertEqual(list(reversed(S.TranSoil().m_Esi)), [])

    def test_a_view_is_a_sequence_for_every_list_parameter(self):
        first, second = S.BeamGJ("A"), S.BeamGJ("B")
        first.DeckCrackGroup = [S.DeckCrack(), S.DeckCrack()]
        first.DeckCrackGroup[1].startPosition = 4.0
        second.DeckCrackGroup = first.DeckCrackGroup  # copies
        second.DeckCrackGroup[1].startPosition = 5.0
        self.assertEqual([c.startPosition for c in first.DeckCrackGroup], [0.0, 4.0])
        first.DeckCrackGroup = first.DeckCrackGroup
        self.assertEqual(len(first.DeckCrackGroup), 2)
        first.DeckCrackGroup.extend(first.DeckCrackGroup)
        self.assertEqual([c.startPosition for c in first.DeckCrackGroup], [0.0, 4.0, 0.0, 4.0])
        bm = S.BridgeModel()
        bm.addMainCable3D(S.MainCable3D().cableLine)  # an empty view as a list argument
        self.assertEqual(len(bm.mainCables3D), 1)

    def test_the_view_keeps_its_owner_alive_and_follows_it(self):
        bm, beam = girder()
        nodes = beam.nodesInGJ
        del bm, beam
        gc.collect()
        self.assertEqual([n.beginDist for n in nodes], [0.0, 20.0])
        holder = S.BridgeModel()
        holder.addControlLine2D("B")
        vertices = holder.controlLines[0].vertices
        holder.controlLines = []
        with self.assertRaises(IndexError):
            len(vertices)

    def test_node_list_changes_are_seen_by_later_look_ups(self):
        bm, beam = girder()
        beam.densify(5.0)
        beam.setConstruction("1", "2", "S1")  # learns the order: 0 5 10 15 20
        extra = S.Node()
        extra.beginDist, extra.specialName = 2.5, "X"
        beam.nodesInGJ.insert(1, extra)
        beam.setConstruction("X", "3", "S2")
        nodes = beam.nodesInGJ
        self.assertEqual([n.beginDist for n in nodes], [0.0, 2.5, 5.0, 10.0, 15.0, 20.0])
        self.assertEqual((nodes[1].StructNameRight, nodes[2].StructNameLeft), ("S2", "S2"))
        del beam.nodesInGJ[1]
        beam.setConstruction("2", "3", "S3")
        self.assertEqual([n.beginDist for n in beam.nodesInGJ], [0.0, 5.0, 10.0, 15.0, 20.0])
        self.assertEqual(beam.nodesInGJ[2].StructNameLeft, "S3")

    def test_iteration_sees_what_is_appended_meanwhile(self):
        owner = S.TranSoil()
        owner.m_Esi = [1.0, 2.0]
        seen = []
        for value in owner.m_Esi:
            if value < 3.0:
                owner.m_Esi.append(value + 2.0)
            seen.append(value)
        self.assertEqual(seen, [1.0, 2.0, 3.0, 4.0])


if __name__ == "__main__":
    unittest.main()
