#include "core/IDManager.h"

int64_t KQSW_IDManager::maxID = 3000;
bool KQSW_IDManager::autoCreateID = true;
KQSW_IDManager* KQSW_IDManager::_instance = nullptr;

int64_t KQSW_IDManager::GetID()
{
    const int64_t id = maxID;
    if (autoCreateID)
        Spanwork::advanceCounter(maxID, "KQSW_IDManager::maxID");
    return id;
}

KQSW_IDManager* KQSW_IDManager::Instance()
{
    if (_instance == nullptr)
        _instance = new KQSW_IDManager();
    return _instance;
}

KQSW_IDHelper::KQSW_IDHelper() { KQSW_IDManager::autoCreateID = false; }

KQSW_IDHelper::KQSW_IDHelper(const KQSW_IDHelper&) { KQSW_IDManager::autoCreateID = false; }

KQSW_IDHelper::~KQSW_IDHelper() { KQSW_IDManager::autoCreateID = true; }
