#pragma once

// A stand-in for libc's open, for tests of the writer on a file system that
// has no unnamed files: while tmpfileSeam::refused is set, an open with
// O_TMPFILE fails with EOPNOTSUPP, as there. It defines the function itself,
// so exactly one source of a program includes it; every other open passes
// through to the system call.

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace tmpfileSeam {

inline bool refused = false;

} // namespace tmpfileSeam

extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, unsigned int));
        va_end(arguments);
    }
    if (tmpfileSeam::refused && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
