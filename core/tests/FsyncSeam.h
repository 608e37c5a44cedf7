#pragma once

// A stand-in for libc's fsync, for tests of what a failing sync does. It
// defines the function itself, so exactly one source of a program (or of a
// preloaded library) includes it; the library's fsync calls then land here.

#include <cerrno>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fsyncSeam {

// The errno that an fsync of a folder, or of a file, answers; 0 syncs.
inline int folderError = 0;
inline int fileError = 0;

} // namespace fsyncSeam

extern "C" int fsync(int fd)
{
    struct stat st;
    const int error = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? fsyncSeam::folderError : fsyncSeam::fileError;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
