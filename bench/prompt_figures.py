"""Figures taken at a text prompt: startup, peak memory, idle CPU and the echo
of single keys (latency to the first byte, bytes sent, the physical minimum)."""

import math
import select
import statistics
import time

from minimum_bytes import physical_minimum

STARTUP_QUIET_S = 0.3  # a screen is complete when nothing more comes for this long
STARTUP_RUNS = 5
KEY_QUIET_S = 0.05  # the answer to one key is complete after this much silence
KEY_FIRST_BYTE_TIMEOUT_S = 1.0
IDLE_S = 10.0

TYPED_TEXT = ("abcdefghijklmnopqrstuvwxyz" * 2)[:50]
LEFT_PRESSES = 7  # an 8-cell field: from its last cell to its first
HOME_PRESSES = 10
BACKSPACE_PRESSES = 7


def percentile(values, fraction):
    """Nearest-rank percentile; None for no values."""
    if not values:
        return None
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def start_at_prompt(program, workdir, env, log_name=None):
    """Starts the program and waits until its prompt is complete. Returns the
    session and (startup_ns, startup_bytes)."""
    session = program.start(workdir, env, log_name)
    _, last, count = session.wait_for(
        lambda screen: screen.contains(program.ready_text), STARTUP_QUIET_S, 15.0,
        f"the prompt of {program.name}")
    return session, (last - session.started_ns, count)


def startup(program, workdir, env):
    """Median time to the first complete screen over a few fresh starts."""
    times = []
    sizes = []
    for run in range(STARTUP_RUNS):
        session, (elapsed, count) = start_at_prompt(program, workdir, env, f"{program.name}-start{run}")
        session.finish()
        times.append(elapsed)
        sizes.append(count)
    return {"startup_ms": statistics.median(times) / 1e6, "startup_bytes": statistics.median(sizes),
            "startup_runs_ms": [t / 1e6 for t in times]}


def press(session, key):
    """Sends one key and reads its whole answer."""
    cells, cursor = session.screen.cells(), session.screen.cursor()
    cpu_before, _ = session.cpu()
    sent = session.send(key)
    first, _, count = session.collect(KEY_QUIET_S, KEY_FIRST_BYTE_TIMEOUT_S)
    cpu_after, _ = session.cpu()
    minimum = physical_minimum(cells, cursor, session.screen.cells(), session.screen.cursor())
    return {
        "latency_us": None if first is None else (first - sent) / 1e3,
        "bytes": count,
        "minimum": minimum,
        "cpu_us": (cpu_after - cpu_before) / 1e3,
    }


def summarise(presses):
    latencies = [p["latency_us"] for p in presses if p["latency_us"] is not None]
    over = [p["bytes"] - p["minimum"] for p in presses]
    return {
        "keys": len(presses),
        "latency_median_us": statistics.median(latencies) if latencies else None,
        "latency_p90_us": percentile(latencies, 0.9),
        "bytes_per_key": sum(p["bytes"] for p in presses) / len(presses),
        "minimum_per_key": sum(p["minimum"] for p in presses) / len(presses),
        "max_bytes_over_minimum": max(over),
        "max_ratio_to_minimum": max(p["bytes"] / max(p["minimum"], 1) for p in presses),
        "cpu_per_key_us": sum(p["cpu_us"] for p in presses) / len(presses),
        "per_key_bytes": [p["bytes"] for p in presses],
    }


def echo(session):
    """Types into the field, then moves and erases in it."""
    printable = [press(session, character) for character in TYPED_TEXT]
    left = [press(session, "Left") for _ in range(LEFT_PRESSES)]
    home = []
    for _ in range(HOME_PRESSES):
        press(session, "End")
        home.append(press(session, "Home"))
    press(session, "End")
    backspace = [press(session, "Backspace") for _ in range(BACKSPACE_PRESSES)]
    return {
        "printable": summarise(printable),
        "backspace": summarise(backspace),
        "left": summarise(left),
        "home": summarise(home),
    }


def idle_cpu(sessions, seconds=IDLE_S):
    """CPU used by each waiting program over the same stretch of time; they
    wait side by side, the harness blocking on all their outputs at once."""
    before = {name: session.cpu() for name, session in sessions.items()}
    idle_bytes = {name: 0 for name in sessions}
    by_fd = {session.master: name for name, session in sessions.items()}
    end = time.monotonic() + seconds
    while (remaining := end - time.monotonic()) > 0:
        readable, _, _ = select.select(list(by_fd), [], [], remaining)
        for fd in readable:
            chunk = sessions[by_fd[fd]].read_available(0.0)
            if chunk is not None:
                idle_bytes[by_fd[fd]] += len(chunk[1])
    figures = {}
    for name, session in sessions.items():
        cpu_ns, slices = session.cpu()
        figures[name] = {
            "idle_cpu_s": (cpu_ns - before[name][0]) / 1e9,
            "idle_wakeups": slices - before[name][1],
            "idle_bytes": idle_bytes[name],
        }
    return figures
