#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <sys/types.h>

#include "script/ScriptPayload.h"
#include "script/ScriptWork.h"

struct Section;

// Section scripts run in worker processes: the program spancore-script-worker
// in the folder "spancore" beside the file that holds the library's code
// (the shared library, or the program that links its objects), found when
// the library is loaded, through the loader and never through a search
// path, the environment or the working folder. A worker is not a child of
// the library's host: the process the library starts (its only child, for
// a moment) starts the worker's parent and is ended once the worker, that
// parent's child, has greeted (ScriptWorkerStart.h), so that a host that
// reaps or waits for all its children never meets one, and the library
// knows each worker by its pidfd, never by a number that may come to name
// another process. The worker's parent kills it when the library's socket hangs up,
// so that closing it ends the worker whatever it does and whoever the host
// has become.
// The worker runs its runs in a process of its own, confined and filtered
// (ScriptConfinement.h): each in a fresh LuaSectionState, as from a fresh
// process (its random numbers and os.clock), handing its result back in a
// memory file (ScriptPayload.h). The worker kills that process shortly
// after a run's time limit, or when it stops, says how the run failed and
// forks another. A worker ends when its socket hangs up: when the library
// ends it, when the host ends however it ends, and never later because a
// forked child of the host kept a copy (each child closes them). Idle
// workers wait in a pool; at most four per processor the host may run on
// run at once, and a run beyond that waits for one, which its time limit
// does not count. A call lasts at most its time limit and a second; a
// worker lost during a run ends it, and no script is run twice.

// A worker's fault, which is no fault of the script: it did not run, or not
// to its end. What detail is, where a fault has one, the outcome's cause
// says.
enum class WorkerFault {
    None,
    Missing,       // no worker at the path looked at
    NotExecutable, // it cannot be run (detail: errno)
    NotStarted,    // it, or the process of its runs, could not be started or set up
    Silent,        // it started and did not greet
    Foreign,       // it greeted as another program would
    Signalled,     // the run's process ended by signal detail
    Exited,        // the run's process ended with exit status detail
    Vanished,      // the worker ended, how unknown: it is not the host's child
    Stopped,       // the worker or the run's process was stopped, then ended
    Malformed,     // the worker answered what the protocol does not hold
    Refused,       // the kernel refuses a call that workers need (detail: errno)
    HostLimit,     // the host's hard limit of address space is below what a run needs
    Unreceived,    // this process could not take the reply (detail: errno)
    ProcMissing,   // there is no /proc, against which a worker's greeting is checked
    ProcForeign,   // /proc is another PID namespace's
};

// What a fault's detail is.
enum class FaultCause {
    None,
    Error,      // the errno of the call faultCall names
    ExitStatus, // the exit status of the process that failed
    Signal,     // the signal that ended it
};

// What a run gave, besides its regions.
struct ScriptRunOutcome {
    // 0 when the text loaded and ran, 1 otherwise.
    int status = 1;
    // As LuaSectionState gives it; "script stopped: time limit exceeded" for a
    // run killed at its deadline, or what went wrong with the worker.
    std::string message;
    WorkerFault fault = WorkerFault::None;
    int faultDetail = 0;
    FaultCause cause = FaultCause::None;
    // The call that failed ("fork", "pidfd_open" ...), or with HostLimit the
    // limit ("RLIMIT_AS").
    std::string faultCall;
    // With HostLimit: the host's hard limit and what a run needs, in bytes.
    std::uint64_t hostLimit = 0;
    std::uint64_t runNeeds = 0;
    // Where the worker was looked for, with a fault that names it.
    std::string workerPath;
    // The most memory the run's state held at once, and the list growth it
    // was charged.
    std::size_t luaPeak = 0;
    std::size_t listBytes = 0;
    // The worker sent the state's regions whole.
    bool resultArrived = false;
    // When the script was over in the worker, and the peak resident size in
    // kB of the run's process, where a reply arrived.
    std::chrono::steady_clock::time_point finishedAt;
    std::uint64_t runPeakKb = 0;
    // How long the call waited for a worker, the bound reached.
    std::chrono::steady_clock::duration waited{};
};

// Runs text in a worker, in a fresh state whose "SectionG" starts as a copy
// of initial. The regions the state's SectionG holds afterwards are read into
// sink when the run succeeded, and when it failed too if asked holds
// ScriptProtocol::resultOnFailure; with setPointsOnly, each region comes
// with its set points only. A result that did not arrive whole leaves the
// run failed, after the sink may have seen part of it.
ScriptRunOutcome runScriptInWorker(const std::string& text, const LuaScriptLimits& limits, const Section& initial,
                                   ScriptProtocol::RegionSink& sink, unsigned char asked);

// The same with result as "SectionG": it receives what the run left there,
// success or failure, and stays as it was when no result arrived whole.
ScriptRunOutcome runScriptInWorker(Section& result, const std::string& text,
                                   const LuaScriptLimits& limits = LuaScriptLimits());

// Ends the idle workers; a later run starts a new one.
void endIdleScriptWorkers();

// Where the library looks for its worker, found when it was loaded, or an
// empty text with why in error.
std::string scriptWorkerPath(std::string& error);

// A size as the limits' messages give it: whole megabytes, rounded up
// ("644 MB").
std::string megabytes(std::uint64_t bytes);

// The process ids of this process's workers, idle or running.
std::vector<pid_t> scriptWorkerPids();

// The most workers at once.
std::size_t mostScriptWorkers();

// The lock of the pool of workers, held only while a run takes or gives
// back its worker and while a descriptor of the pool is made or closed.
std::mutex& scriptWorkerPoolMutex();
