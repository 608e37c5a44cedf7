"""The build tree's module takes no library from the working folder."""

import unittest

from working_folder import taken_from_working_folder


class WorkingFolderTest(unittest.TestCase):
    def test_no_library_comes_from_the_working_folder(self):
        self.assertEqual(taken_from_working_folder(), [])


if __name__ == "__main__":
    unittest.main()
