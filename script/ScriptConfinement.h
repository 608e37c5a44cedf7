#pragma once

#include <cstdint>

// What a script worker, and the process of its runs, may do. The worker
// runs only the library's own code; the process of its runs runs scripts
// from project files that someone sent, so it holds the least: the limits
// below and a system-call filter that ends it on any call outside its
// list.
//
// The worker, set up by the process the library started before it starts
// the worker (the worker inherits it all): no new privileges, no
// capabilities (none effective, permitted, inheritable, ambient or in the
// bounding set), no core file, at most 256 open files (the kernel bounds
// the descriptors a process passes over a socket by its limit, against
// those in flight for all the processes of its user), a soft file size of
// 0, and its filter. The process of its runs adds its own limits and its
// own filter, which the kernel applies on top of the worker's; the worker
// sets its address space and file size for each run.

// Where the kernel offers the filter (seccomp with the action that kills
// the whole process) on this architecture (x86-64 or AArch64).
bool systemCallFiltersOffered();

// The worker's confinement; 0, or the step that failed (1 limits, 2
// capabilities, 3 privileges, 4 filter) with errno set.
int confineWorker();

// What the process of the runs may hold at most.
struct RunBounds {
    // Address space in bytes; 0 leaves it as it is (builds with
    // AddressSanitizer, whose shadow memory takes terabytes of it).
    std::uint64_t addressSpace = 0;
    // Bytes of any file it writes: its reply.
    std::uint64_t fileSize = 0;
    // Descriptors, counted as numbers below this one.
    std::uint64_t openFiles = 256;
};

// The confinement of the runs' process, on every thread of it: the bounds,
// no new process or thread (RLIMIT_NPROC 0; the filter refuses them too
// where the limit does not hold, as for root), and the run's filter. 0, or
// the step that failed (1 limits, 4 filter) with errno set.
int confineRun(const RunBounds& bounds);
