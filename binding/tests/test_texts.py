"""Texts passed into Spancore: a text the library would not keep (a character
code page 936 has no place for, or a NUL, where it would cut the text) is
refused with ValueError naming the character and its position; bytes that
read as two different texts, as UTF-8 and as code page 936, are refused
naming both; every other text passes and reads back exactly, in the module
and in the project file."""

import json
import os
import tempfile
import unittest

import Spanpy as S

PASSING = ["梁", "plain ASCII", "", "€", "é", "ü", "①", "Ω", "°", "×", "—", "…", "·", "\u3000", "Ⅰ类 ü",
           "€€", "简支T梁 20m",
           # The user-defined area of code page 936 (AA A1 on): the characters
           # its symbol editors make.
           "x\ue000", "\ue765梁"]

# (text, character, position)
REFUSED = [
    ("梁😀", "😀", 1),
    ("교량", "교", 0),
    # Written as they are, but a character without a code page 936 form
    # reads back from the file as the empty text.
    ("€😀", "😀", 1),
    ("츤梁", "츤", 0),
    ("™", "™", 0),
    ("a\x00b", "\x00", 1),
    ("模型😀", "😀", 2),
    ("¥", "¥", 0),
    ("©2024", "©", 0),
    ("x\ue766", "\ue766", 1),
    ("x\ud800y", "\ud800", 1),
    ("ab\udfff", "\udfff", 2),
]

# Bytes the library would not read back as they are: (bytes, byte, position).
REFUSED_BYTES = [
    (b"a\x00b", 0x00, 1),
    (b"\xff\xfe", 0xFF, 0),
    (b"ab\x81", 0x81, 2),
    ("截面".encode("gbk") + b"\xfe", 0xFE, 4),
    (bytearray(b"\xd6\xd0\x00"), 0x00, 2),
    # UTF-8 that neither code page 936 nor the file's reading back keeps.
    ("€😀".encode("utf-8"), 0xF0, 3),
]

# Bytes the library keeps: code page 936 or UTF-8, and what they read as.
PASSING_BYTES = [(b"plain", "plain"), ("截面".encode("gbk"), "截面"), ("截面".encode("utf-8"), "截面"),
                 (b"", ""), (b"\xaa\xe9\xc1\xba", "\ue048梁")]

# Bytes that are code page 936 and UTF-8 of other characters: (bytes, as
# UTF-8, as code page 936).
TWO_TEXTS = [("位".encode("gbk"), "λ", "位"), ("小1".encode("gbk"), "С1", "小1"), ("细砂".encode("gbk"), "ϸɰ", "细砂"),
             ("文中".encode("utf-8"), "文中", "鏂囦腑")]

# Texts whose code page 936 bytes are the UTF-8 of others, or that code page
# 936 cannot hold at all.
LOOK_ALIKE = ["小1", "位A", "斜", "鏂囦腑"]


def setters():
    """Ways a text enters the library: (name, call taking the text, reader)."""
    bm = S.BridgeModel()
    node = S.Node()
    stage = S.ConstructionJsonInterface("S")
    shape = S.ShapeSection()
    texts = S.VectorString()
    return [
        ("method", lambda t: bm.addControlLine2D(t), lambda: [line.name for line in bm.controlLines]),
        ("member", lambda t: setattr(node, "Section", t), lambda: node.Section),
        ("constructor", lambda t: S.KQ4Model(t), lambda: None),
        ("keyword", lambda t: stage.addAdjustChain("g", "1", 1.0, adjustType=t),
         lambda: [c.m_adjustType for c in stage.m_data_adjust_chain]),
        ("list item", lambda t: texts.append(t), lambda: list(texts)),
        ("row", lambda t: setattr(shape, "paramValuetable", [["a", t, "c", "d"]]), lambda: shape.paramValuetable),
    ]


class TextRuleTest(unittest.TestCase):
    def assert_refused_every_way(self, given, *named):
        """Every way in raises ValueError naming each of named, and changes nothing."""
        for name, call, read in setters():
            with self.subTest(given=given, way=name):
                before = read()
                with self.assertRaises(ValueError) as caught:
                    call(given)
                for part in named:
                    self.assertIn(part, str(caught.exception))
                self.assertEqual(read(), before)

    def test_texts_that_would_change_are_refused_and_change_nothing(self):
        for text, char, position in REFUSED:
            self.assert_refused_every_way(text, "U+%04X" % ord(char), "position %d" % position)

    def test_other_texts_pass_and_read_back_exactly(self):
        for text in PASSING:
            for name, call, read in setters():
                with self.subTest(text=text, way=name):
                    call(text)
            bm = S.BridgeModel()
            self.assertEqual(bm.addControlLine2D(text).name, text)
            node = S.Node()
            node.specialName = text
            self.assertEqual(node.specialName, text)

    def test_bytes_pass_unchanged(self):
        node = S.Node()
        node.Section = "截面".encode("gbk")
        self.assertEqual(node.Section, "截面")

    def test_bytes_the_library_would_not_keep_are_refused(self):
        for given, byte, position in REFUSED_BYTES:
            self.assert_refused_every_way(given, "byte 0x%02X at position %d" % (byte, position))
        for given, text in PASSING_BYTES:
            with self.subTest(given=given):
                node = S.Node()
                node.Section = given
                self.assertEqual(node.Section, text)

    def test_bytes_that_read_as_two_texts_are_refused(self):
        for given, utf8, local in TWO_TEXTS:
            self.assert_refused_every_way(given, repr(utf8), repr(local))

    def test_texts_the_library_converts_read_back_as_given(self):
        # Methods that hold a text as a project file would give it back.
        for text in LOOK_ALIKE:
            with self.subTest(text=text):
                bm = S.BridgeModel()
                line = bm.addControlLine2D("A")
                line.addPoint(0.0, 0.0)
                line.addPoint(20.0, 0.0)
                girder = bm.addBeamByLine("G1", line, "0", "L")
                girder.setSection("1", "L", text)
                self.assertEqual(girder.nodesInGJ[0].Section, text)
                deck = S.TL_DeckLayout()
                deck.Set(text, 1.0, 1, 0.0, 0)
                self.assertEqual(deck.m_type, text)

    def test_project_file_keeps_the_texts(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "p.json")
            project = S.KQ4Project("项目")
            for text in PASSING:
                project.addModel(S.KQ4Model(text))
            project.writeJsonAs(path)
            with open(path, encoding="utf-8") as f:
                names = [m["name"] for m in json.load(f)["modelList"]]
        self.assertEqual(names, PASSING)

    def test_long_text_message_stays_short(self):
        with self.assertRaises(ValueError) as caught:
            S.Node().Section = "长" * 5000 + "😀"
        message = str(caught.exception)
        self.assertIn("position 5000", message)
        self.assertLess(len(message), 300)


if __name__ == "__main__":
    unittest.main()
