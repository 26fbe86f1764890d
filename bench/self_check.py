#!/usr/bin/env python3
"""Checks that the harness tells good behaviour from bad: a lean stand-in field
must come out at its physical minimum and idle, one that polls every 10 ms must
show its CPU and wake-ups while idle, and one that redraws the whole field for
every key must be over twice the minimum. Exits non-zero when it does not."""

import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from programs import PROMPT_TEXT, Program, environment  # noqa: E402
from prompt_figures import echo, idle_cpu, start_at_prompt  # noqa: E402

IDLE_S = 2.0
FAKE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_field.py")


def measure(style, workdir):
    program = Program(style, [sys.executable, FAKE, style], PROMPT_TEXT)
    session, _ = start_at_prompt(program, workdir, environment(workdir))
    try:
        idle = idle_cpu({style: session}, IDLE_S)[style]
        keys = echo({style: session})[style]
    finally:
        session.finish()
    return idle, keys


def main():
    workdir = tempfile.mkdtemp(prefix="vexaline-bench-check-")
    try:
        lean_idle, lean = measure("lean", workdir)
        polling_idle, _ = measure("polling", workdir)
        _, redrawing = measure("redrawing", workdir)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    checks = [
        ("lean field: printable keys at their minimum",
         lean["printable"]["over_minimum_per_key"] == 0),
        ("lean field: Left at its minimum", lean["left"]["max_bytes_over_minimum"] == 0),
        ("lean field: Backspace at its minimum", lean["backspace"]["max_bytes_over_minimum"] == 0),
        ("lean field: no wake-up while idle", lean_idle["idle_wakeups"] == 0),
        ("polling field: its wake-ups are seen", polling_idle["idle_wakeups"] >= IDLE_S / 0.01 / 2),
        ("polling field: its CPU is seen", polling_idle["idle_cpu_s"] > 0),
        ("redrawing field: keys over twice the minimum",
         redrawing["printable"]["keys_over_twice_minimum"] > 40),
    ]
    for label, passed in checks:
        print(f"{'ok  ' if passed else 'FAIL'}  {label}")
    return 0 if all(passed for _, passed in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
