#pragma once

#include <cstdint>

#include "core/Export.h"

// The process-wide source of object IDs.
class SPANCORE_API KQSW_IDManager {
public:
    KQSW_IDManager() {}
    KQSW_IDManager& operator=(const KQSW_IDManager&) { return *this; }
    KQSW_IDManager& operator=(KQSW_IDManager&&) { return *this; }

    // Returns maxID, then advances it while counting is on.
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

// The low 32 bits of an ID, for records that store IDs as 32-bit ints.
inline int32_t lowID(int64_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id)); }

} // namespace Spanwork
