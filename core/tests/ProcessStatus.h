#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/types.h>

namespace spanworktest {

// A figure of a process's /proc/<pid>/status in kB ("VmSize", "VmHWM",
// "VmRSS"), this process's where pid is 0, or -1 where it has none.
inline long statusKb(const char* key, pid_t pid = 0)
{
    std::ifstream in(pid == 0 ? std::string("/proc/self/status") : "/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

} // namespace spanworktest
