#include "script/ScriptConfinement.h"

#include <cerrno>
#include <cstddef>
#include <vector>

#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

#if defined(__x86_64__)
constexpr unsigned thisArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned thisArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned thisArch = 0;
#endif

// One entry of a filter's list: the call, allowed, or allowed when one
// argument has one value, or failing with an error number.
struct Rule {
    long call;
    enum Kind { Allow, AllowIfArgument, Fail } kind;
    unsigned argument = 0;
    unsigned long long value = 0;
};

Rule allow(long call)
{
    return {call, Rule::Allow};
}

Rule allowIf(long call, unsigned argument, unsigned long long value)
{
    return {call, Rule::AllowIfArgument, argument, value};
}

Rule fail(long call, int error)
{
    return {call, Rule::Fail, 0, static_cast<unsigned long long>(error)};
}

// What the process of a worker's runs needs, and so the worker too (the
// kernel applies both filters to it):
// - memory for the states and the lists: brk, mmap, munmap, mremap,
//   mprotect, madvise;
// - the clock of the time limit and of os.clock, os.time and os.date, and
//   the watchdog's waits: clock_gettime, clock_getres, gettimeofday, time,
//   clock_nanosleep, nanosleep, futex, sched_yield;
// - its requests: recvmsg, poll and ppoll (waiting for one), fstat and
//   pread64 of the request's file;
// - its replies: memfd_create (a file for them), pwrite64 (into it), write
//   and writev (standard error, which is /dev/null, where the C library
//   reports a fault before it aborts), fcntl, sendmsg and sendto (to the
//   worker), close;
// - its end: exit, exit_group, rt_sigreturn, rt_sigprocmask, rt_sigaction,
//   restart_syscall, and for abort() getpid, gettid and tgkill to itself
//   (the run's filter checks the process; the worker's allows any, so
//   that a run's own check is the one that counts);
// - getrusage (its peak size for a reply), prlimit64 reading a limit (the
//   worker sets its limits), sigaltstack (threads of sanitizer builds).
std::vector<Rule> runRules(long pid)
{
    std::vector<Rule> rules = {
        allow(__NR_brk),
        allow(__NR_mmap),
        allow(__NR_munmap),
        allow(__NR_mremap),
        allow(__NR_mprotect),
        allow(__NR_madvise),
        allow(__NR_clock_gettime),
        allow(__NR_clock_getres),
        allow(__NR_gettimeofday),
        allow(__NR_clock_nanosleep),
        allow(__NR_nanosleep),
        allow(__NR_futex),
        allow(__NR_sched_yield),
        allow(__NR_write),
        allow(__NR_writev),
        allow(__NR_pwrite64),
        allow(__NR_fcntl),
        allow(__NR_sendmsg),
        allow(__NR_sendto),
        allow(__NR_close),
        allow(__NR_exit),
        allow(__NR_exit_group),
        allow(__NR_rt_sigreturn),
        allow(__NR_rt_sigprocmask),
        allow(__NR_rt_sigaction),
        allow(__NR_restart_syscall),
        allow(__NR_getpid),
        allow(__NR_gettid),
        allow(__NR_getrusage),
        allow(__NR_sigaltstack),
        allowIf(__NR_prlimit64, 2, 0),
        allow(__NR_recvmsg),
        allow(__NR_ppoll),
        allow(__NR_pread64),
        allow(__NR_newfstatat),
        allow(__NR_memfd_create),
    };
#ifdef __NR_poll
    rules.push_back(allow(__NR_poll));
#endif
#ifdef __NR_fstat
    rules.push_back(allow(__NR_fstat));
#endif
#ifdef __NR_time
    rules.push_back(allow(__NR_time));
#endif
#if defined(__SANITIZE_ADDRESS__)
    // What AddressSanitizer's runtime calls when a thread starts: a pipe to
    // test memory it reads, the processors it may run on, random numbers.
    rules.push_back(allow(__NR_pipe2));
    rules.push_back(allow(__NR_sched_getaffinity));
    rules.push_back(allow(__NR_getrandom));
#endif
    rules.push_back(pid > 0 ? allowIf(__NR_tgkill, 0, static_cast<unsigned long long>(pid)) : allow(__NR_tgkill));
    return rules;
}

// The worker's, beyond its runs': its signalfd (read), socketpair of
// AF_UNIX sockets, fork as clone, setsid, its runs' process (pidfd_open,
// pidfd_send_signal, waitid, prlimit64 setting a run's limits), and what
// that process does before its own filter (close_range of what it
// inherited, getppid, prctl for its parent-death signal, seccomp, and its
// watchdog thread: clone, set_robust_list, rseq). The worker's parent,
// forked once confined, needs no more: it forks the worker, waits on its
// socket and the worker's pidfd, kills and reaps it; nor does the process
// started, which waits for that parent (waitid). clone3 fails as an
// older kernel's would, so that the C library creates threads with clone.
std::vector<Rule> workerRules()
{
    std::vector<Rule> rules = runRules(0);
    for (Rule& rule : rules)
        if (rule.call == __NR_prlimit64)
            rule = allow(__NR_prlimit64);
    const Rule more[] = {
        allow(__NR_read),
        allowIf(__NR_socketpair, 0, AF_UNIX),
        allow(__NR_clone),
        fail(__NR_clone3, ENOSYS),
        allow(__NR_setsid),
        allow(__NR_pidfd_open),
        allow(__NR_pidfd_send_signal),
        allow(__NR_waitid),
        allow(__NR_getppid),
        allowIf(__NR_prctl, 0, PR_SET_PDEATHSIG),
        allow(__NR_seccomp),
        allow(__NR_set_robust_list),
        allow(__NR_rseq),
        allow(__NR_close_range),
    };
    rules.insert(rules.end(), std::begin(more), std::end(more));
    return rules;
}

sock_filter statement(unsigned short code, unsigned k)
{
    return BPF_STMT(code, k);
}

sock_filter jump(unsigned short code, unsigned k, unsigned char yes, unsigned char no)
{
    return BPF_JUMP(code, k, yes, no);
}

constexpr unsigned killAction = SECCOMP_RET_KILL_PROCESS;

// Descriptors the worker may hold. Few are open at once, but the kernel
// also bounds the descriptors a process passes over a socket by this limit,
// against those in flight for all the processes of its user.
constexpr rlim_t workerFiles = 256;

// The program: another architecture, or on x86-64 another ABI, ends the
// process; then each rule in turn; any other call ends the process.
std::vector<sock_filter> program(const std::vector<Rule>& rules)
{
    std::vector<sock_filter> p;
    p.push_back(statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    p.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, thisArch, 1, 0));
    p.push_back(statement(BPF_RET | BPF_K, killAction));
    p.push_back(statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
    p.push_back(jump(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1));
    p.push_back(statement(BPF_RET | BPF_K, killAction));
#endif
    for (const Rule& rule : rules) {
        const unsigned call = static_cast<unsigned>(rule.call);
        switch (rule.kind) {
        case Rule::Allow:
            p.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
            p.push_back(statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
            break;
        case Rule::Fail:
            p.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
            p.push_back(statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (rule.value & SECCOMP_RET_DATA)));
            break;
        case Rule::AllowIfArgument: {
            // Both halves of the argument; the accumulator is the call's
            // number again only on the way past.
            const unsigned low = static_cast<unsigned>(offsetof(seccomp_data, args) + 8 * rule.argument);
            p.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 6));
            p.push_back(statement(BPF_LD | BPF_W | BPF_ABS, low));
            p.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(rule.value), 0, 3));
            p.push_back(statement(BPF_LD | BPF_W | BPF_ABS, low + 4));
            p.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(rule.value >> 32), 0, 1));
            p.push_back(statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
            p.push_back(statement(BPF_RET | BPF_K, killAction));
            break;
        }
        }
    }
    p.push_back(statement(BPF_RET | BPF_K, killAction));
    return p;
}

bool install(const std::vector<Rule>& rules, unsigned flags)
{
    std::vector<sock_filter> p = program(rules);
    sock_fprog prog{static_cast<unsigned short>(p.size()), p.data()};
    return syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, flags, &prog) == 0;
}

// Sets both limits of resource to at most value.
bool limit(int resource, rlim_t value)
{
    rlimit now{};
    if (getrlimit(resource, &now) != 0)
        return false;
    if (now.rlim_max != RLIM_INFINITY && now.rlim_max < value)
        value = now.rlim_max;
    const rlimit to{value, value};
    return setrlimit(resource, &to) == 0;
}

bool dropCapabilities()
{
    // The bounding set takes CAP_SETPCAP to change; a process without it has
    // no capability to lose there that no new privileges could give back.
    for (int cap = 0; prctl(PR_CAPBSET_READ, cap, 0, 0, 0) >= 0; ++cap)
        if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0 && errno != EPERM)
            return false;
    if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL)
        return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(__NR_capset, &header, none) == 0;
}

} // namespace

bool systemCallFiltersOffered()
{
    if (thisArch == 0)
        return false;
    unsigned action = killAction;
    return syscall(__NR_seccomp, SECCOMP_GET_ACTION_AVAIL, 0, &action) == 0;
}

int confineWorker()
{
    rlimit fileSize{};
    if (!limit(RLIMIT_CORE, 0) || !limit(RLIMIT_NOFILE, workerFiles) || getrlimit(RLIMIT_FSIZE, &fileSize) != 0)
        return 1;
    // A run raises its own soft limit to what its reply needs.
    fileSize.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
        return 1;
    if (!dropCapabilities())
        return 2;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return 3;
    if (systemCallFiltersOffered() && !install(workerRules(), 0))
        return 4;
    return 0;
}

int confineRun(const RunBounds& bounds)
{
    if ((bounds.addressSpace > 0 && !limit(RLIMIT_AS, bounds.addressSpace)) ||
        !limit(RLIMIT_FSIZE, bounds.fileSize) || !limit(RLIMIT_NOFILE, bounds.openFiles) || !limit(RLIMIT_NPROC, 0))
        return 1;
    if (systemCallFiltersOffered() && !install(runRules(getpid()), SECCOMP_FILTER_FLAG_TSYNC))
        return 4;
    return 0;
}
