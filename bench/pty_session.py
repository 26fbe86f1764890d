"""One program under test in a pseudo-terminal: start it, send keys, read its
output with timestamps, and read its CPU time and memory from /proc."""

import fcntl
import os
import select
import signal
import struct
import termios
import time

from process_tree import ProcessTree
from screen_model import ScreenModel

ROWS = 25
COLUMNS = 80
READ_SIZE = 65536

# The bytes an xterm sends for the keys the benchmark presses. Cursor keys and
# Home depend on whether the program switched on application cursor mode.
KEY_BYTES = {
    "Enter": b"\r",
    "Esc": b"\x1b",
    "Backspace": b"\x7f",
    "Tab": b"\t",
    "F10": b"\x1b[21~",
    "Insert": b"\x1b[2~",
    "Delete": b"\x1b[3~",
}
CURSOR_KEY_FINALS = {"Up": "A", "Down": "B", "Right": "C", "Left": "D", "Home": "H", "End": "F"}


def now_ns():
    return time.monotonic_ns()


class HarnessError(Exception):
    """The harness itself could not do what it set out to do."""


class PtySession:
    """A child process on the slave side of a new 80x25 pseudo-terminal."""

    def __init__(self, argv, cwd, env, stderr_path):
        if os.sep in argv[0]:  # a path from here, before the child's directory is taken
            argv = [os.path.abspath(argv[0])] + list(argv[1:])
        self.argv = argv
        self.screen = ScreenModel(ROWS, COLUMNS, self._answer_terminal_query)
        self.total_bytes = 0
        self.output = bytearray()  # everything the program wrote, for diagnostics
        self.exit_status = None
        self.rusage = None
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        slave_path = os.ttyname(slave)
        # posix_spawn (a vfork and exec) rather than a fork of the whole Python
        # process, so the start costs the harness as little as it can. The child
        # is a session leader that opens the terminal, which makes it its
        # controlling terminal; the signals Python ignores are set back.
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, slave_path, os.O_RDWR, 0),
            (os.POSIX_SPAWN_DUP2, 0, 1),
            (os.POSIX_SPAWN_OPEN, 2, os.path.abspath(stderr_path), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
        ]
        here = os.getcwd()
        os.chdir(cwd)  # posix_spawn has no working directory of its own here
        try:
            self.started_ns = now_ns()
            pid = os.posix_spawnp(argv[0], argv, env, file_actions=actions, setsid=True,
                                  setsigdef=(signal.SIGPIPE, signal.SIGXFSZ))
        except OSError as error:
            os.close(master)
            raise HarnessError(f"cannot start {argv[0]}: {error}")
        finally:
            os.chdir(here)
            os.close(slave)  # after the child has opened its own
        self.pid = pid
        self.tree = ProcessTree(pid)
        self.master = master
        self.last_output_ns = None
        self.field = None  # the field being typed into (field_model.FieldState)

    # ----- output -----------------------------------------------------------------

    def _answer_terminal_query(self, answer):
        os.write(self.master, answer.encode())

    def read_available(self, timeout_s, show=True):
        """Waits up to timeout_s for output and reads what is there. Returns
        (timestamp_ns, bytes) or None when nothing came. Unless show, the
        bytes are not yet shown on the screen (see take_output)."""
        readable, _, _ = select.select([self.master], [], [], max(timeout_s, 0))
        if not readable:
            return None
        stamp = now_ns()
        try:
            data = os.read(self.master, READ_SIZE)
        except OSError:
            data = b""
        if not data:
            raise EOFError
        if show:
            self.take_output(stamp, data)
        return stamp, data

    def take_output(self, stamp, data):
        """Counts bytes read at stamp and shows them on the screen."""
        self.total_bytes += len(data)
        self.output += data
        self.last_output_ns = stamp
        self.screen.feed(data)

    def read_chunks(self, quiet_s, first_timeout_s, limit_s=30.0):
        """Reads until no output has come for quiet_s, waiting at most
        first_timeout_s for the first byte. Nothing but reading happens
        meanwhile: the chunks, each with the time it was read, are returned
        for the caller to show (take_output) once all are in."""
        chunks = []
        deadline = now_ns() + int(limit_s * 1e9)
        chunk = self.read_available(first_timeout_s, show=False)
        while chunk is not None:
            chunks.append(chunk)
            if now_ns() > deadline:
                raise HarnessError(f"{self.argv[0]}: output did not go quiet in {limit_s} s")
            chunk = self.read_available(quiet_s, show=False)
        return chunks

    def collect(self, quiet_s, first_timeout_s, limit_s=30.0):
        """As read_chunks, and shows them. Returns (first_ns, last_ns, bytes);
        first_ns is None when nothing came."""
        chunks = self.read_chunks(quiet_s, first_timeout_s, limit_s)
        for stamp, data in chunks:
            self.take_output(stamp, data)
        if not chunks:
            return None, None, 0
        return chunks[0][0], chunks[-1][0], sum(len(data) for _, data in chunks)

    def wait_for(self, predicate, quiet_s, timeout_s, what):
        """Reads until predicate(screen) holds and output has gone quiet.
        Returns (first_ns, last_ns, bytes) of the output read meanwhile."""
        first = None
        last = None
        count = 0
        deadline = now_ns() + int(timeout_s * 1e9)
        while True:
            remaining = (deadline - now_ns()) / 1e9
            if remaining <= 0:
                raise HarnessError(
                    f"{self.argv[0]}: timed out waiting for {what}; screen:\n" + self.screen.dump())
            wait = quiet_s if predicate(self.screen) else min(remaining, 0.5)
            try:
                chunk = self.read_available(wait)
            except EOFError:
                raise HarnessError(
                    f"{self.argv[0]}: ended while waiting for {what}; screen:\n" + self.screen.dump())
            if chunk is None:
                if predicate(self.screen):
                    return first, last, count
                continue
            stamp, data = chunk
            if first is None:
                first = stamp
            last = stamp
            count += len(data)

    # ----- input ------------------------------------------------------------------

    def key_bytes(self, key):
        if key in CURSOR_KEY_FINALS:
            lead = b"\x1bO" if self.screen.application_cursor_keys() else b"\x1b["
            return lead + CURSOR_KEY_FINALS[key].encode()
        if key in KEY_BYTES:
            return KEY_BYTES[key]
        return key.encode()

    def send_signal(self, number):
        os.kill(self.pid, number)

    def send(self, key):
        """Sends one key (a name from the tables above, or text). Returns the
        time it was sent."""
        data = self.key_bytes(key)
        stamp = now_ns()
        os.write(self.master, data)
        return stamp

    # ----- the process and its children ------------------------------------------

    def usage(self):
        """CPU, times scheduled and peak memory of the program and every process
        it started (process_tree.Usage)."""
        return self.tree.usage()

    def _drain_after_exit(self):
        """Reads what the program wrote before it ended, up to the end of file."""
        try:
            while self.read_available(0.05) is not None:
                pass
        except EOFError:
            pass
        os.close(self.master)

    def _reaped(self):
        pid, status, rusage = os.wait4(self.pid, os.WNOHANG)
        if pid != self.pid:
            return False
        self.exit_status = status
        self.rusage = rusage
        self._drain_after_exit()
        return True

    def finish(self, timeout_s=5.0, sig=signal.SIGTERM):
        """Ends the program (if it has not ended) and every process it started,
        and reaps them; keeps the program's rusage."""
        if self.exit_status is not None:
            self.tree.reap_orphans(self.tree.kill_descendants())
            return
        descendants = self.tree.kill_descendants()
        deadline = now_ns() + int(timeout_s * 1e9)
        if sig is not None:
            os.kill(self.pid, sig)
        while not self._reaped():
            if now_ns() > deadline:
                os.kill(self.pid, signal.SIGKILL)
                deadline = now_ns() + int(timeout_s * 1e9)
            try:
                self.read_available(0.02)
            except EOFError:
                time.sleep(0.01)
        self.tree.reap_orphans(descendants)

    def wait_exit(self, timeout_s):
        """Waits for the program to end by itself, reading its output."""
        deadline = now_ns() + int(timeout_s * 1e9)
        while not self._reaped():
            if now_ns() > deadline:
                raise HarnessError(f"{self.argv[0]} did not end within {timeout_s} s")
            try:
                self.read_available(0.02)
            except EOFError:
                time.sleep(0.005)
