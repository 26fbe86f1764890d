"""Figures taken at a text prompt, in rounds in which the programs take turns:
startup (time, CPU and bytes to the first complete screen), peak memory, idle
CPU and wake-ups, and the echo of single keys (latency to the first byte,
bytes sent against the physical minimum, and whether the key was seen)."""

import gc
import math
import select
import statistics
import time

from minimum_bytes import physical_minimum

STARTUP_QUIET_S = 0.3  # a screen is complete when nothing more comes for this long
STARTUP_ROUNDS = 25
ECHO_ROUNDS = 15
KEY_QUIET_S = 0.02  # the answer to one key is complete after this much silence
KEY_FIRST_BYTE_TIMEOUT_S = 1.0
# A key that only sets up the next (End where the cursor stands at the end
# already) may have nothing to answer: it is not waited for so long.
SETUP_KEY_TIMEOUT_S = 0.1
IDLE_S = 10.0

TYPED_TEXT = ("abcdefghijklmnopqrstuvwxyz" * 2)[:50]
FIELD_CELLS = 8  # the destination field; the peers' fields are wider
LEFT_ROUNDS = 4  # each: End, then Left from the last cell to the first
HOME_PRESSES = 24  # each after End
BACKSPACE_ROUNDS = 4  # each: Home, fill the field, End, then Backspace to the first cell
KEY_KINDS = ("printable", "backspace", "left", "home")


def percentile(values, fraction):
    """Nearest-rank percentile; None for no values."""
    if not values:
        return None
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def start_at_prompt(program, workdir, env, log_name=None):
    """Starts the program and waits until its prompt is complete. Returns the
    session and the start's figures: time and CPU to the last byte of the
    first screen, and its bytes."""
    session = program.start(workdir, env, log_name)
    _, last, count = session.wait_for(
        lambda screen: screen.contains(program.ready_text), STARTUP_QUIET_S, 15.0,
        f"the prompt of {program.name}")
    cpu_ns, _ = session.cpu()
    return session, {"ms": (last - session.started_ns) / 1e6, "cpu_ms": cpu_ns / 1e6,
                     "bytes": count}


def first_screen(program, workdir, env):
    """The bytes of the program's first complete screen (a start that also
    brings its files into the page cache)."""
    session, _ = start_at_prompt(program, workdir, env, f"{program.name}-first")
    screen = bytes(session.output)
    session.finish()
    return screen


def startup(programs, workdir, env, rounds=STARTUP_ROUNDS):
    """Fresh starts in rounds; in each round every program starts once, in an
    order that turns from round to round, so that a busy moment of the
    machine hits them all. Returns each program's list of starts."""
    starts = {program.name: [] for program in programs}
    for number in range(rounds):
        shift = number % len(programs)
        for program in programs[shift:] + programs[:shift]:
            session, figures = start_at_prompt(program, workdir, env,
                                               f"{program.name}-start{number}")
            session.finish()
            starts[program.name].append(figures)
    return {
        name: {"startup_ms": statistics.median(run["ms"] for run in runs),
               "startup_cpu_ms": statistics.median(run["cpu_ms"] for run in runs),
               "startup_bytes": statistics.median(run["bytes"] for run in runs),
               "startup_rounds": runs}
        for name, runs in starts.items()
    }


def press(session, key, printable, first_timeout_s=KEY_FIRST_BYTE_TIMEOUT_S):
    """Sends one key and reads its whole answer; the screen takes the bytes
    only once all are in, so that nothing but reading stands between the
    answer and its time. A printable key must then stand in the cell where
    the cursor stood. A bell the answer rings (a key typed past a field's
    end is lost, and the program says so) is a byte the user must get, so it
    counts towards the key's minimum, not over it."""
    cells, cursor = session.screen.cells(), session.screen.cursor()
    output_before = len(session.output)
    cpu_before, _ = session.cpu()
    # Python's collector would stop the harness at random, inside the
    # answer: it runs between keys instead.
    gc.collect()
    gc.disable()
    try:
        sent = session.send(key)
        first, _, count = session.collect(KEY_QUIET_S, first_timeout_s, show_after=True)
    finally:
        gc.enable()
    cpu_after, _ = session.cpu()
    bells = session.output[output_before:].count(b"\a")
    return {
        "latency_us": None if first is None else (first - sent) / 1e3,
        "bytes": count,
        "minimum": bells + physical_minimum(cells, cursor, session.screen.cells(),
                                            session.screen.cursor()),
        "cpu_us": (cpu_after - cpu_before) / 1e3,
        "seen": session.screen.cell(*cursor) == key if printable else None,
    }


def summarise(presses, rounds_p90=()):
    """The figures of one kind of key over all rounds."""
    if not presses:
        return {"keys": 0}
    latencies = [p["latency_us"] for p in presses if p["latency_us"] is not None]
    over = [p["bytes"] - p["minimum"] for p in presses]
    return {
        "keys": len(presses),
        "seen": sum(1 for p in presses if p["seen"]),
        "latency_median_us": statistics.median(latencies) if latencies else None,
        "latency_p90_us": percentile(latencies, 0.9),
        "latency_p90_rounds_us": list(rounds_p90),
        "bytes_per_key": sum(p["bytes"] for p in presses) / len(presses),
        "minimum_per_key": sum(p["minimum"] for p in presses) / len(presses),
        "max_bytes_over_minimum": max(over),
        "over_minimum_per_key": sum(over) / len(presses),
        "keys_over_twice_minimum": sum(p["bytes"] > 2 * max(p["minimum"], 1) for p in presses),
        "cpu_per_key_us": sum(p["cpu_us"] for p in presses) / len(presses),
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
    that a busy moment of the machine falls on all of them alike; the order
    turns from key to key, so that none is always the first after a pause.
    (Sending a key to all of them at the same moment was tried: the kernel
    then hands the keys and answers of the pseudo-terminals on one after the
    other, and that, not the programs, sets the times.) A program whose typed
    text does not show in its field gets no more keys: its figures would say
    nothing. Returns the presses of each kind."""
    presses = {name: {kind: [] for kind in KEY_KINDS} for name in sessions}
    unseen = set()
    names = list(sessions)
    for number, (key, kind) in enumerate(echo_plan()):
        shift = number % len(names)
        for name in names[shift:] + names[:shift]:
            if name in unseen:
                continue
            result = press(sessions[name], key, kind == "printable",
                           KEY_FIRST_BYTE_TIMEOUT_S if kind else SETUP_KEY_TIMEOUT_S)
            if result["seen"] is False:
                unseen.add(name)
            if kind is not None:
                presses[name][kind].append(result)
    return presses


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
            "idle_seconds": seconds,
        }
    return figures


def prompt_rounds(programs, workdir, env, rounds=ECHO_ROUNDS, idle_seconds=IDLE_S, typing=True):
    """Rounds at the prompt: every program started fresh, its peak memory
    read, the echo plan typed unless typing is off (and, in the first round,
    an idle stretch before it). Returns per program: peak memory per round, idle figures, and
    the echo summaries over all rounds with each round's p90."""
    memory = {program.name: [] for program in programs}
    presses = {program.name: {kind: [] for kind in KEY_KINDS} for program in programs}
    p90 = {program.name: {kind: [] for kind in KEY_KINDS} for program in programs}
    idle = {}
    for number in range(rounds):
        sessions = {}
        try:
            for program in programs:
                session, _ = start_at_prompt(program, workdir, env,
                                             f"{program.name}-prompt{number}")
                sessions[program.name] = session
                memory[program.name].append(session.status_kb("VmHWM"))
            if number == 0 and idle_seconds:
                idle = idle_cpu(sessions, idle_seconds)
            for name, by_kind in (echo(sessions) if typing else {}).items():
                for kind, results in by_kind.items():
                    presses[name][kind] += results
                    latencies = [r["latency_us"] for r in results if r["latency_us"] is not None]
                    if latencies:
                        p90[name][kind].append(percentile(latencies, 0.9))
        finally:
            for session in sessions.values():
                session.finish()
    return {
        name: {
            "peak_rss_kb": statistics.median(memory[name]),
            "peak_rss_rounds_kb": memory[name],
            "idle": idle.get(name),
            "echo": {kind: summarise(presses[name][kind], p90[name][kind])
                     for kind in KEY_KINDS},
        }
        for name in memory
    }
