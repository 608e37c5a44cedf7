#pragma once

// How the processes of a script worker start, once the library says go: the
// process the library started (its only child) forks the worker's parent,
// the anchor, and waits for it; the anchor forks the worker and stays its
// parent, to kill it when the library's socket hangs up; the worker greets
// with its own pidfd. The library takes a greeting only from a child of the
// anchor while the process it started, still alive, is the anchor's parent,
// and then ends that process, so that the worker is never the host's child.
// The worker's program starts so, and so does the tests' stand-in in its
// place.

#include <csignal>

#include "script/ScriptChannel.h"

namespace WorkerStart {

// The library's socket, as every process of the worker has it.
constexpr int librarySocket = 3;

// Exit statuses of the processes that start the worker, where they cannot
// set up (they say why first, where they can).
enum Failure { NoGo = 64, SetupFailed = 65 };

// In the process started: waits for the library's go (by then the library
// holds this process's pidfd); ends where anything else comes.
void awaitGo();

// Says on socket what could not be set up, with errno, and ends.
[[noreturn]] void setupFailed(int socket, ScriptProtocol::Facility facility, int error);

// Reaps the child of pidfd once it ends: how it ended.
siginfo_t reap(int pidfd);

// In the process started, set up: forks the anchor and returns in it. The
// process started waits for the anchor's end, or for the library, which
// ends it once the worker has greeted.
void forkAnchor();

// In the anchor: forks the worker and returns in it, once it ends with its
// parent. The anchor closes unneeded (where it is not -1), kills the worker
// when the library's socket hangs up, whatever state it is in, reaps it and
// ends.
void forkWorker(int unneeded);

// In the worker: greets the library with its own pid and pidfd; ends where
// it cannot.
void greet();

// In the worker: ends it, and its anchor with it (one stopped from outside
// would not see it go).
[[noreturn]] void leave(int status);

} // namespace WorkerStart
