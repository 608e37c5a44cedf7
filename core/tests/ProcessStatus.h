#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace spanworktest {

// A figure of this process's /proc/self/status in kB ("VmSize", "VmHWM"),
// or -1 where it has none.
inline long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

} // namespace spanworktest
