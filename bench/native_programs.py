"""The small static programs the harness builds for itself: the floor, which
writes a first screen's bytes and waits, as fast as any program can, and the
stand-ins of the self-check."""

import os
import shutil
import subprocess

from pty_session import HarnessError

HERE = os.path.dirname(os.path.abspath(__file__))
STAND_IN_SOURCE = os.path.join(HERE, "stand_in.c")
RELAY_SOURCE = os.path.join(HERE, "stand_in_relay.c")

FLOOR_TEMPLATE = """#include <unistd.h>
static const unsigned char kScreen[] = {%s};
int main(void) {
    const unsigned char *next = kScreen;
    size_t left = sizeof kScreen;
    while (left > 0) {
        ssize_t written = write(1, next, left);
        if (written <= 0) {
            return 1;
        }
        next += written;
        left -= (size_t)written;
    }
    char key;
    while (read(0, &key, 1) > 0) {
    }
    return 0;
}
"""


def _compiler():
    for name in ("cc", "gcc"):
        path = shutil.which(name)
        if path:
            return path
    raise HarnessError("no C compiler (cc or gcc) for the benchmark's static programs")


def _build_static(source, program):
    command = [_compiler(), "-O2", "-static", "-o", program, source]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise HarnessError(f"cannot build {program}: {' '.join(command)}\n{done.stderr}")
    return program


def build_floor(directory, screen_bytes):
    """A static program that writes screen_bytes in one piece and waits."""
    source = os.path.join(directory, "floor.c")
    with open(source, "w") as out:
        out.write(FLOOR_TEMPLATE % ",".join(str(byte) for byte in screen_bytes))
    return _build_static(source, os.path.join(directory, "floor"))


def build_stand_in(directory):
    return _build_static(STAND_IN_SOURCE, os.path.join(directory, "stand_in"))


def build_relay(directory):
    return _build_static(RELAY_SOURCE, os.path.join(directory, "stand_in_relay"))
