"""A save into a folder whose names can be made but never removed or renamed
(chattr +a) is refused with the folder's OSError before anything is made, so
that the folder holds what it held; a new name is still made there."""

import array
import errno
import fcntl
import os
import tempfile
import unittest

import Spanpy as S

FS_IOC_GETFLAGS = 0x80086601
FS_IOC_SETFLAGS = 0x40086602
FS_APPEND_FL = 0x20


def set_append_only(folder, on):
    fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        flags = array.array("i", [0])
        fcntl.ioctl(fd, FS_IOC_GETFLAGS, flags, True)
        flags[0] = flags[0] | FS_APPEND_FL if on else flags[0] & ~FS_APPEND_FL
        fcntl.ioctl(fd, FS_IOC_SETFLAGS, flags, True)
    finally:
        os.close(fd)


def project(title):
    model = S.KQ4Model()
    model.addSection(S.Kq4Section(title))
    p = S.KQ4Project()
    p.addModel(model)
    return p


class AppendOnlyFolderTest(unittest.TestCase):
    def setUp(self):
        top = tempfile.TemporaryDirectory()
        self.addCleanup(top.cleanup)
        self.folder = os.path.join(top.name, "a")
        os.mkdir(self.folder)
        self.path = os.path.join(self.folder, "m.json")
        project("old").writeJsonAs(self.path)
        with open(self.path, "rb") as f:
            self.old = f.read()
        try:
            set_append_only(self.folder, True)
        except OSError as e:
            self.skipTest("this file system or process cannot make a folder append-only: %s" % e.strerror)
        self.addCleanup(set_append_only, self.folder, False)

    def test_a_refused_save_leaves_only_what_the_folder_held(self):
        for path in (self.path, os.fsencode(self.path)):
            with self.subTest(path=type(path).__name__):
                with self.assertRaises(PermissionError) as caught:
                    project("new").writeJsonAs(path)
                self.assertEqual(caught.exception.errno, errno.EPERM)
                self.assertEqual(os.fsdecode(caught.exception.filename), self.folder)
                self.assertEqual(os.listdir(self.folder), ["m.json"])
                with open(self.path, "rb") as f:
                    self.assertEqual(f.read(), self.old)

        project("new").writeJsonAs(os.path.join(self.folder, "n.json"))
        self.assertEqual(sorted(os.listdir(self.folder)), ["m.json", "n.json"])


if __name__ == "__main__":
    unittest.main()
