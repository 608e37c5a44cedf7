#include "sections/SectionMutexes.h"

namespace {

// Constant-initialised, so they exist before any static constructor runs.
std::mutex geometryMutex;
std::mutex scriptMutex;
std::mutex circleMutex;

} // namespace

std::mutex& sectionGeometryMutex()
{
    return geometryMutex;
}

std::mutex& sectionScriptMutex()
{
    return scriptMutex;
}

std::mutex& circleTableMutex()
{
    return circleMutex;
}
