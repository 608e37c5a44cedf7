/*
 * Hands out object IDs from one atomic counter, which a helper object can hold still for its own
 * thread, and creates the shared manager on demand without a lock.
 */
#include "core/IDManager.h"

std::atomic<int64_t> KQSW_IDManager::maxID{3000};
thread_local bool KQSW_IDManager::autoCreateID = true;
std::atomic<KQSW_IDManager*> KQSW_IDManager::_instance{nullptr};

int64_t KQSW_IDManager::GetID()
{
    if (!autoCreateID)
        return maxID.load(std::memory_order_relaxed);
    return Spanwork::advanceCounter(maxID, "KQSW_IDManager::maxID");
}

KQSW_IDManager* KQSW_IDManager::Instance()
{
    KQSW_IDManager* manager = _instance.load(std::memory_order_acquire);
    if (manager != nullptr)
        return manager;
    // Threads asking first at once: one object is kept, never destroyed.
    auto* made = new KQSW_IDManager();
    // On failure the exchange loads the winning pointer into manager, which is returned once the
    // surplus object is deleted.
    if (_instance.compare_exchange_strong(manager, made, std::memory_order_acq_rel))
        return made;
    delete made;
    return manager;
}

KQSW_IDHelper::KQSW_IDHelper() { KQSW_IDManager::autoCreateID = false; }

KQSW_IDHelper::KQSW_IDHelper(const KQSW_IDHelper&) { KQSW_IDManager::autoCreateID = false; }

KQSW_IDHelper::~KQSW_IDHelper() { KQSW_IDManager::autoCreateID = true; }
