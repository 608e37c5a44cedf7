#pragma once

#include <mutex>

// The three process-wide locks of the section evaluation, none recursive.
// Lock order: the geometry mutex first, then the script or circle-table
// mutex; no holder of the latter two takes the geometry mutex.

// Held by a section's geometry evaluation and by the setting of its key positions.
std::mutex& sectionGeometryMutex();
// Held while a section script's run takes its worker process from the pool
// of idle ones or gives it back (script/ScriptWorker.h): runs made at once
// never wait for each other.
std::mutex& sectionScriptMutex();
// Held for one circle-table lookup or build.
std::mutex& circleTableMutex();
