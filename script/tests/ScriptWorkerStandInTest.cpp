#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptChannel.h"
#include "script/ScriptPayload.h"
#include "script/ScriptWorker.h"
#include "script/tests/HostPrograms.h"
#include "script/tests/WorkerProcesses.h"

// The library against a worker that answers what the real one never would,
// through script-worker-standin (script/tests/standin/): a copy of it is the
// host, and beside that copy, in the worker's place, the stand-in greets as
// its file "greeting" says and answers each request as the request's text
// says.

namespace {

using namespace spanworktest;

std::string standIn()
{
    return ownFolder() + "/script-worker-standin";
}

// A folder with a host and the stand-in in its worker's place: a link to
// the stand-in, or with copied a copy, a file of its own.
struct StandInHost {
    explicit StandInHost(const std::string& greeting = "", bool copied = false)
    {
        host = folder.path + "/script-worker-standin";
        worker = folder.path + "/spancore/spancore-script-worker";
        linkOrCopy(standIn(), host);
        mkdir((folder.path + "/spancore").c_str(), 0755);
        if (copied) {
            std::ifstream in(standIn(), std::ios::binary);
            std::ofstream(worker, std::ios::binary) << in.rdbuf();
            chmod(worker.c_str(), 0755);
        } else {
            linkOrCopy(standIn(), worker);
        }
        if (!greeting.empty())
            writeFile(folder.path + "/spancore/greeting", greeting, 0644);
    }

    // Runs the calls, each a text with what it asks, with the time limit
    // seconds.
    HostRun call(double seconds, const std::vector<std::pair<int, std::string>>& calls) const
    {
        std::vector<std::string> args = {"call", std::to_string(seconds)};
        for (const auto& c : calls) {
            args.push_back(std::to_string(c.first));
            args.push_back(c.second);
        }
        return runHost(host, args);
    }

    // The processes that the stand-in's lines of the log name with word.
    std::vector<pid_t> logged(const std::string& word) const
    {
        std::vector<pid_t> found;
        std::ifstream in(folder.path + "/spancore/log");
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first;
            pid_t pid = 0;
            if (words >> first >> pid && first == word)
                found.push_back(pid);
        }
        return found;
    }

    // The texts of the requests the stand-in was given, in order.
    std::vector<std::string> requests() const
    {
        std::vector<std::string> found;
        std::ifstream in(folder.path + "/spancore/log");
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first;
            pid_t pid = 0;
            std::string text;
            if (words >> first >> pid && first == "request" && std::getline(words >> std::ws, text))
                found.push_back(text);
        }
        return found;
    }

    Folder folder;
    std::string host;
    std::string worker;
};

// What call i of a host's run said under key.
std::string said(const HostRun& run, const std::string& key, std::size_t i)
{
    const auto found = run.said.find(key);
    return found == run.said.end() || i >= found->second.size() ? "(nothing)" : found->second[i];
}

std::string faultNumber(WorkerFault fault)
{
    return std::to_string(static_cast<int>(fault));
}

const char* const malformed = "the script worker gave a malformed reply";

// Whether the process of pid ends within a minute; one already gone has.
bool processEndsInAMinute(pid_t pid)
{
    const int pidfd = openPidfd(pid);
    if (pidfd < 0)
        return true;
    const bool ends = spanworktest::endsInAMinute(pidfd);
    close(pidfd);
    return ends;
}

} // namespace

// A memory file is one that memfd_create made: a file of a tmpfs takes
// seals as one does, but is none, nor is any other file.
TEST(ScriptPayload, OnlyAMemoryFileHoldsAPayload)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    const struct {
        const char* name;
        int fd;
        std::uint64_t size;
        bool holds;
    } cases[] = {
        {"a memory file", newPayloadFile(), 16, true},
        {"a memory file smaller than the payload", newPayloadFile(), 17, false},
        {"a file of /dev/shm", open("/dev/shm", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600), 16, false},
        {"a file of a folder on disk", open(ownFolder().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600), 16, false},
        {"a pipe", pipeEnds[0], 0, false},
    };
    for (const auto& c : cases) {
        ASSERT_GE(c.fd, 0) << c.name;
        if (c.fd != pipeEnds[0]) {
            ASSERT_EQ(ftruncate(c.fd, 16), 0) << c.name;
        }
        EXPECT_EQ(payloadFile(c.fd, c.size), c.holds) << c.name;
        close(c.fd);
    }
    close(pipeEnds[1]);
}

// A reply file that is no memory file is refused as a malformed reply,
// also in place of a memory file the worker passed before: the worker is
// ended and the host holds nothing of it; the next call has a new worker.
TEST(ScriptWorkerStandIn, AReplyIsReadOnlyFromAMemoryFile)
{
    const StandInHost host;
    const HostRun run = host.call(5, {{0, "well"}, {0, "reply-in-shm"}, {0, "well"}, {0, "reply-in-folder"}});
    ASSERT_TRUE(exitedWell(run)) << run.text;
    EXPECT_EQ(said(run, "status", 0), "0") << run.text;
    EXPECT_EQ(said(run, "regions", 0), "1");
    EXPECT_EQ(said(run, "status", 2), "0") << "a new worker after the refused one";
    for (const std::size_t i : {1, 3}) {
        EXPECT_EQ(said(run, "status", i), "1") << i;
        EXPECT_EQ(said(run, "fault", i), faultNumber(WorkerFault::Malformed)) << i;
        EXPECT_EQ(said(run, "message", i), malformed) << i;
        EXPECT_EQ(said(run, "arrived", i), "0") << i;
        EXPECT_EQ(said(run, "regions", i), "0") << i;
        EXPECT_EQ(said(run, "held", i), "") << "after call " << i;
        EXPECT_EQ(said(run, "workers", i), "0") << i;
    }
    EXPECT_EQ(host.logged("greeter").size(), 2u);
    EXPECT_EQ(run.value("child"), "none");
}

// A reply gives a result exactly where the worker's own would: on success,
// and on failure where the call asked for it. Any other is refused as
// malformed, and the caller's sink sees nothing of it.
TEST(ScriptWorkerStandIn, AResultComesOnlyWhereTheCallAskedForIt)
{
    const int onFailure = ScriptProtocol::resultOnFailure;
    const struct {
        int asked;
        const char* text;
        const char* status;
        WorkerFault fault;
        const char* arrived;
        const char* regions;
    } cases[] = {
        {0, "fail-with-result", "1", WorkerFault::Malformed, "0", "0"},
        {0, "succeed-without-result", "1", WorkerFault::Malformed, "0", "0"},
        {onFailure, "fail-with-result", "1", WorkerFault::None, "1", "1"},
        {onFailure, "fail", "1", WorkerFault::None, "1", "1"},
        {0, "fail", "1", WorkerFault::None, "0", "0"},
        {0, "well", "0", WorkerFault::None, "1", "1"},
    };
    std::vector<std::pair<int, std::string>> calls;
    for (const auto& c : cases)
        calls.emplace_back(c.asked, c.text);
    const StandInHost host;
    const HostRun run = host.call(5, calls);
    ASSERT_TRUE(exitedWell(run)) << run.text;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::string name = std::string(c.text) + " asked " + std::to_string(c.asked);
        EXPECT_EQ(said(run, "status", i), c.status) << name;
        EXPECT_EQ(said(run, "fault", i), faultNumber(c.fault)) << name;
        EXPECT_EQ(said(run, "arrived", i), c.arrived) << name;
        EXPECT_EQ(said(run, "regions", i), c.regions) << name;
        if (c.fault == WorkerFault::Malformed) {
            EXPECT_EQ(said(run, "message", i), malformed) << name;
        } else if (c.status == std::string("1")) {
            EXPECT_EQ(said(run, "message", i), "the stand-in's run failed") << name;
        }
    }
}

// A worker that ends late in a run, without a word, ends that call at
// once, named as what happened, within the call's limit and a second: the
// script is never run again in another worker, as it was while a worker
// lost in a run was taken for one that had gone while it waited.
TEST(ScriptWorkerStandIn, AWorkerThatEndsInARunEndsTheCall)
{
    const StandInHost host;
    const HostRun run = host.call(1, {{0, "well"}, {0, "end 1.9"}});
    ASSERT_TRUE(exitedWell(run)) << run.text;
    EXPECT_EQ(said(run, "status", 0), "0") << run.text;
    EXPECT_EQ(said(run, "status", 1), "1");
    EXPECT_EQ(said(run, "fault", 1), faultNumber(WorkerFault::Vanished));
    EXPECT_EQ(said(run, "message", 1), "the script worker ended unexpectedly");
    // Its bound is 2 s; the margin is for a loaded machine, well short of
    // the 3.8 s of a second run.
    EXPECT_LT(std::atof(said(run, "seconds", 1).c_str()), 3.0) << run.text;
    EXPECT_EQ(host.requests(), (std::vector<std::string>{"well", "end 1.9"}));
    EXPECT_EQ(said(run, "held", 1), "");
    EXPECT_EQ(run.value("child"), "none");
}

// A greeting holds only where its pidfd and pid name the process that
// greets, running the worker's file, the child of an anchor that is the
// child of the process started: neither of those greets for it, nor does a
// worker whose starter left it without an anchor; any
// other is refused as another program's, and nothing it named is
// signalled: a process of the test's, and another of the worker's own
// program, stay alive whatever the host does after. What was started ends;
// the host holds nothing of it and has no child left.
TEST(ScriptWorkerStandIn, AGreetingMustNameTheProcessThatGreets)
{
    std::signal(SIGPIPE, SIG_DFL);
    const struct {
        const char* name;
        const char* greeting; // with the pid of the victim where it names one
        const char* victim;   // "plain", "program" or none
        bool copied;
        bool holds;
    } cases[] = {
        {"the worker's own greeting", "", "", false, true},
        {"another process's pid and pidfd", "victim", "plain", false, false},
        {"those of another process of the worker's program", "victim", "program", false, false},
        {"its own pid with another's pidfd", "victim-pidfd", "plain", false, false},
        {"another's pid with its own pidfd", "victim-pid", "plain", false, false},
        {"its child's pid and pidfd", "child", "", false, false},
        {"a memory file for its pidfd", "memory-file", "", false, false},
        {"the process started greeting itself", "launcher", "", false, false},
        {"the anchor greeting in the worker's place", "anchor", "", false, false},
        {"a worker without an anchor, its starter gone", "orphan", "", false, false},
        {"a process that runs another file", "elsewhere", "", true, false},
    };
    for (const auto& c : cases) {
        // Processes that no host may signal: a child of the test's, and
        // one that runs the worker's own program.
        const pid_t plain = fork();
        ASSERT_GE(plain, 0);
        if (plain == 0) {
            for (;;)
                pause();
        }
        const pid_t program = fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            const std::string path = standIn();
            execl(path.c_str(), path.c_str(), "idle", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string greeting = c.greeting;
        if (greeting == "elsewhere")
            greeting += " " + standIn();
        else if (c.victim[0])
            greeting += " " + std::to_string(std::string(c.victim) == "plain" ? plain : program);
        const StandInHost host(greeting, c.copied);
        // A run that a worker taken at its word would have been killed
        // for, through the pidfd it gave.
        const HostRun run = host.call(1, {{0, "well"}, {0, "hang"}});
        EXPECT_TRUE(exitedWell(run)) << c.name << ": " << run.text;
        if (c.holds) {
            EXPECT_EQ(said(run, "status", 0), "0") << c.name << ": " << run.text;
            EXPECT_EQ(said(run, "message", 1), "script stopped: time limit exceeded") << c.name;
        }
        for (std::size_t i = 0; i < 2 && !c.holds; ++i) {
            EXPECT_EQ(said(run, "status", i), "1") << c.name;
            EXPECT_EQ(said(run, "fault", i), faultNumber(WorkerFault::Foreign)) << c.name;
            EXPECT_EQ(said(run, "message", i), "the script worker " + host.worker + " is not this library's")
                << c.name;
            EXPECT_EQ(said(run, "held", i), "") << c.name;
        }
        EXPECT_EQ(run.value("child"), "none") << c.name;
        for (const char* word : {"greeter", "child"})
            for (const pid_t pid : host.logged(word))
                EXPECT_TRUE(processEndsInAMinute(pid)) << c.name << ": its " << word << " lives on";
        for (const pid_t pid : {plain, program}) {
            EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0)
                << c.name << ": " << (pid == plain ? "the test's process" : "the other worker program") << " ended";
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
}
