// script-worker-standin: a program the worker's tests put in the worker's
// place (script/tests/ScriptWorkerStandInTest.cpp). Started as the library
// starts its worker (no arguments, its socket as descriptor 3), it starts as
// the worker does, through the worker's own start (script/ScriptWorkerStart.h):
// it waits for the library's go, forks the anchor and waits, and the
// anchor's child greets. How it greets is said by the file "greeting"
// beside it; how it answers each request by the request's text, whose
// first word names the answer:
//   well                     succeeds with the section it was given and one
//                            region more, in a memory file kept for the
//                            next reply, as the worker's runs do
//   fail                     fails, with its result where the request asks
//                            for it on failure, as the worker does
//   fail-with-result         fails, with its result whatever was asked
//   succeed-without-result   succeeds, without its result
//   reply-in-shm             succeeds, its reply in a file of /dev/shm
//   reply-in-folder          succeeds, its reply in a file of its folder
//   end SECONDS              ends that long after the request came, without
//                            a word
//   hang                     never answers, and ends when the library hangs up
// It writes what it did to the file "log" beside it, a line each: "greeter
// PID" for the process that greets, "child PID" for a child it names,
// "request PID TEXT" for each request.
//
// Run with a command, it is something else:
//   call SECONDS [ASKED TEXT]...   a host whose worker is the one beside it
//                                  (spancore/): runs each TEXT with the
//                                  time limit SECONDS, asking ASKED, and
//                                  prints what each call gave as key=value
//                                  lines
//   greet FOLDER                   greets as the worker does, having been
//                                  started by one that runs another file,
//                                  and logs in FOLDER
//   idle                           waits to be killed
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "script/ScriptChannel.h"
#include "script/ScriptPayload.h"
#include "script/ScriptRecords.h"
#include "script/ScriptWorker.h"
#include "script/ScriptWorkerStart.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace ScriptProtocol;

using WorkerStart::librarySocket;

std::string ownFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string self(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.rfind('/'));
}

std::string logFolder;

void logLine(const std::string& line)
{
    const int fd = open((logFolder + "/log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) < 0) {
        // Nothing to do: the test sees the line missing.
    }
    close(fd);
}

// ---- the worker's part ----

// How it greets: its own pid and pidfd (plain), another process's (victim),
// its own pid with another's pidfd (victim-pidfd), another's pid with its
// own pidfd (victim-pid), a child's of its own (child), its own pid with a
// memory file for a pidfd (memory-file), from the process started, which
// never forks (launcher), from the anchor, which forks no worker (anchor),
// from a worker that the process started forked and left at once, without
// an anchor (orphan), or from a child that runs the file at path
// (elsewhere).
struct GreetingMode {
    std::string how = "plain";
    pid_t other = 0;
    std::string path;
};

GreetingMode greetingMode()
{
    GreetingMode mode;
    std::ifstream in(ownFolder() + "/greeting");
    std::string word;
    if (!(in >> word))
        return mode;
    mode.how = word;
    if (word == "elsewhere")
        in >> mode.path;
    else
        in >> mode.other;
    return mode;
}

void greet(const GreetingMode& mode)
{
    const pid_t self = getpid();
    logLine("greeter " + std::to_string(self));
    if (mode.how == "plain" || mode.how == "launcher" || mode.how == "anchor" || mode.how == "orphan") {
        WorkerStart::greet();
        return;
    }
    Greeting greeting;
    greeting.pid = self;
    int fd = -1;
    if (mode.how == "victim") {
        greeting.pid = mode.other;
        fd = openPidfd(mode.other);
    } else if (mode.how == "victim-pidfd") {
        fd = openPidfd(mode.other);
    } else if (mode.how == "victim-pid") {
        greeting.pid = mode.other;
        fd = openPidfd(self);
    } else if (mode.how == "child") {
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
            if (getppid() != self)
                _exit(0);
            for (;;)
                pause();
        }
        logLine("child " + std::to_string(child));
        greeting.pid = child;
        fd = openPidfd(child);
    } else if (mode.how == "memory-file") {
        fd = newPayloadFile();
    }
    if (fd < 0 || !sendRecord(librarySocket, greeting, fd))
        _exit(1);
    close(fd);
}

// A file that is no memory file, for a reply: one of /dev/shm, or of its
// folder, unnamed either way.
int otherFile(const std::string& folder)
{
    return open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

// Sends a reply written into file (passed along with pass).
void sendReply(int status, bool withResult, const Section& result, int file, bool pass)
{
    const std::string message = status == 0 ? "" : "the stand-in's run failed";
    PayloadWriter writer(file);
    writer.putText(message.data(), message.size());
    if (withResult)
        writeSection(writer, result);
    Reply reply;
    reply.status = status;
    reply.messageBytes = message.size();
    reply.hasResult = withResult ? 1 : 0;
    reply.payloadBytes = writer.size();
    reply.finishedAt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    if (!writer.finish() || !sendRecord(librarySocket, reply, pass ? file : -1))
        _exit(2);
}

// Waits until the library hangs up, then ends.
[[noreturn]] void endWithTheLibrary()
{
    pollfd p{librarySocket, POLLRDHUP, 0};
    waitFor(&p, 1, Clock::time_point::max());
    _exit(0);
}

[[noreturn]] void serve()
{
    int requests = -1;
    int replies = -1;
    bool repliesPassed = false;
    for (;;) {
        Request request;
        int payload = -1;
        if (!awaitRecord(librarySocket, requestMark, request, payload))
            _exit(0);
        if (request.file == RequestFile::Keep) {
            if (requests >= 0)
                close(requests);
            requests = payload;
            payload = -1;
        }
        const int from = request.file == RequestFile::Once ? payload : requests;
        std::string text;
        Section result;
        {
            PayloadReader in(from, request.payloadBytes);
            SectionSink sink(result);
            std::size_t budget = SIZE_MAX;
            if (from < 0 || !in.getText(text, SIZE_MAX) || !readSection(in, sink, budget))
                _exit(2);
        }
        if (payload >= 0)
            close(payload);
        logLine("request " + std::to_string(getpid()) + " " + text);
        oneRegion added;
        added.vecPoint = {onePoint{1, 2}, onePoint{3, 4}};
        result.S0.push_back(added);
        std::istringstream words(text);
        std::string answer;
        words >> answer;
        if (answer == "end") {
            double seconds = 0;
            words >> seconds;
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            _exit(0);
        }
        if (answer == "hang")
            endWithTheLibrary();
        if (answer == "reply-in-shm" || answer == "reply-in-folder") {
            const int file = otherFile(answer == "reply-in-shm" ? "/dev/shm" : ownFolder());
            if (file < 0)
                _exit(3);
            sendReply(0, true, result, file, true);
            close(file);
            continue;
        }
        if (replies < 0)
            replies = newPayloadFile();
        const bool pass = !repliesPassed;
        repliesPassed = true;
        if (answer == "fail")
            sendReply(1, (request.asked & resultOnFailure) != 0, result, replies, pass);
        else if (answer == "fail-with-result")
            sendReply(1, true, result, replies, pass);
        else if (answer == "succeed-without-result")
            sendReply(0, false, result, replies, pass);
        else
            sendReply(0, true, result, replies, pass);
    }
}

// As the library starts its worker, through the worker's own start, but
// where the greeting's mode says otherwise.
int worker()
{
    logFolder = ownFolder();
    const GreetingMode mode = greetingMode();
    WorkerStart::awaitGo();
    std::signal(SIGPIPE, SIG_IGN);
    if (mode.how == "orphan") {
        // Started as the worker was before it had an anchor: the process
        // started forks it and ends at once.
        const pid_t pid = fork();
        if (pid != 0)
            _exit(pid < 0 ? 80 : 0);
        setsid();
    } else if (mode.how != "launcher") {
        WorkerStart::forkAnchor();
        if (mode.how != "anchor")
            WorkerStart::forkWorker(-1);
    }
    if (mode.how == "elsewhere") {
        char* argv[] = {const_cast<char*>(mode.path.c_str()), const_cast<char*>("greet"),
                        const_cast<char*>(logFolder.c_str()), nullptr};
        execv(mode.path.c_str(), argv);
        _exit(127);
    }
    greet(mode);
    serve();
}

// ---- the host's part ----

void print(const char* key, const std::string& value)
{
    std::printf("%s=%s\n", key, value.c_str());
    std::fflush(stdout);
}

// The descriptors this process holds, each as its number and target.
std::vector<std::string> descriptors()
{
    std::vector<std::string> found;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return {"(unknown)"};
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(dir))
            continue;
        char target[PATH_MAX] = {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        const std::string to(target, n > 0 ? static_cast<std::size_t>(n) : 0);
        found.push_back(entry->d_name + std::string(":") + to);
    }
    closedir(dir);
    return found;
}

// Those it holds now and did not before.
std::string held(const std::vector<std::string>& before)
{
    std::string found;
    for (const std::string& d : descriptors())
        if (std::find(before.begin(), before.end(), d) == before.end())
            found += (found.empty() ? "" : ";") + d.substr(d.find(':') + 1);
    return found;
}

class CountingSink : public RegionSink {
public:
    void region(int, oneRegion&&, std::size_t) override { ++regions; }
    void points(const onePoint*, std::size_t) override {}
    int regions = 0;
};

int host(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    LuaScriptLimits limits;
    limits.seconds = std::atof(argv[2]);
    const std::vector<std::string> before = descriptors();
    for (int i = 3; i + 1 < argc; i += 2) {
        CountingSink sink;
        const Clock::time_point start = Clock::now();
        const ScriptRunOutcome out = runScriptInWorker(argv[i + 1], limits, Section(), sink,
                                                       static_cast<unsigned char>(std::atoi(argv[i])));
        print("seconds", std::to_string(std::chrono::duration<double>(Clock::now() - start).count()));
        print("status", std::to_string(out.status));
        print("fault", std::to_string(static_cast<int>(out.fault)));
        print("message", out.message);
        print("arrived", out.resultArrived ? "1" : "0");
        print("regions", std::to_string(sink.regions));
        print("held", held(before));
        print("workers", std::to_string(scriptWorkerPids().size()));
    }
    endIdleScriptWorkers();
    errno = 0;
    const pid_t child = waitpid(-1, nullptr, WNOHANG);
    print("child", child < 0 && errno == ECHILD ? "none" : std::to_string(child));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command.empty())
        return worker();
    if (command == "call")
        return host(argc, argv);
    if (command == "greet" && argc > 2) {
        logFolder = argv[2];
        greet(GreetingMode());
        serve();
    }
    if (command == "idle") {
        for (;;)
            pause();
    }
    std::fprintf(stderr, "usage: %s [call SECONDS [ASKED TEXT]... | greet FOLDER | idle]\n", argv[0]);
    return 2;
}
