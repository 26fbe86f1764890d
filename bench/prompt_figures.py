"""Figures taken at a text prompt: startup, peak memory, idle CPU and the echo
of single keys (latency to the first byte, bytes sent, the physical minimum)."""

import math
import select
import statistics
import time

from minimum_bytes import physical_minimum

STARTUP_QUIET_S = 0.3  # a screen is complete when nothing more comes for this long
STARTUP_RUNS = 15
KEY_QUIET_S = 0.03  # the answer to one key is complete after this much silence
KEY_FIRST_BYTE_TIMEOUT_S = 1.0
IDLE_S = 10.0

TYPED_TEXT = ("abcdefghijklmnopqrstuvwxyz" * 2)[:50]
FIELD_CELLS = 8  # the destination field; the peers' fields are wider
LEFT_ROUNDS = 10  # each: End, then Left from the last cell to the first
HOME_PRESSES = 60  # each after End
BACKSPACE_ROUNDS = 8  # each: Home, fill the field, End, then Backspace to the first cell
KEY_KINDS = ("printable", "backspace", "left", "home")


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


def startup(present, workdir, env, runs=STARTUP_RUNS):
    """Median time to the first complete screen over fresh starts, the
    programs taking turns so that a busy moment of the machine hits all."""
    times = {program.name: [] for program in present}
    sizes = {program.name: [] for program in present}
    for run in range(runs):
        for program in present:
            session, (elapsed, count) = start_at_prompt(program, workdir, env,
                                                        f"{program.name}-start{run}")
            session.finish()
            times[program.name].append(elapsed / 1e6)
            sizes[program.name].append(count)
    return {
        name: {"startup_ms": statistics.median(times[name]),
               "startup_bytes": statistics.median(sizes[name]),
               "startup_runs_ms": times[name]}
        for name in times
    }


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
        "over_minimum_per_key": sum(over) / len(presses),
        "keys_over_twice_minimum": sum(p["bytes"] > 2 * max(p["minimum"], 1) for p in presses),
        "cpu_per_key_us": sum(p["cpu_us"] for p in presses) / len(presses),
        "per_key_bytes": [p["bytes"] for p in presses],
    }


def echo_plan():
    """The keys pressed in the field, each with the figure it counts towards
    (None for a key that only sets up the next). Cursor moves stay inside the
    field: Left at its first cell or Backspace before it would end the edit."""
    plan = [(character, "printable") for character in TYPED_TEXT]
    for _ in range(LEFT_ROUNDS):
        plan += [("End", None)] + [("Left", "left")] * (FIELD_CELLS - 1)
    for _ in range(HOME_PRESSES):
        plan += [("End", None), ("Home", "home")]
    for _ in range(BACKSPACE_ROUNDS):
        plan += [("Home", None)] + [(character, None) for character in "zyxwvuts"[:FIELD_CELLS]]
        plan += [("End", None)] + [("Backspace", "backspace")] * (FIELD_CELLS - 1)
    return plan


def echo(sessions):
    """Presses the plan's keys in every program, taking turns key by key so
    that a busy moment of the machine falls on all of them alike."""
    presses = {name: {kind: [] for kind in KEY_KINDS} for name in sessions}
    for key, kind in echo_plan():
        for name, session in sessions.items():
            result = press(session, key)
            if kind is not None:
                presses[name][kind].append(result)
    return {name: {kind: summarise(results) for kind, results in by_kind.items()}
            for name, by_kind in presses.items()}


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
