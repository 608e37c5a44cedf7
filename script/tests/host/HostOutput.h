#pragma once

// What the worker's test hosts share: the scripts they run, how they
// say what they saw, as key=value lines on their standard output, and how
// they take namespaces of their own.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <dirent.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptRecords.h"
#include "script/ScriptWorker.h"

namespace spanworktest {

inline const char* const plainScript = "SectionG.S0:resize(1) SectionG.S0:at(0).vecPoint:resize(2)";
inline const char* const endless = "while true do end";

inline LuaScriptLimits seconds(double limit)
{
    LuaScriptLimits limits;
    limits.seconds = limit;
    return limits;
}

// A run that goes on until it is killed.
inline LuaScriptLimits endlessly()
{
    LuaScriptLimits limits;
    limits.seconds = std::numeric_limits<double>::infinity();
    limits.instructions = std::numeric_limits<long long>::max();
    return limits;
}

inline ScriptRunOutcome plainRun(Section& result)
{
    result = Section();
    return runScriptInWorker(result, plainScript);
}

inline bool plainRunWorks()
{
    Section result;
    const ScriptRunOutcome run = plainRun(result);
    return run.status == 0 && result.S0.size() == 1 && result.S0[0].vecPoint.size() == 2;
}

inline void print(const char* key, const std::string& value)
{
    std::printf("%s=%s\n", key, value.c_str());
    std::fflush(stdout);
}

inline void print(const char* key, long long value)
{
    print(key, std::to_string(value));
}

// The targets of a process's descriptors, as "number:target".
inline std::vector<std::string> descriptors(pid_t pid)
{
    std::vector<std::string> found;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return found;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[PATH_MAX] = {};
        const ssize_t n = readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)).find("/proc/") == std::string::npos)
            found.push_back(std::string(entry->d_name) + ":" + std::string(target, static_cast<std::size_t>(n)));
    }
    closedir(dir);
    return found;
}

inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes the namespaces of flags, and a user namespace too where this
// process is not root, its own user root in it; false, said as a skip,
// where it cannot: what names them.
inline bool ownNamespaces(int flags, const char* what)
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(flags | (uid != 0 ? CLONE_NEWUSER : 0)) != 0) {
        print("skip", std::string("cannot make ") + what + " here: " + std::strerror(errno));
        return false;
    }
    if (uid != 0) {
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return true;
}

// Runs what in a child of its own (the first process of a PID namespace
// just taken): the child's exit status, 3 where it did not exit.
inline int inChild(int (*what)())
{
    const pid_t child = fork();
    if (child == 0)
        _exit(what());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// A host's command: its name as the first argument, and what it does with
// all of them.
struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
};

// Runs the command argv names, or says how to call the host.
inline int runCommand(int argc, char** argv, std::initializer_list<Command> commands, const char* usage)
{
    for (const Command& c : commands)
        if (argc > 1 && std::strcmp(argv[1], c.name) == 0)
            return c.run(argc, argv);
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    return 2;
}

} // namespace spanworktest
