// Preloaded into a test's interpreter: every fsync of a folder fails with
// EIO, as on a failing disk; files sync as usual.

#include "core/tests/FsyncSeam.h"

namespace {

const int failingFolders = fsyncSeam::folderError = EIO;

} // namespace
