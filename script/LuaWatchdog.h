#pragma once

#include <chrono>

// One thread for the whole process that calls back once a deadline has
// passed: a script run's time limit uses it to arm its instruction hook,
// so that a run is stopped at the next instruction even when single
// instructions take long. Its thread starts with the first alarm (or
// start) and lives as long as the process; a forked process starts its own.
class LuaWatchdog {
public:
    using Clock = std::chrono::steady_clock;

    // Calls fire(arg) on the watchdog's thread once deadline has passed,
    // unless the ticket is disarmed first. Returns the ticket, or 0 when no
    // thread could be started (then nothing is called).
    static unsigned long long arm(Clock::time_point deadline, void (*fire)(void*), void* arg);
    // Once it returns, fire of that ticket is neither running nor will run.
    static void disarm(unsigned long long ticket);
    // Starts the thread now, where it would start with the first alarm: a
    // process that may create no thread later starts it first. False when
    // it could not be started.
    static bool start();
};
