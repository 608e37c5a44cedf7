#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include "core/tests/ProcessStatus.h"
#include "script/ScriptChannel.h"
#include "script/ScriptWorker.h"

// The processes of this process's script workers as the tests see them in
// /proc: the workers, which are no children of this process, and the
// process of each run, a child of its worker.

namespace spanworktest {

struct ProcessState {
    char state = 0; // 0 where the process is gone
    pid_t parent = 0;
    long long cpuTicks = 0; // processor time so far, user and system
};

inline ProcessState processState(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    ProcessState s;
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return s;
    std::istringstream rest(stat.substr(end + 1));
    rest >> s.state >> s.parent;
    // Fields 5 to 13 lie between the parent and the processor times.
    std::string skipped;
    for (int field = 5; field <= 13; ++field)
        rest >> skipped;
    long long user = 0, system = 0;
    if (rest >> user >> system)
        s.cpuTicks = user + system;
    return s;
}

// The processes whose parent is one of parents.
inline std::vector<pid_t> childrenOf(const std::vector<pid_t>& parents)
{
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (!proc)
        return found;
    while (dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        const ProcessState s = processState(pid);
        for (pid_t parent : parents)
            if (s.state != 0 && s.state != 'Z' && s.parent == parent)
                found.push_back(pid);
    }
    closedir(proc);
    return found;
}

// The processes of the workers' runs, each a child of its worker, idle
// between runs or running one.
inline std::vector<pid_t> runProcesses()
{
    return childrenOf(scriptWorkerPids());
}

// Waits until count runs go on, their scripts running ('R', and a tenth of
// a second of processor time spent since first seen: a process readying
// its next state runs only for moments) and the process of each holding at
// least rss kB, and gives their processes; empty when that does not come
// within a minute.
inline std::vector<pid_t> awaitRuns(std::size_t count, long rss = 0)
{
    const long long working = sysconf(_SC_CLK_TCK) / 10;
    std::map<pid_t, long long> firstSeen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<pid_t> runs;
        for (pid_t run : runProcesses()) {
            const ProcessState s = processState(run);
            const long long since = firstSeen.emplace(run, s.cpuTicks).first->second;
            if (s.state == 'R' && s.cpuTicks - since >= working && statusKb("VmRSS", run) >= rss)
                runs.push_back(run);
        }
        if (runs.size() == count)
            return runs;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

// Whether the process of pidfd ends within a minute: a guard against a
// hang, not a measure of time.
inline bool endsInAMinute(int pidfd)
{
    pollfd p{pidfd, POLLIN, 0};
    return poll(&p, 1, 60000) > 0;
}

} // namespace spanworktest
