/*
 * One detached background thread calls a callback once its deadline passes, unless the caller
 * cancels it first. An armed alarm goes into a map under a rising ticket, and the thread sleeps
 * until the earliest deadline, removes that entry and fires it. The mutex that guards the map
 * stays locked during the callback, so a callback must neither arm nor disarm.
 */
#include "sections/LuaWatchdog.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

struct Alarm {
    LuaWatchdog::Clock::time_point deadline;
    void (*fire)(void*);
    void* arg;
};

class Watch {
public:
    unsigned long long arm(const Alarm& alarm) noexcept
    {
        std::lock_guard<std::mutex> lock(mutex_);
        try {
            alarms_.emplace(next_, alarm);
        } catch (const std::bad_alloc&) {
            // Out of memory: nothing was stored and the ticket number is not used up; 0 tells the
            // caller that no alarm is set.
            return 0;
        }
        // The thread may be sleeping towards a later deadline, or with none at all, and has to
        // choose again.
        wake_.notify_one();
        return next_++;
    }

    void disarm(unsigned long long ticket)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A ticket that has already fired is no longer in the map, and erasing it does nothing.
        alarms_.erase(ticket);
    }

    // Fires each alarm whose deadline has passed, holding the lock, so that
    // disarm waits for a call that has begun.
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (alarms_.empty()) {
                wake_.wait(lock);
                continue;
            }
            auto first = alarms_.begin();
            // The map is ordered by ticket, not by deadline, hence the scan: with ticket 1 due in
            // 50 ms and ticket 2 in 20 ms it picks 2. Equal deadlines go to the lower ticket.
            for (auto it = alarms_.begin(); it != alarms_.end(); ++it)
                if (it->second.deadline < first->second.deadline)
                    first = it;
            // A copy: the alarm may be disarmed while this waits.
            const LuaWatchdog::Clock::time_point deadline = first->second.deadline;
            if (LuaWatchdog::Clock::now() < deadline) {
                // Every wake-up, early or not, goes back to the top and looks at the map afresh.
                wake_.wait_until(lock, deadline);
                continue;
            }
            const Alarm alarm = first->second;
            // Erased before the call, so an alarm fires at most once.
            alarms_.erase(first);
            alarm.fire(alarm.arg);
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<unsigned long long, Alarm> alarms_;
    unsigned long long next_ = 1;
};

// Never destroyed: its thread waits until the process ends.
Watch* startWatch() noexcept
{
    Watch* watch = new (std::nothrow) Watch;
    if (!watch)
        return nullptr;
    try {
        std::thread([watch] { watch->run(); }).detach();
    } catch (const std::system_error&) {
        delete watch;
        return nullptr;
    }
    return watch;
}

Watch* theWatch()
{
    // Started on first use; a failed start is remembered too, and arm then returns 0 from then on.
    static Watch* const watch = startWatch();
    return watch;
}

} // namespace

unsigned long long LuaWatchdog::arm(Clock::time_point deadline, void (*fire)(void*), void* arg)
{
    Watch* watch = theWatch();
    return watch ? watch->arm(Alarm{deadline, fire, arg}) : 0;
}

void LuaWatchdog::disarm(unsigned long long ticket)
{
    // A ticket other than 0 proves that the watch exists, so the pointer needs no test.
    if (ticket != 0)
        theWatch()->disarm(ticket);
}
