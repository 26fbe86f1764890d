"""A whole letter typed into Vexaline: bytes sent to the terminal, CPU time and
the wall time the program itself takes, apart from the pauses it makes; and the
CPU used during the 1.5 s pause after the date."""

import os
import re

from letter_script import LETTER_FILE, LETTER_STEPS
from process_tree import wakeups_between
from startup_figures import start_at_prompt

KEY_QUIET_S = 0.03
KEY_FIRST_BYTE_TIMEOUT_S = 1.0
SCREEN_QUIET_S = 0.1
SCREEN_TIMEOUT_S = 10.0
PAUSE_SETTLE_S = 0.1  # the pause's screen is complete after this much silence
# Runs of blanks a terminal could be told to erase (EL, ECH, ED) in a few bytes.
BLANK_RUN = re.compile(rb" {8,}")
CURSOR_POSITION = re.compile(rb"\x1b\[[0-9;]*[HG]")
ATTRIBUTE_CHANGE = re.compile(rb"\x1b\[[0-9;]*m")
WHOLE_SCREEN_CLEAR = b"\x1b[2J"


def _press(session, key):
    """Sends a key; returns the time the program answered in (sent to last byte)."""
    sent = session.send(key)
    first, last, _ = session.collect(KEY_QUIET_S, KEY_FIRST_BYTE_TIMEOUT_S)
    return 0 if first is None else last - sent


def _pause_step(session, step):
    """The last key of a step that pauses: measures the CPU of the pause alone,
    from the moment its screen is complete to the first byte of the next."""
    sent = session.send(step.keys[-1])
    first, last, _ = session.collect(PAUSE_SETTLE_S, KEY_FIRST_BYTE_TIMEOUT_S)
    pause_start = last if last is not None else sent
    start = session.usage()
    chunk = session.read_available(step.pause_s + 2.0)
    end = session.usage()
    resumed = chunk[0] if chunk else session.last_output_ns
    _, last, _ = session.wait_for(lambda screen: screen.contains(step.wait_for), SCREEN_QUIET_S,
                                  SCREEN_TIMEOUT_S, step.wait_for)
    last = last if last is not None else resumed
    pause = {
        "pause_cpu_s": (end.cpu_ns - start.cpu_ns) / 1e9,
        "pause_wakeups": wakeups_between(start, end),
        "pause_measured_s": (resumed - pause_start) / 1e9,
        "pause_length_s": (resumed - sent) / 1e9,
    }
    return (last - sent) - int(step.pause_s * 1e9), pause


def whole_letter(program, workdir, env):
    letter_path = os.path.join(workdir, LETTER_FILE + ".VXN")
    if os.path.exists(letter_path):
        os.remove(letter_path)
    session, start = start_at_prompt(program, workdir, env, "letter")
    first_screen_clears = bytes(session.output).count(WHOLE_SCREEN_CLEAR)
    busy_ns = int(start["ms"] * 1e6)
    pause = None
    steps = []
    for step in LETTER_STEPS:
        bytes_before = session.total_bytes
        step_ns = sum(_press(session, key) for key in step.keys[:-1])
        if "pause" in step.tags:
            pause_ns, pause = _pause_step(session, step)
            step_ns += pause_ns
        elif step.exits:
            sent = session.send(step.keys[-1])
            session.wait_exit(SCREEN_TIMEOUT_S)
            step_ns += max(0, session.last_output_ns - sent)
        else:
            sent = session.send(step.keys[-1])
            _, last, _ = session.wait_for(lambda screen: screen.contains(step.wait_for),
                                          SCREEN_QUIET_S, SCREEN_TIMEOUT_S, step.wait_for)
            step_ns += 0 if last is None else last - sent - int(step.pause_s * 1e9)
        if not step.exits:
            session.usage()  # the peak memory of the program and its children so far
        steps.append({"step": step.name, "keys": len(step.keys), "ms": step_ns / 1e6,
                      "bytes": session.total_bytes - bytes_before})
        busy_ns += step_ns
    if session.exit_status is None:
        session.finish()
    usage = session.rusage
    wall_ns = session.last_output_ns - session.started_ns
    pauses_s = sum(step.pause_s for step in LETTER_STEPS)
    with open(letter_path, "rb") as letter:
        letter_bytes = len(letter.read())
    figures = {
        "letter_bytes_sent": session.total_bytes,
        "letter_bytes_in_blank_runs": sum(len(run) for run in BLANK_RUN.findall(session.output)),
        "letter_bytes_in_cursor_moves": sum(map(len, CURSOR_POSITION.findall(session.output))),
        "letter_bytes_in_attribute_changes": sum(map(len, ATTRIBUTE_CHANGE.findall(session.output))),
        "letter_clears": session.output.count(WHOLE_SCREEN_CLEAR),
        "letter_first_screen_clears": first_screen_clears,
        "letter_cpu_s": usage.ru_utime + usage.ru_stime,
        "letter_memory_kb": session.tree.peak_memory_kb,
        "letter_program_ms": busy_ns / 1e6,
        "letter_wall_s": wall_ns / 1e9,
        "letter_pauses_s": pauses_s,
        "letter_file_bytes": letter_bytes,
        "letter_keys": sum(len(step.keys) for step in LETTER_STEPS),
        "letter_exit_status": os.waitstatus_to_exitcode(session.exit_status),
        "letter_steps": steps,
    }
    figures.update(pause or {})
    return figures
