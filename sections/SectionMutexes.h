#pragma once

#include <mutex>

// The three process-wide locks of the section evaluation, none recursive.
// Lock order: the geometry mutex first, then the script or circle-table
// mutex; no holder of the latter two takes the geometry mutex. None is held
// while a section script runs in its worker. A fork waits for the geometry
// and circle-table mutexes and the tables' locks (and the script layer's
// for its own), so that a child never finds one held by a thread it lacks.

// Held by a section's geometry evaluation (SectionGeometryLock) and by the
// setting of its key positions.
std::mutex& sectionGeometryMutex();
// Held while a section script's run takes its worker process from the pool
// of idle ones or gives it back (script/ScriptWorker.h): runs made at once
// never wait for each other.
std::mutex& sectionScriptMutex();
// Held for one circle-table lookup or build.
std::mutex& circleTableMutex();

// The locks of the section's process-wide tables (gradient labels, part
// names: sections/Kq4Section.cpp), leaves like the circle-table lock, taken
// and given back together for a fork.
void lockSectionTables();
void unlockSectionTables();

// Holds the geometry mutex for one geometry evaluation on this thread.
class SectionGeometryLock {
public:
    SectionGeometryLock();
    ~SectionGeometryLock();
    SectionGeometryLock(const SectionGeometryLock&) = delete;
    SectionGeometryLock& operator=(const SectionGeometryLock&) = delete;

private:
    std::unique_lock<std::mutex> lock_;
    std::unique_lock<std::mutex>* outer_;
};

// Gives up the geometry mutex that this thread's evaluation holds, if any,
// for its own lifetime: a script part's run in its worker, which touches
// nothing of the section, holds no process-wide lock.
class GeometryLockReleased {
public:
    GeometryLockReleased();
    ~GeometryLockReleased();
    GeometryLockReleased(const GeometryLockReleased&) = delete;
    GeometryLockReleased& operator=(const GeometryLockReleased&) = delete;

private:
    std::unique_lock<std::mutex>* held_;
};
