#pragma once

// Stand-ins for libc's open, access and mkdir, for tests of what a folder
// that refuses writes does: a read-only file system (EROFS), a folder without
// write permission (EACCES), which a test run as root cannot have for real;
// and of a file that refuses to be read. They define the functions
// themselves, so exactly one source of a program includes this; every other
// call goes on to the system unchanged.

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace writeSeam {

// Writes to this folder (an absolute path, without a final '/') and to what
// lies inside it fail with error; an empty folder or an error of 0 lets all
// through.
inline std::string folder;
inline int error = 0;
// Reads there fail with error too.
inline bool reads = false;

inline bool refuses(const char* path)
{
    if (error == 0 || folder.empty() || !path)
        return false;
    const std::string p(path);
    return p == folder || p.rfind(folder + '/', 0) == 0;
}

inline int refused()
{
    errno = error;
    return -1;
}

inline int openAt(int dir, const char* path, int flags, mode_t mode)
{
    if ((reads || (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0) && refuses(path))
        return refused();
    return static_cast<int>(::syscall(SYS_openat, dir, path, flags, mode));
}

// The mode that open takes after its flags where it may create a file.
inline mode_t modeOf(int flags, std::va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, unsigned)) : 0;
}

} // namespace writeSeam

extern "C" int open(const char* path, int flags, ...)
{
    std::va_list args;
    va_start(args, flags);
    const mode_t mode = writeSeam::modeOf(flags, args);
    va_end(args);
    return writeSeam::openAt(AT_FDCWD, path, flags, mode);
}

// One call on 64-bit systems, under both names.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));

extern "C" int access(const char* path, int mode) noexcept
{
    if ((mode & W_OK) != 0 && writeSeam::refuses(path))
        return writeSeam::refused();
    return static_cast<int>(::syscall(SYS_faccessat, AT_FDCWD, path, mode));
}

extern "C" int mkdir(const char* path, mode_t mode) noexcept
{
    if (writeSeam::refuses(path))
        return writeSeam::refused();
    return static_cast<int>(::syscall(SYS_mkdirat, AT_FDCWD, path, mode));
}
