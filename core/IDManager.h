#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/Export.h"

// The process-wide source of object IDs. This counter, the switch and the
// library's other counters (ControlPolyLine::maxTypeID, the rigid-arm names)
// are plain process-wide variables: use them from one thread at a time.
class SPANCORE_API KQSW_IDManager {
public:
    KQSW_IDManager() {}
    KQSW_IDManager& operator=(const KQSW_IDManager&) { return *this; }
    KQSW_IDManager& operator=(KQSW_IDManager&&) { return *this; }

    // Returns maxID, then advances it while counting is on. Raises
    // std::overflow_error, leaving maxID as it is, when counting is on and
    // maxID is already the largest int64_t: IDs never wrap.
    static int64_t GetID();
    // The one manager object, made on first request and never destroyed.
    static KQSW_IDManager* Instance();

    static int64_t maxID;
    static bool autoCreateID;
    static KQSW_IDManager* _instance;
};

// Switches counting off for its lifetime. Guards do not nest: the first one
// destroyed switches counting on again.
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

// Advances a process-wide counter by one. Raises std::overflow_error naming
// the counter when it already holds its type's maximum, instead of wrapping.
template <class I>
void advanceCounter(I& counter, const char* name)
{
    if (counter == std::numeric_limits<I>::max())
        throw std::overflow_error(std::string(name) + " is at its maximum and cannot advance");
    ++counter;
}

// The low 32 bits of an ID, for records that store IDs as 32-bit ints.
inline int32_t lowID(int64_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id)); }

} // namespace Spanwork
