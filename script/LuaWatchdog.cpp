#include "script/LuaWatchdog.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <pthread.h>

namespace {

struct Alarm {
    LuaWatchdog::Clock::time_point deadline;
    void (*fire)(void*);
    void* arg;
};

// Tickets of the process, also across forks: none is given twice.
std::atomic<unsigned long long> nextTicket{1};

class Watch {
public:
    // 0 when no thread could be started.
    bool start() noexcept
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return started(lock);
    }

    unsigned long long arm(const Alarm& alarm) noexcept
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!started(lock))
            return 0;
        const unsigned long long ticket = nextTicket++;
        try {
            alarms_.emplace(ticket, alarm);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        wake_.notify_one();
        return ticket;
    }

    void disarm(unsigned long long ticket)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        alarms_.erase(ticket);
    }

    // Fires each alarm whose deadline has passed, holding the lock, so that
    // disarm waits for a call that has begun.
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        running_ = true;
        ready_.notify_one();
        for (;;) {
            if (alarms_.empty()) {
                wake_.wait(lock);
                continue;
            }
            auto first = alarms_.begin();
            for (auto it = alarms_.begin(); it != alarms_.end(); ++it)
                if (it->second.deadline < first->second.deadline)
                    first = it;
            // A copy: the alarm may be disarmed while this waits.
            const LuaWatchdog::Clock::time_point deadline = first->second.deadline;
            if (LuaWatchdog::Clock::now() < deadline) {
                wake_.wait_until(lock, deadline);
                continue;
            }
            const Alarm alarm = first->second;
            alarms_.erase(first);
            alarm.fire(alarm.arg);
        }
    }

    // Whether the thread runs, started now if it did not; mutex_ held.
    bool started(std::unique_lock<std::mutex>& lock) noexcept
    {
        if (started_)
            return true;
        try {
            std::thread([this] { run(); }).detach();
        } catch (const std::system_error&) {
            return false;
        }
        started_ = true;
        // Once it waits, the thread holds nothing a fork could copy held.
        ready_.wait(lock, [this] { return running_; });
        return true;
    }

    // Held across a fork, so that no alarm is half made in the child's copy.
    void beforeFork() { mutex_.lock(); }
    void afterForkInParent() { mutex_.unlock(); }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ready_;
    std::map<unsigned long long, Alarm> alarms_;
    bool started_ = false;
    bool running_ = false;
};

// The watch of this process, never destroyed: its thread waits until the
// process ends. A fork copies the watch but not its thread, and the copies
// of its lock and condition would still count the parent's waiting thread:
// the child makes a watch of its own and leaves the copy as it is.
Watch* current = nullptr;
Watch* copiedByFork = nullptr;

void beforeFork()
{
    if (current)
        current->beforeFork();
}

void afterForkInParent()
{
    if (current)
        current->afterForkInParent();
}

void afterForkInChild()
{
    copiedByFork = current;
    current = new (std::nothrow) Watch;
}

Watch* theWatch()
{
    static std::once_flag made;
    std::call_once(made, [] {
        current = new (std::nothrow) Watch;
        if (current && pthread_atfork(beforeFork, afterForkInParent, afterForkInChild) != 0) {
            delete current;
            current = nullptr;
        }
    });
    return current;
}

} // namespace

unsigned long long LuaWatchdog::arm(Clock::time_point deadline, void (*fire)(void*), void* arg)
{
    Watch* watch = theWatch();
    return watch ? watch->arm(Alarm{deadline, fire, arg}) : 0;
}

bool LuaWatchdog::start()
{
    Watch* watch = theWatch();
    return watch && watch->start();
}

void LuaWatchdog::disarm(unsigned long long ticket)
{
    Watch* watch = ticket != 0 ? theWatch() : nullptr;
    if (watch)
        watch->disarm(ticket);
}
