#include "sections/SectionMutexes.h"

#include "script/ScriptWorker.h"

namespace {

// Constant-initialised, so they exist before any static constructor runs.
std::mutex geometryMutex;
std::mutex circleMutex;

} // namespace

std::mutex& sectionGeometryMutex()
{
    return geometryMutex;
}

std::mutex& sectionScriptMutex()
{
    return scriptWorkerPoolMutex();
}

std::mutex& circleTableMutex()
{
    return circleMutex;
}
