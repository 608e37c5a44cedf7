#pragma once

// Runs a piece of a test in a forked child, for what the test process itself
// must not do (become another user, mount a file system of its own).

#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace spanworktest {

// What the child tells where it cannot do what it was asked: this byte, and
// why after it.
inline const char notHere = '\x01';

// Runs what in a child and gives the text it returns; nothing where the
// child failed or told notHere (the rest of its text then goes to why).
inline std::optional<std::string> inChild(const std::function<std::string()>& what, std::string* why = nullptr)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        const std::string result = what();
        const ssize_t written = ::write(channel[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (why)
            *why = "the child failed";
        return std::nullopt;
    }
    if (!result.empty() && result[0] == notHere) {
        if (why)
            *why = result.substr(1);
        return std::nullopt;
    }
    return result;
}

// Runs f in a child and gives its exit status, or minus the signal that
// ended it.
inline int exitOfChild(const std::function<int()>& f)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(f());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace spanworktest
