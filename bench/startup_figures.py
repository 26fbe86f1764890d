"""Fresh starts: the time from starting a program to the last byte of its first
complete screen, the CPU and the peak memory of the program and its children
by then, and the bytes of the first screen and of a full repaint.

The harness reads from the first byte on and does nothing else while the
program writes: the screen is fed and checked only once the output has gone
quiet, so the harness's own work never stands between a program's bytes and
their times."""

import signal
import statistics

from field_model import FieldState
from pty_session import HarnessError

STARTUP_QUIET_S = 0.15  # a first screen is complete when nothing more comes for this long
STARTUP_TIMEOUT_S = 15.0
STARTUP_ROUNDS = 40
REPAINT_QUIET_S = 0.2


def start_at_prompt(program, workdir, env, log_name=None):
    """Starts the program and reads its first screen. Returns the session and
    the start's figures: time to the first and to the last byte, CPU, peak
    memory and processes at that moment, and the bytes."""
    session = program.start(workdir, env, log_name)
    try:
        chunks = session.read_chunks(STARTUP_QUIET_S, STARTUP_TIMEOUT_S)
    except EOFError:
        raise HarnessError(f"{program.name} ended before its first screen was complete")
    if not chunks:
        raise HarnessError(f"{program.name} wrote nothing in {STARTUP_TIMEOUT_S} s")
    usage = session.usage()
    for stamp, data in chunks:
        session.take_output(stamp, data)
    if not session.screen.contains(program.ready_text):
        # Quiet, but not complete: the start lasts until the screen is.
        session.wait_for(lambda screen: screen.contains(program.ready_text), STARTUP_QUIET_S,
                         STARTUP_TIMEOUT_S, f"the prompt of {program.name}")
        usage = session.usage()
    session.field = FieldState.at_cursor(program.field, session.screen.cursor())
    return session, {
        "ms": (session.last_output_ns - session.started_ns) / 1e6,
        "first_byte_ms": (chunks[0][0] - session.started_ns) / 1e6,
        "cpu_ms": usage.cpu_ns / 1e6,
        "memory_kb": usage.memory_kb,
        "processes": usage.processes,
        "bytes": session.total_bytes,
    }


def first_screen(program, workdir, env):
    """The bytes of the program's first complete screen and of the full repaint
    it sends when told the terminal's size changed (a start that also brings
    its files into the page cache). Returns (screen bytes, figures)."""
    session, figures = start_at_prompt(program, workdir, env, f"{program.name}-first")
    try:
        screen = bytes(session.output)
        session.send_signal(signal.SIGWINCH)
        repaint = session.collect(REPAINT_QUIET_S, REPAINT_QUIET_S * 5)[2]
    finally:
        session.finish()
    return screen, {"first_screen_bytes": figures["bytes"], "repaint_bytes": repaint}


def startup(programs, workdir, env, rounds=STARTUP_ROUNDS):
    """Fresh starts in rounds; in each round every program starts once, in an
    order that turns from round to round, so that a busy moment of the
    machine hits them all. Returns each program's medians and starts."""
    starts = {program.name: [] for program in programs}
    for number in range(rounds):
        shift = number % len(programs)
        for program in programs[shift:] + programs[:shift]:
            session, figures = start_at_prompt(program, workdir, env,
                                               f"{program.name}-start{number}")
            session.finish(sig=signal.SIGKILL)  # nothing of its ending is measured
            starts[program.name].append(figures)
    return {
        name: {"startup_ms": statistics.median(run["ms"] for run in runs),
               "startup_first_byte_ms": statistics.median(run["first_byte_ms"] for run in runs),
               "startup_cpu_ms": statistics.median(run["cpu_ms"] for run in runs),
               "startup_bytes": statistics.median(run["bytes"] for run in runs),
               "prompt_memory_kb": statistics.median(run["memory_kb"] for run in runs),
               "startup_rounds": runs}
        for name, runs in starts.items()
    }
