#include "sections/SectionMutexes.h"

#include <pthread.h>

#include "script/ScriptWorker.h"

namespace {

// Constant-initialised, so they exist before any static constructor runs.
std::mutex geometryMutex;
std::mutex circleMutex;

// The geometry lock this thread's evaluation holds.
thread_local std::unique_lock<std::mutex>* heldGeometry = nullptr;

// A fork takes the locks in their order and the child releases them: the
// thread that forked is the child's only one, and holds them.
void beforeFork()
{
    geometryMutex.lock();
    circleMutex.lock();
    lockSectionTables();
}

void afterFork()
{
    unlockSectionTables();
    circleMutex.unlock();
    geometryMutex.unlock();
}

bool registerForkHandlers()
{
    // The script layer's handlers first: handlers that prepare a fork run
    // in the reverse order, so these locks are taken before its own.
    scriptWorkerPoolMutex();
    return pthread_atfork(beforeFork, afterFork, afterFork) == 0;
}

[[maybe_unused]] const bool forkHandlers = registerForkHandlers();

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

SectionGeometryLock::SectionGeometryLock() : lock_(geometryMutex), outer_(heldGeometry)
{
    heldGeometry = &lock_;
}

SectionGeometryLock::~SectionGeometryLock()
{
    heldGeometry = outer_;
}

GeometryLockReleased::GeometryLockReleased() : held_(heldGeometry && heldGeometry->owns_lock() ? heldGeometry : nullptr)
{
    if (held_)
        held_->unlock();
}

GeometryLockReleased::~GeometryLockReleased()
{
    if (held_)
        held_->lock();
}
