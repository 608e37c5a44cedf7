"""The list, row, text and index rules hold for every member: references to
one element are equal (and hash alike), slices of object lists refer to the
same elements, rows are live views, lists of types scripts cannot hold never
take an edit, and every setter names its value."""

import gc
import unittest

import Spanpy as S
from test_members import MEMBERS, NOT_CONVERTIBLE, every_member, properties, row_kind


def object_lists():
    """(class, member, item class) of every list of a bound class."""
    for name, member, kind in every_member(lambda k: k.startswith("[") and k[1:-1] in MEMBERS):
        yield name, member, kind[1:-1]
    yield "BridgeModel", "beamGJGroup", "BeamGJ"


def filled(name, member, item):
    owner = getattr(S, name)()
    items = [getattr(S, item)() for _ in range(3)]
    setattr(owner, member, S.VectorBeamGJ(items) if member == "beamGJGroup" else items)
    return owner


def line_model():
    bm = S.BridgeModel()
    line = bm.addControlLine2D("A")
    line.addPoint(0.0, 0.0)
    line.addPoint(20.0, 0.0)
    return bm, line


class ReferenceEqualityTest(unittest.TestCase):
    def test_references_to_one_element_are_equal_in_every_object_list(self):
        for name, member, item in object_lists():
            with self.subTest(cls=name, member=member):
                owner = filled(name, member, item)
                view = getattr(owner, member)
                first, again = view[0], getattr(owner, member)[0]
                self.assertIsNot(first, again)
                self.assertTrue(first == again)
                self.assertFalse(first != again)
                self.assertNotEqual(view[0], view[1])
                self.assertEqual(hash(first), hash(again))
                self.assertEqual(len({view[0], view[1], view[0], view[2]}), 3)
                self.assertEqual({first: "x"}[again], "x")
                self.assertIn(view[1], view)
                self.assertNotIn(getattr(S, item)(), view)  # the script's own object is no element
                self.assertEqual(getattr(owner, member), getattr(owner, member))
                self.assertEqual(view, list(view))
                self.assertEqual(list(view), [view[0], view[1], view[2]])
                self.assertNotEqual(view, view[0:2])
                with self.assertRaises(TypeError):
                    hash(view)  # a list, unhashable
                if hasattr(view, "index"):
                    self.assertEqual((view.index(view[2]), view.count(view[1])), (2, 1))
                    view.remove(view[1])
                    self.assertEqual(len(getattr(owner, member)), 2)
                other = filled(name, member, item)
                self.assertNotEqual(getattr(other, member)[0], first)

    def test_one_element_reached_in_different_ways(self):
        bm, line = line_model()
        beam = bm.addBeamByLine("G", line, "0", "L")
        beam.densify(5.0)
        node = beam.addSpecNode(7.5, "D1")
        surface = S.InfluenceSurface()
        lane = surface.addMulArran(3.0, 0.0)
        cases = [
            ("line", line, lambda: bm.controlLines[0]),
            ("beam", beam, lambda: bm.beamGJGroup[0]),
            ("iterated beam", beam, lambda: next(iter(bm.beamGJGroup))),
            ("node", node, lambda: [n for n in bm.beamGJGroup[0].nodesInGJ if n.specialName == "D1"][0]),
            ("member", beam.beamInfo, lambda: bm.beamGJGroup[0].beamInfo),
            ("member of a member", line.pl2D.origin, lambda: bm.controlLines[0].pl2D.origin),
            ("lane section", lane, lambda: surface.mulArrange[0]),
        ]
        for what, kept, read in cases:
            with self.subTest(what):
                self.assertEqual(kept, read())
                self.assertEqual(hash(kept), hash(read()))
        self.assertNotEqual(beam.beamInfo, beam.lcInformation)
        self.assertNotEqual(line, line.pl2D)

    def test_own_objects_compare_and_hash_by_identity(self):
        a, b = S.Node(), S.Node()
        self.assertEqual(a, a)
        self.assertNotEqual(a, b)
        self.assertEqual(len({a, b, a}), 2)
        self.assertNotEqual(a, "a")
        self.assertEqual(S.BeamGJ().beamInfo == 1, False)

    def test_a_reference_keeps_its_place_when_its_element_is_gone(self):
        bm, line = line_model()
        kept = bm.controlLines[0]
        key = hash(kept)
        bm.controlLines = []
        self.assertEqual(kept, kept)
        self.assertEqual(hash(kept), key)
        bm.addControlLine2D("B")
        self.assertNotEqual(kept, bm.controlLines[0])  # another element at its place
        self.assertEqual(bm.controlLines[0], bm.controlLines[0])
        del bm, line
        gc.collect()
        with self.assertRaises(IndexError):
            kept.name


class SliceTest(unittest.TestCase):
    def test_slices_of_object_lists_refer_to_the_same_elements(self):
        for name, member, item in object_lists():
            with self.subTest(cls=name, member=member):
                owner = filled(name, member, item)
                part = getattr(owner, member)[1:3]
                self.assertIs(type(part), list)
                self.assertEqual(part, [getattr(owner, member)[1], getattr(owner, member)[2]])
                self.assertEqual(getattr(owner, member)[::-2], [getattr(owner, member)[2], getattr(owner, member)[0]])

    def test_an_edit_through_a_slice_reaches_the_owner(self):
        bm, line = line_model()
        bm.addBeamByLine("G", line, "0", "L")
        bm.beamGJGroup[0:1][0].beamInfo.name = "edited"
        bm.controlLines[-1:][0].name = "renamed"
        bm.beamGJGroup[0].nodesInGJ[::-1][0].specialName = "end"
        self.assertEqual(bm.beamGJGroup[0].beamInfo.name, "edited")
        self.assertEqual(bm.controlLines[0].name, "renamed")
        self.assertEqual(bm.beamGJGroup[0].nodesInGJ[1].specialName, "end")

    def test_slices_of_numbers_and_texts_are_plain_lists(self):
        group = S.CableGroup()
        group.areaMap = [1.0, 2.0, 3.0]
        texts = S.VectorString(["a", "b"])
        self.assertEqual((type(group.areaMap[0:2]), group.areaMap[0:2]), (list, [1.0, 2.0]))
        self.assertEqual((type(texts[0:1]), list(texts[0:1])), (S.VectorString, ["a"]))


def row_members():
    for name, member, kind in every_member(lambda k: row_kind(k) is not None):
        yield name, member, row_kind(kind)


def row_values(item, width, tag):
    if item == "str":
        return ["%s%d" % (tag, i) for i in range(width)]
    return [float(len(tag) * 10 + i) for i in range(width)]


class RowTest(unittest.TestCase):
    def test_every_row_is_a_live_view_of_its_fixed_width(self):
        for name, member, (item, width) in row_members():
            with self.subTest(cls=name, member=member):
                owner = getattr(S, name)()
                a, b = row_values(item, width, "a"), row_values(item, width, "bb")
                setattr(owner, member, [a, b])
                row = getattr(owner, member)[0]
                self.assertEqual((row, len(row), list(row), repr(row)), (a, width, a, repr(a)))
                self.assertNotEqual(row, b)
                self.assertEqual(getattr(owner, member), [a, b])
                row[-1] = b[0]
                self.assertEqual(getattr(owner, member)[0][width - 1], b[0])
                row[0:2] = b[0:2]
                self.assertEqual(list(getattr(owner, member)[0])[0:2], b[0:2])
                self.assertEqual(row[0:2], b[0:2])
                self.assertEqual((row.index(b[1]), row.count(b[0]), b[1] in row), (1, 1 if width == 2 else 2, True))
                for row_ in getattr(owner, member):
                    row_[0] = a[0]
                self.assertEqual([r[0] for r in getattr(owner, member)], [a[0], a[0]])
                before = [list(r) for r in getattr(owner, member)]
                wrong = 5 if item == "str" else "5"
                edits = [
                    (lambda: row.append(a[0]), AttributeError),
                    (lambda: row.insert(0, a[0]), AttributeError),
                    (lambda: row.pop(), AttributeError),
                    (lambda: row.remove(a[0]), AttributeError),
                    (lambda: row.clear(), AttributeError),
                    (lambda: row.extend(a), AttributeError),
                    (lambda: row.__delitem__(0), (TypeError, AttributeError)),
                    (lambda: row.__setitem__(slice(0, 1), []), ValueError),
                    (lambda: row.__setitem__(0, wrong), TypeError),
                    (lambda: row.__setitem__(width, a[0]), IndexError),
                    (lambda: row.__iadd__(a), (TypeError, AttributeError)),
                ]
                for edit, error in edits:
                    with self.assertRaises(error):
                        edit()
                self.assertEqual([list(r) for r in getattr(owner, member)], before)
                with self.assertRaises(TypeError):
                    hash(row)
                setattr(owner, member, [])
                with self.assertRaises(IndexError):
                    row[0]

    def test_text_cells_keep_the_text_rule(self):
        shape = S.ShapeSection()
        shape.paramValuetable = [["a", "b", "c", "d"]]
        row = shape.paramValuetable[0]
        row[1] = "梁"
        with self.assertRaisesRegex(ValueError, "position 1"):
            row[2] = "a😀"
        self.assertEqual(shape.paramValuetable, [["a", "梁", "c", "d"]])

    def test_pairs_are_tuples_whose_position_refers_into_the_owner(self):
        line = S.HorizontalInfluenceLine()
        line.activeFactor = [(S.PositionInfo(), 1.5)]
        pair = line.activeFactor[0]
        with self.assertRaises(TypeError):
            pair[1] = 2.5
        pair[0].component = "G"
        self.assertEqual(line.activeFactor[0][0].component, "G")
        self.assertEqual(line.activeFactor[0][0], pair[0])


class TextListTest(unittest.TestCase):
    def test_a_str_is_never_split_into_characters(self):
        # Where a list of texts is taken (a VectorString, a row, a pair), a
        # str raises TypeError, as a list of lists does, and changes nothing.
        bm = S.BridgeModel()
        region = S.RegionSection()
        region.coordValuetable = [["a"] * 6]
        shape = S.ShapeSection()
        buckling = S.OperationBuckling()
        texts = S.VectorString(["a"])
        cases = [
            ("VectorString", lambda v: S.VectorString(v)),
            ("VectorString.extend", texts.extend),
            ("row append", region.coordValuetable.append),
            ("row extend", lambda v: region.coordValuetable.extend([v])),
            ("row insert", lambda v: region.coordValuetable.insert(0, v)),
            ("row assigned", lambda v: region.coordValuetable.__setitem__(0, v)),
            ("rows assigned", lambda v: setattr(region, "coordValuetable", [v])),
            ("cells assigned", lambda v: region.coordValuetable[0].__setitem__(slice(0, len(v)), v)),
            ("four-text row", lambda v: setattr(shape, "paramValuetable", [v[:4]])),
            ("two-text row", lambda v: setattr(buckling, "bucklingCombination", [v[:2]])),
            ("pair of texts", lambda v: bm.addRigidArm([v[:2]])),
            ("named pair of texts", lambda v: bm.addRigidArm([v[:2]], "arm")),
        ]
        for what, take in cases:
            for value in ("abcdef", [list("abcdef")]):
                with self.subTest(what, value=value):
                    with self.assertRaises(TypeError):
                        take(value)
        self.assertEqual(list(texts), ["a"])
        self.assertEqual(region.coordValuetable, [["a"] * 6])
        self.assertEqual((len(shape.paramValuetable), len(buckling.bucklingCombination), len(bm.rigidArmGroup)),
                         (0, 0, 0))
        # A sequence of texts still serves.
        region.coordValuetable.append(list("abcdef"))
        bm.addRigidArm([("G1", "L")])
        self.assertEqual((region.coordValuetable[1][5], bm.rigidArmGroup[0].nodeGroup), ("f", "G1.L"))

    def test_a_stale_row_has_no_length(self):
        region = S.RegionSection()
        region.coordValuetable = [["a"] * 6, ["b"] * 6]
        row = region.coordValuetable[1]
        del region.coordValuetable[1]
        with self.assertRaises(IndexError) as by_index:
            row[0]
        with self.assertRaises(IndexError) as by_length:
            len(row)
        self.assertEqual(str(by_length.exception), str(by_index.exception))


# Ways to fill a list of a type scripts cannot hold.
FILLERS = {
    ("SteelPlateSection", "m_Points"): lambda o: o.addPoint(0.0, 0.0),
    ("MRib", "m_Parameters"): lambda o: o.addParameters("h=1"),
    ("KQ4ModelGeneral", "m_vecSubDiv"): lambda o: o.addVecSubDiv(1, 2),
    ("tendonPW", "m_points"): lambda o: o.addRefPoint("a", "b", 0.0, 0.0, 0.0, 0),
    ("tendonItem", "m_points"): lambda o: o.addRefPoint("a", "b", 0.0, 0.0, 0.0, 0),
    ("steelBarItem", "m_points"): lambda o: o.addRefPoint("a", "b", 0.0, 0.0, 0, 0.0),
}


class ForeignListTest(unittest.TestCase):
    def test_lists_scripts_cannot_hold_never_take_an_edit(self):
        for name, member, kind in every_member(lambda k: k in ("foreign", "foreign+")):
            with self.subTest(cls=name, member=member):
                owner = getattr(S, name)()
                if kind == "foreign":
                    value = getattr(owner, member)
                    self.assertEqual(value, ())
                    with self.assertRaises(AttributeError):
                        value.append("anything")
                    filler = FILLERS.get((name, member))
                    if filler is None:
                        continue
                    filler(owner)
                with self.assertRaisesRegex(TypeError, NOT_CONVERTIBLE) as caught:
                    getattr(owner, member)
                self.assertIn("%s.%s" % (name, member), str(caught.exception))
                setattr(owner, member, [])
                self.assertEqual(getattr(owner, member), ())

    def test_no_member_reads_as_a_list_that_drops_edits(self):
        # Whatever a member of a new object reads as, an edit of it reaches
        # the owner or raises: no member reads as a plain list.
        for name in MEMBERS:
            cls = getattr(S, name)
            for prop in properties(cls):
                with self.subTest(cls=name, member=prop):
                    try:
                        value = getattr(cls(), prop)
                    except TypeError as e:
                        self.assertIn(NOT_CONVERTIBLE, str(e))
                        continue
                    self.assertNotIsInstance(value, list)
                    if isinstance(value, tuple):
                        self.assertEqual(value, ())


# Values no text member takes, and what the ValueError names.
REFUSED_TEXTS = [(b"a\x00b", "byte 0x00 at position 1"), (b"\xff\xfe", "byte 0xFF at position 0"),
                 ("x\ud800y", "(U+D800) at position 1"), ("梁😀", "(U+1F600) at position 1")]


class TextMemberTest(unittest.TestCase):
    def test_every_text_member_keeps_the_text_rule(self):
        for name, member, kind in every_member(lambda k: k == "str"):
            with self.subTest(cls=name, member=member):
                owner = getattr(S, name)()
                setattr(owner, member, "甲")
                for value, named in REFUSED_TEXTS:
                    with self.assertRaises(ValueError) as caught:
                        setattr(owner, member, value)
                    self.assertIn(named, str(caught.exception))
                self.assertEqual(getattr(owner, member), "甲")
                setattr(owner, member, "乙".encode("gbk"))
                self.assertEqual(getattr(owner, member), "乙")


class SetterTest(unittest.TestCase):
    def test_every_setter_names_its_value(self):
        for name in MEMBERS:
            cls = getattr(S, name)
            for prop in properties(cls):
                v = vars(cls)[prop]
                with self.subTest(cls=name, member=prop):
                    self.assertRegex(v.fget.__doc__, r"^\(self: Spanpy\.%s\) -> " % name)
                    if v.fset is not None:
                        self.assertRegex(v.fset.__doc__, r"^\(self: Spanpy\.%s, value: " % name)

    def test_type_errors_show_the_value(self):
        cases = [(S.Node(), "Section", 1), (S.Node(), "beginDist", "x"), (S.BeamGJ(), "nodesInGJ", 1),
                 (S.BeamGJ(), "beamInfo", None), (S.BridgeModel(), "beamGJGroup", []),
                 (S.CableGroup(), "singleSlopCable", [1])]
        for obj, member, value in cases:
            with self.subTest(member=member):
                with self.assertRaisesRegex(TypeError, r", value: ") as caught:
                    setattr(obj, member, value)
                self.assertNotIn("arg0", str(caught.exception))


HUGE = [2**70, -2**70, 2**64]


class HugeIndexTest(unittest.TestCase):
    def test_an_index_beyond_64_bits_fails_as_on_a_list(self):
        bm, line = line_model()
        shape = S.ShapeSection()
        shape.paramValuetable = [["a", "b", "c", "d"]]
        lists = [
            ("view", lambda: bm.controlLines, S.ControlPolyLine()),
            ("VectorString", lambda: S.VectorString(["a"]), "x"),
            ("VectorBeamGJ", lambda: bm.beamGJGroup, S.BeamGJ()),
        ]
        operations = [
            ("get", lambda l, i, x: l[i]),
            ("set", lambda l, i, x: l.__setitem__(i, x)),
            ("del", lambda l, i, x: l.__delitem__(i)),
            ("insert", lambda l, i, x: l.insert(i, x)),
            ("pop", lambda l, i, x: l.pop(i)),
        ]
        for what, make, item in lists + [("row", lambda: shape.paramValuetable[0], "x")]:
            for op, call in operations[:2] if what == "row" else operations:
                for index in HUGE:
                    with self.subTest(list=what, op=op, index=index):
                        with self.assertRaises(Exception) as expected:
                            call(["a"], index, "x")
                        with self.assertRaises(type(expected.exception)) as caught:
                            call(make(), index, item)
                        self.assertEqual(str(caught.exception), str(expected.exception))
        self.assertEqual(len(bm.controlLines), 1)


if __name__ == "__main__":
    unittest.main()
