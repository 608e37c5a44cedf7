"""Removing an item a list does not hold says which item, as a list does, and
leaves the list as it was."""

import unittest

import Spanpy as S


class MissingItemTest(unittest.TestCase):
    def test_remove_names_the_missing_item(self):
        texts = S.VectorString(["a", "轴线", "a"])
        owner = S.CableGroup()
        owner.areaMap = [1.0, 2.5]
        cases = [
            (texts, "zz", "'zz' is not in the list"),
            (texts, "轴", "'轴' is not in the list"),
            (texts, "轴线 ", "'轴线 ' is not in the list"),
            (owner.areaMap, 7.0, "7.0 is not in the list"),
        ]
        for items, missing, message in cases:
            with self.subTest(missing=missing):
                before = list(items)
                with self.assertRaises(ValueError) as caught:
                    items.remove(missing)
                self.assertEqual(str(caught.exception), message)
                self.assertEqual(list(items), before)
        texts.remove("a")
        self.assertEqual(list(texts), ["轴线", "a"])  # the first only


if __name__ == "__main__":
    unittest.main()
