#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Running the programs that the tests build beside the library as hosts
// of their own, and folders for copies of them.

namespace spanworktest {

// This test program's folder, where the host programs are built.
inline std::string ownFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string self(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/'));
}

struct HostRun {
    int status = -1; // the wait status
    std::map<std::string, std::vector<std::string>> said;
    std::string text;

    std::string value(const std::string& key) const
    {
        const auto found = said.find(key);
        return found == said.end() || found->second.empty() ? std::string("(nothing)") : found->second.back();
    }
};

// Runs program with args, its standard output a pipe (given to setup, which
// runs in the child before the program starts and then places it) whose
// lines are read as key=value. With whileRunning, which is told the host's
// pid, the output is read only as long as it says so.
inline HostRun runHost(const std::string& program, const std::vector<std::string>& args,
                       const std::function<void(int)>& setup = nullptr,
                       const std::function<bool(const HostRun&, pid_t)>& whileRunning = nullptr)
{
    HostRun run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return run;
    const pid_t pid = fork();
    if (pid == 0) {
        if (setup)
            setup(out[1]);
        else
            dup2(out[1], 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string pending;
    char buffer[4096];
    const bool watching = static_cast<bool>(whileRunning);
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.text.append(buffer, static_cast<std::size_t>(n));
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos)
                run.said[line.substr(0, eq)].push_back(line.substr(eq + 1));
        }
        // What it prints from then on is no longer read: a child of the
        // host may hold the pipe.
        if (watching && !whileRunning(run, pid))
            break;
    }
    close(out[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

inline ::testing::AssertionResult exitedWell(const HostRun& run)
{
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the host ended with wait status " << run.status << " after: " << run.text;
}

// A folder for copies of the host, beside it (links need one file system),
// removed with the object.
class Folder {
public:
    Folder()
    {
        std::string pattern = ownFolder() + "/host-copy-XXXXXX";
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

inline void linkOrCopy(const std::string& from, const std::string& to)
{
    if (link(from.c_str(), to.c_str()) == 0)
        return;
    std::ifstream in(from, std::ios::binary);
    std::ofstream(to, std::ios::binary) << in.rdbuf();
    chmod(to.c_str(), 0755);
}

inline void writeFile(const std::string& path, const std::string& text, mode_t mode)
{
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

} // namespace spanworktest
