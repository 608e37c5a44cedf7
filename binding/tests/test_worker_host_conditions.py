"""Python programs as hosts of the library's script workers, under conditions
they make for real: a system-call filter that refuses what workers need, a
worker killed during a run, memory that runs out while a reply is read, a
low soft limit of address space, privileges dropped, a mount namespace,
descriptors closed behind the library's back. Each case runs this file as a
host of its own ("host CASE") and reads what it says as JSON lines. Spanpy
binds no evaluation of an outline, so sections are evaluated by a small
library linked with Spancore (section-evaluator), called through ctypes.
The host is a child subreaper, so that the workers are its descendants:
the tests find them among its processes."""

import ctypes
import ctypes.util
import errno
import json
import os
import platform
import resource
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import Spanpy

LIBRARY_FOLDER = os.path.join(os.path.dirname(os.path.abspath(Spanpy.__file__)), "..")
EVALUATOR = os.path.join(LIBRARY_FOLDER, "libsection-evaluator.so")
WORKER = os.path.realpath(os.path.join(LIBRARY_FOLDER, "spancore", "spancore-script-worker"))
SANITIZED = "libasan" in os.environ.get("LD_PRELOAD", "")
TRIANGLE = (b"Section0.Region[1].Point[1].x = 0 Section0.Region[1].Point[1].y = 0\n"
            b"Section0.Region[1].Point[2].x = H Section0.Region[1].Point[2].y = 0\n"
            b"Section0.Region[1].Point[3].x = 0 Section0.Region[1].Point[3].y = H\n")
# A single step of Lua that takes minutes: the rehash of float keys that
# collide, which only the time limit (10 s) ends.
LONG_STEP = (b"local P = 18\n"
             b"local M, N, k, t = 2^P-1, 2^(P-1)+1, 0, {}\n"
             b"for e = 31, -2000, -1 do\n"
             b"  local ni = 2^30 + ((12345 - e) - 2^30) % M\n"
             b"  while ni < 2^31 and k < N do k = k+1; t[(ni+0.5)*2.0^(e-31)] = true; ni = ni+M end\n"
             b"  if k >= N then break end\n"
             b"end\n")
# A million set points: the host's copy of them takes some 24 MB.
MANY_POINTS = (b"local p = onePoint() p.x = 1 p.y = 1 local t = {}\n"
               b"for i = 1, 1000000 do t[i] = p end Section0.Region[1].Point = t\n")

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


# ---- the host's side ----

def say(**values):
    print(json.dumps(values), flush=True)


def evaluator():
    library = ctypes.CDLL(EVALUATOR)
    for name in ("spanworkScriptRegions", "spanworkTryScriptRegions"):
        getattr(library, name).argtypes = [ctypes.c_char_p]
        getattr(library, name).restype = ctypes.c_int
    return library


def process_state(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            text = f.read()
    except OSError:
        return None, None
    fields = text[text.rindex(")") + 2:].split()
    return fields[0], int(fields[1])


def descendants(root):
    """The processes below root: pid -> (state, parent)."""
    states = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            state, parent = process_state(int(name))
            if state is not None:
                states[int(name)] = (state, parent)
    found = {}
    parents = {root}
    while True:
        more = {pid: s for pid, s in states.items() if s[1] in parents and pid not in found}
        if not more:
            return found
        found.update(more)
        parents = set(more)


def workers():
    """This host's workers: its descendants that run the worker's program
    and have a child that does (the process of their runs) with no such
    child of its own (the worker's parent, which ends it, has the worker
    for its child)."""
    below = descendants(os.getpid())
    ours = set()
    for pid in below:
        try:
            if os.readlink("/proc/%d/exe" % pid) == WORKER:
                ours.add(pid)
        except OSError:
            pass
    children = {pid: {c for c in ours if below[c][1] == pid} for pid in ours}
    return sorted(pid for pid in ours if children[pid] and not any(children[c] for c in children[pid]))


def runs_of(worker):
    return [pid for pid, (state, parent) in descendants(worker).items() if parent == worker]


def children_of_self():
    all_, zombies = 0, 0
    for pid, (state, parent) in descendants(os.getpid()).items():
        if parent == os.getpid():
            all_ += 1
            zombies += state == "Z"
    return all_, zombies


def descriptors():
    return len(os.listdir("/proc/self/fd"))


def vm_size():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    return 0


SYSCALLS = {
    "x86_64": {"seccomp": 317, "pidfd_open": 434, "waitid": 247, "pidfd_send_signal": 424},
    "aarch64": {"seccomp": 277, "pidfd_open": 434, "waitid": 95, "pidfd_send_signal": 424},
}


class SockFilter(ctypes.Structure):
    _fields_ = [("code", ctypes.c_ushort), ("jt", ctypes.c_ubyte), ("jf", ctypes.c_ubyte), ("k", ctypes.c_uint)]


class SockFprog(ctypes.Structure):
    _fields_ = [("len", ctypes.c_ushort), ("filter", ctypes.POINTER(SockFilter))]


def refuse(call, error):
    """A filter that makes call fail with error, as container profiles do."""
    numbers = SYSCALLS[platform.machine()]
    ld_nr, jeq, ret = 0x20, 0x15, 0x06
    program = (SockFilter * 4)(SockFilter(ld_nr, 0, 0, 0), SockFilter(jeq, 0, 1, numbers[call]),
                               SockFilter(ret, 0, 0, 0x00050000 | error), SockFilter(ret, 0, 0, 0x7fff0000))
    prog = SockFprog(4, program)
    pr_set_no_new_privs = 38
    if libc.prctl(pr_set_no_new_privs, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl")
    if libc.syscall(numbers["seccomp"], 1, 0, ctypes.byref(prog)) != 0:
        raise OSError(ctypes.get_errno(), "seccomp")


def host_refused(call, error):
    refuse(call, int(error))
    library = evaluator()
    regions = [library.spanworkScriptRegions(TRIANGLE) for _ in range(30)]
    children, zombies = children_of_self()
    say(regions=regions, children=children, zombies=zombies)


def host_lost():
    library = evaluator()
    say(first=library.spanworkScriptRegions(TRIANGLE))
    done = {}

    def endless():
        done["regions"] = library.spanworkScriptRegions(LONG_STEP)
        done["at"] = time.monotonic()

    thread = threading.Thread(target=endless)
    thread.start()
    worker, run = None, None
    for _ in range(6000):
        for w in workers():
            for r in runs_of(w):
                if process_state(r)[0] == "R":
                    worker, run = w, r
        if run is not None:
            break
        time.sleep(0.01)
    # Its state readying takes moments only: a run that goes on runs the script.
    time.sleep(0.3)
    killed = time.monotonic()
    os.kill(worker, signal.SIGKILL)
    thread.join()
    say(regions=done["regions"], afterKill=done["at"] - killed, after=library.spanworkScriptRegions(TRIANGLE))


def host_memory():
    library = evaluator()
    first = library.spanworkScriptRegions(TRIANGLE)
    before = descriptors()
    soft, hard = resource.getrlimit(resource.RLIMIT_AS)
    resource.setrlimit(resource.RLIMIT_AS, (vm_size() + (8 << 20), hard))
    failed = [library.spanworkTryScriptRegions(MANY_POINTS) for _ in range(6)]
    resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
    say(first=first, failed=failed, after=library.spanworkScriptRegions(TRIANGLE), descriptors=descriptors() - before)


def host_soft_limit():
    soft, hard = resource.getrlimit(resource.RLIMIT_AS)
    library = evaluator()
    resource.setrlimit(resource.RLIMIT_AS, (vm_size() + (8 << 20), hard))
    first = library.spanworkScriptRegions(TRIANGLE)
    limit = "(none)"
    for w in workers():
        with open("/proc/%d/limits" % w) as f:
            limit = [line.split()[3] for line in f if line.startswith("Max address space")][0]
    resource.setrlimit(resource.RLIMIT_AS, (soft, hard))
    say(first=first, workerSoftLimit=limit, after=library.spanworkScriptRegions(TRIANGLE))


def host_dropped():
    library = evaluator()
    first = library.spanworkScriptRegions(TRIANGLE)
    found = workers()
    os.setgroups([])
    os.setresgid(65534, 65534, 65534)
    os.setresuid(65534, 65534, 65534)
    say(first=first, worker=found[0])
    for _ in range(6000):
        if process_state(found[0])[0] == "T":
            break
        time.sleep(0.01)
    say(stopped=process_state(found[0])[0] == "T")


def host_mount_namespace():
    clone_newns, clone_newuser = 0x00020000, 0x10000000
    uid, gid = os.geteuid(), os.getegid()
    if libc.unshare(clone_newns | (clone_newuser if uid != 0 else 0)) != 0:
        say(skip="cannot make a mount namespace here: " + os.strerror(ctypes.get_errno()))
        return
    if uid != 0:
        for name, text in (("setgroups", "deny"), ("uid_map", "0 %d 1" % uid), ("gid_map", "0 %d 1" % gid)):
            with open("/proc/self/" + name, "w") as f:
                f.write(text)
    ms_rec, ms_private = 0x4000, 0x40000
    folder = tempfile.mkdtemp(prefix="spanwork-mounted-")
    if libc.mount(None, b"/", None, ms_rec | ms_private, None) != 0 or \
            libc.mount(b"tmpfs", folder.encode(), b"tmpfs", 0, b"size=1m") != 0:
        say(skip="cannot mount a file system here: " + os.strerror(ctypes.get_errno()))
        return
    os.chdir(folder)
    regions = evaluator().spanworkScriptRegions(TRIANGLE)
    folders = [os.readlink("/proc/%d/cwd" % w) for w in workers()]
    os.chdir("/")
    unmounted = libc.umount2(folder.encode(), 0) == 0
    error = ctypes.get_errno()
    os.rmdir(folder)
    say(regions=regions, workerFolders=folders, unmounted=unmounted or os.strerror(error))


def host_close_all():
    library = evaluator()
    first = library.spanworkScriptRegions(TRIANGLE)
    os.closerange(3, 4096)
    own = [os.memfd_create("host-file-%d" % i) for i in range(8)]
    inodes = [os.fstat(fd).st_ino for fd in own]
    regions = [library.spanworkScriptRegions(TRIANGLE) for _ in range(2)]
    kept = 0
    for fd, inode in zip(own, inodes):
        try:
            kept += os.fstat(fd).st_ino == inode
        except OSError:
            pass
    say(first=first, regions=regions, hostFilesKept=kept)


HOSTS = {
    "refused": host_refused,
    "lost": host_lost,
    "memory": host_memory,
    "softLimit": host_soft_limit,
    "dropped": host_dropped,
    "mountns": host_mount_namespace,
    "closeAll": host_close_all,
}


def run_as_host(case, *args):
    pr_set_child_subreaper = 36
    libc.prctl(pr_set_child_subreaper, 1, 0, 0, 0)
    HOSTS[case](*args)


# ---- the tests' side ----

def on_one_processor():
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})


def host(case, *args, on_line=None, setup=None):
    """Runs this file as a host: what it said, merged, and how it ended.
    on_line sees each line as it comes, and the host's pid; setup runs in
    the host before it starts."""
    said = {}
    with subprocess.Popen([sys.executable, os.path.abspath(__file__), "host", case] + list(args),
                          stdout=subprocess.PIPE, text=True, preexec_fn=setup) as process:
        # A guard against a hang, not a measure of time.
        timer = threading.Timer(120, process.kill)
        timer.start()
        try:
            for line in process.stdout:
                values = json.loads(line)
                said.update(values)
                if on_line:
                    on_line(values, process.pid)
            process.wait()
        finally:
            timer.cancel()
    return said, process.returncode


def ends_within_a_minute(pidfd):
    poller = select.poll()
    poller.register(pidfd, select.POLLIN)
    return bool(poller.poll(60000))


@unittest.skipUnless(os.path.exists(EVALUATOR), "section-evaluator is not built")
@unittest.skipUnless(platform.machine() in SYSCALLS, "no system-call numbers for this machine")
class WorkerHostConditionsTest(unittest.TestCase):
    def test_a_refused_kernel_facility_leaves_no_child(self):
        for call, error in (("pidfd_open", errno.EPERM), ("pidfd_open", errno.ENOSYS), ("waitid", errno.EPERM),
                            ("pidfd_send_signal", errno.EPERM)):
            said, status = host("refused", call, str(error))
            self.assertEqual(status, 0, call)
            self.assertEqual(said["regions"], [0] * 30, call)
            self.assertEqual((said["children"], said["zombies"]), (0, 0), call)

    def test_a_worker_lost_during_a_run_ends_the_call(self):
        said, status = host("lost")
        self.assertEqual(status, 0)
        self.assertEqual((said["first"], said["regions"], said["after"]), (1, 0, 1))
        # Had the script run again, the call would have lasted its 10 s limit more.
        self.assertLess(said["afterKill"], 5.0)

    @unittest.skipIf(SANITIZED, "AddressSanitizer's shadow memory takes terabytes of address space")
    def test_memory_that_runs_out_while_a_reply_is_read_leaves_nothing(self):
        # On one processor, from its start: four workers at once at most.
        said, status = host("memory", setup=on_one_processor)
        self.assertEqual(status, 0, "the host hung or ended")
        self.assertEqual(said["first"], 1)
        # Six failed runs on one processor: more than the four workers at once.
        self.assertEqual(said["failed"], [-1] * 6)
        self.assertEqual(said["after"], 1)
        self.assertEqual(said["descriptors"], 0)

    @unittest.skipIf(SANITIZED, "AddressSanitizer's shadow memory takes terabytes of address space")
    def test_a_worker_raises_its_soft_limit_of_address_space(self):
        said, status = host("softLimit")
        self.assertEqual(status, 0)
        self.assertEqual((said["first"], said["after"]), (1, 1))
        self.assertEqual(said["workerSoftLimit"], "unlimited")

    @unittest.skipUnless(os.geteuid() == 0, "the host must be root to drop its privileges")
    def test_a_stopped_worker_ends_with_a_host_that_dropped_its_privileges(self):
        found = {}

        def stop(values, _):
            if "worker" in values:
                found["pidfd"] = os.pidfd_open(values["worker"])
                os.kill(values["worker"], signal.SIGSTOP)

        said, status = host("dropped", on_line=stop)
        self.assertEqual(status, 0)
        self.assertTrue(said["stopped"])
        try:
            self.assertTrue(ends_within_a_minute(found["pidfd"]), "the stopped worker outlived its host")
        finally:
            try:
                signal.pidfd_send_signal(found["pidfd"], signal.SIGKILL)
            except ProcessLookupError:
                pass
            os.close(found["pidfd"])

    def test_workers_hold_no_folder_of_their_host(self):
        said, status = host("mountns")
        if "skip" in said:
            self.skipTest(said["skip"])
        self.assertEqual(status, 0)
        self.assertEqual(said["regions"], 1)
        self.assertEqual(set(said["workerFolders"]), {"/"})
        self.assertIs(said["unmounted"], True)

    def test_descriptors_the_host_reused_are_left_alone(self):
        said, status = host("closeAll")
        self.assertEqual(status, 0)
        self.assertEqual((said["first"], said["regions"]), (1, [1, 1]))
        self.assertEqual(said["hostFilesKept"], 8)


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "host":
        run_as_host(*sys.argv[2:])
    else:
        unittest.main()
