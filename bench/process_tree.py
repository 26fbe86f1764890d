"""A program under test and every process it starts, read from /proc: the CPU
they used, how often they were scheduled, and their peak memory. A program
cannot hide work or memory in a child, nor in a child that outlives its
parent: the harness makes itself a subreaper (become_subreaper), so an
orphan comes to the harness, which still counts it by its session and reaps
it with its resource usage."""

import ctypes
import os
import signal
from dataclasses import dataclass, field

PR_SET_CHILD_SUBREAPER = 36
CLOCK_TICK_NS = 1e9 / os.sysconf("SC_CLK_TCK")
HARNESS = os.getpid()


def become_subreaper():
    """Orphans of the programs under test become the harness's children rather
    than init's, so none escapes the count."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def _read(path):
    try:
        with open(path) as source:
            return source.read()
    except (FileNotFoundError, ProcessLookupError):
        return None  # the process or thread has just ended


def _children(pid):
    """The direct children of pid, over all its threads."""
    found = []
    for task in os.listdir(f"/proc/{pid}/task") if os.path.isdir(f"/proc/{pid}/task") else []:
        text = _read(f"/proc/{pid}/task/{task}/children")
        found += [int(child) for child in (text or "").split()]
    return found


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command name, from field 3 on."""
    text = _read(f"/proc/{pid}/stat")
    return None if text is None else text[text.rindex(")") + 2:].split()


@dataclass
class Usage:
    """What a tree of processes has used up to one moment."""
    cpu_ns: int = 0  # run time of every live thread, and of the children they reaped
    slices: int = 0  # the number of times a thread was put on a CPU
    memory_kb: int = 0  # the sum of each live process's peak resident memory
    processes: int = 0
    tasks: dict = field(default_factory=dict)  # thread id -> times scheduled


class ProcessTree:
    """The program whose pid is root (a session leader) and its descendants."""

    def __init__(self, root):
        self.root = root
        self.reaped_cpu_ns = 0  # orphans the harness reaped
        self.reaped_slices = 0
        self.peak_memory_kb = 0  # the most the tree held at any reading

    def members(self):
        """The pids of the tree: descendants of the root by parentage, and the
        harness's own children in the root's session (orphans)."""
        found = []
        pending = [self.root]
        for orphan in _children(HARNESS):
            fields = _stat_fields(orphan)
            if orphan != self.root and fields is not None and int(fields[3]) == self.root:
                pending.append(orphan)
        while pending:
            pid = pending.pop()
            if pid in found or not os.path.isdir(f"/proc/{pid}"):
                continue
            found.append(pid)
            pending += _children(pid)
        return found

    def usage(self):
        usage = Usage(cpu_ns=self.reaped_cpu_ns, slices=self.reaped_slices)
        for pid in self.members():
            fields = _stat_fields(pid)
            status = _read(f"/proc/{pid}/status")
            if fields is None or status is None:
                continue
            if fields[0] == "Z":
                self._reap_orphan(pid)
                continue
            usage.processes += 1
            # Children this process has reaped (whole clock ticks only).
            usage.cpu_ns += int((int(fields[13]) + int(fields[14])) * CLOCK_TICK_NS)
            usage.memory_kb += next((int(line.split()[1]) for line in status.splitlines()
                                     if line.startswith("VmHWM:")), 0)
            for task in os.listdir(f"/proc/{pid}/task") if os.path.isdir(f"/proc/{pid}/task") else []:
                schedstat = _read(f"/proc/{pid}/task/{task}/schedstat")
                if schedstat is None:
                    continue
                run_ns, _, slices = (int(value) for value in schedstat.split())
                usage.cpu_ns += run_ns
                usage.slices += slices
                usage.tasks[int(task)] = slices
        self.peak_memory_kb = max(self.peak_memory_kb, usage.memory_kb)
        return usage

    def _reap_orphan(self, pid):
        if pid == self.root:
            return  # the session reaps its own program
        try:
            reaped, _, rusage = os.wait4(pid, os.WNOHANG)
        except ChildProcessError:
            return  # not ours: its own parent reaps it
        if reaped == pid:
            self.reaped_cpu_ns += int((rusage.ru_utime + rusage.ru_stime) * 1e9)
            self.reaped_slices += rusage.ru_nvcsw + rusage.ru_nivcsw

    def kill_descendants(self):
        """Ends every process of the tree but the root, and reaps the orphans."""
        others = [pid for pid in self.members() if pid != self.root]
        for pid in others:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        return others

    def reap_orphans(self, pids):
        for pid in pids:
            self._reap_orphan(pid)


def wakeups_between(before, after):
    """Times the tree was woken between two readings: a thread's new slices,
    every slice of a thread that came meanwhile, and one for a thread that
    ended meanwhile (it must have run to end)."""
    woken = after.slices - before.slices
    ended = [task for task in before.tasks if task not in after.tasks]
    woken += sum(before.tasks[task] for task in ended) + len(ended)
    return woken
