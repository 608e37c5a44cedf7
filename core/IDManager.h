#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/Export.h"

// The process-wide source of object IDs. The counter is shared by every
// thread: no two objects, whichever threads make them, draw the same ID. The
// switch is per thread: a KQSW_IDHelper stops counting in its own thread
// only, so that a guard never makes another thread's objects repeat an ID.
class SPANCORE_API KQSW_IDManager {
public:
    KQSW_IDManager() {}
    KQSW_IDManager& operator=(const KQSW_IDManager&) { return *this; }
    KQSW_IDManager& operator=(KQSW_IDManager&&) { return *this; }

    // Returns maxID, then advances it while counting is on in this thread.
    // Raises std::overflow_error, leaving maxID as it is, when counting is
    // on and maxID is already the largest int64_t: IDs never wrap.
    static int64_t GetID();
    // The one manager object, made on first request and never destroyed.
    static KQSW_IDManager* Instance();

    static std::atomic<int64_t> maxID;
    // Whether counting is on in the calling thread; on in every new thread.
    static thread_local bool autoCreateID;
    static std::atomic<KQSW_IDManager*> _instance;
};

// Switches counting off in its thread for its lifetime. Guards do not nest:
// the first one destroyed switches counting on again in its thread.
class SPANCORE_API KQSW_IDHelper {
public:
    KQSW_IDHelper();
    KQSW_IDHelper(const KQSW_IDHelper&);
    ~KQSW_IDHelper();
    KQSW_IDHelper& operator=(const KQSW_IDHelper&) { return *this; }
};

namespace Spanwork {

// Requests the manager and draws one ID, as every constructor that takes one does.
inline int64_t drawID()
{
    KQSW_IDManager::Instance();
    return KQSW_IDManager::GetID();
}

// Advances a process-wide counter by n and returns the value it held, in
// one step that threads may take at once (each value goes to one of them).
// Raises std::overflow_error naming the counter, leaving it as it is, when
// that would pass its type's maximum, instead of wrapping.
template <class I>
I advanceCounter(std::atomic<I>& counter, const char* name, I n = 1)
{
    I value = counter.load(std::memory_order_relaxed);
    do {
        if (value > std::numeric_limits<I>::max() - n)
            throw std::overflow_error(std::string(name) + " is at its maximum and cannot advance");
    } while (!counter.compare_exchange_weak(value, value + n, std::memory_order_relaxed));
    return value;
}

// The low 32 bits of an ID, for records that store IDs as 32-bit ints.
inline int32_t lowID(int64_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id)); }

} // namespace Spanwork
