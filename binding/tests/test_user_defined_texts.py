"""Long texts of code page 936's user-defined area (U+E000 to U+E765, the
1,894 characters its symbol editors make), alone and between others: they
pass, read back exactly, in the module and in the project file, and a
character after them that code page 936 lacks is named where it is."""

import json
import os
import tempfile
import unittest

import Spanpy as S

USER = "".join(chr(c) for c in range(0xE000, 0xE766))
BETWEEN = "a" * 300 + "".join(c + "截b€"[i % 3] for i, c in enumerate(USER))
GBK_PAIRS = ([bytes([lead, trail]) for lead in range(0xAA, 0xB0) for trail in range(0xA1, 0xFF)]
             + [bytes([lead, trail]) for lead in range(0xF8, 0xFF) for trail in range(0xA1, 0xFF)]
             + [bytes([lead, trail]) for lead in range(0xA1, 0xA8) for trail in range(0x40, 0xA1) if trail != 0x7F])


class UserDefinedTextTest(unittest.TestCase):
    def test_long_texts_pass_and_read_back(self):
        self.assertEqual(len(GBK_PAIRS), len(USER))
        for text in (USER, BETWEEN):
            with self.subTest(length=len(text)):
                node = S.Node()
                node.Section = text
                self.assertEqual(node.Section, text)
                texts = S.VectorString([text])
                self.assertEqual(texts[0], text)
                # The code page 936 form: the pairs of the area, in its order.
                node.Section = b"".join(GBK_PAIRS)
                self.assertEqual(node.Section, USER)

        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "p.json")
            project = S.KQ4Project("项目")
            for text in (USER, BETWEEN):
                project.addModel(S.KQ4Model(text))
            project.writeJsonAs(path)
            with open(path, encoding="utf-8") as f:
                names = [m["name"] for m in json.load(f)["modelList"]]
        self.assertEqual(names, [USER, BETWEEN])

    def test_a_character_after_them_is_named_where_it_is(self):
        for text, position in ((USER + "😀", len(USER)), (BETWEEN + "\ue766", len(BETWEEN))):
            with self.subTest(position=position):
                node = S.Node()
                with self.assertRaises(ValueError) as caught:
                    node.Section = text
                self.assertIn("position %d" % position, str(caught.exception))
                self.assertEqual(node.Section, "")


if __name__ == "__main__":
    unittest.main()
