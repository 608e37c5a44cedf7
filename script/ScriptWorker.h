#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "script/ScriptChannel.h"
#include "script/ScriptWork.h"

struct Section;

// Section scripts run in a worker process: the program spancore-script-worker
// in the folder "spancore" beside the file that holds the library's code
// (the shared library, or the program that links its objects), found through
// the loader and never through a search path or the environment. The worker
// runs one LuaSectionState per run and sends back what the run gave; one that
// has not answered shortly after the run's time limit is killed and reaped,
// so that no single instruction, library call, collection, compile or close
// holds the caller longer. Idle workers wait for their next run in a pool
// that grows with the runs made at once, so that concurrent runs never wait
// for each other; a worker that dies, of whatever cause, fails its run with a
// message saying so, and the next run starts a new one.

// What a run gave, besides its regions.
struct ScriptRunOutcome {
    // 0 when the text loaded and ran, 1 otherwise.
    int status = 1;
    // As LuaSectionState gives it; "script stopped: time limit exceeded" for a
    // run killed at its deadline, or what went wrong with the worker.
    std::string message;
    // The most memory the run's state held at once, and the list growth it
    // was charged.
    std::size_t luaPeak = 0;
    std::size_t listBytes = 0;
    // The worker sent the state's regions whole.
    bool resultArrived = false;
};

// Runs text in a worker, in a fresh state whose "SectionG" starts as a copy
// of initial. The regions the state's SectionG holds afterwards are read into
// sink, as they arrive, when the run succeeded, and when it failed too if
// asked holds ScriptProtocol::resultOnFailure; with setPointsOnly, each
// region comes with its set points only. A result that did not arrive whole
// leaves the run failed, after the sink may have seen part of it.
ScriptRunOutcome runScriptInWorker(const std::string& text, const LuaScriptLimits& limits, const Section& initial,
                                   ScriptProtocol::RegionSink& sink, unsigned char asked);

// The same with result as "SectionG": it receives what the run left there,
// success or failure, and stays as it was when no result arrived whole.
ScriptRunOutcome runScriptInWorker(Section& result, const std::string& text,
                                   const LuaScriptLimits& limits = LuaScriptLimits());

// Ends the idle workers and reaps them; a later run starts a new one.
void endIdleScriptWorkers();

// Where the library looks for its worker, or an empty text with why in
// error.
std::string scriptWorkerPath(std::string& error);

// The lock of the pool of idle workers, held only while a run takes or gives
// back its worker.
std::mutex& scriptWorkerPoolMutex();
