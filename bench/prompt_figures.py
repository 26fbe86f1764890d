"""Figures taken at a text prompt, in rounds in which the programs take turns:
peak memory over the whole run, idle CPU and wake-ups before the first key
and after the last, and the echo of single keys.

A key's answer is judged against the screen it should give (field_model):
its time runs from writing the key to the byte after which the screen is
right, a key whose screen is not right within a second is not answered, and
its physical minimum is the cheapest way to that screen, whatever the
program drew. Output that comes after an answer was complete belongs to that
key: before a program gets its next key it must have been quiet for a while,
and what it wrote meanwhile is counted to the key before."""

import gc
import math
import select
import statistics
import time

from minimum_bytes import physical_minimum
from process_tree import wakeups_between
from pty_session import now_ns
from startup_figures import start_at_prompt

ECHO_ROUNDS = 15
KEY_QUIET_S = 0.005  # the bytes of one answer come closer together than this
KEY_ANSWER_TIMEOUT_S = 1.0  # a key whose screen is not right by then is not answered
LATE_OUTPUT_GUARD_S = 0.03  # a program gets its next key only after this much silence
IDLE_S = 10.0

TYPED_TEXT = ("abcdefghijklmnopqrstuvwxyz" * 2)[:50]
FIELD_CELLS = 8  # Vexaline's destination field; the peers' fields are wider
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


def _answer(session, sent, expected_cells, expected_cursor, nothing_to_draw):
    """Reads the answer to a key sent at sent. Returns (chunks, the time of the
    byte after which the screen was right and stayed right, or None)."""
    answered = sent if nothing_to_draw else None
    collected = []
    deadline = sent + int(KEY_ANSWER_TIMEOUT_S * 1e9)
    while answered is None:
        remaining = (deadline - now_ns()) / 1e9
        chunks = session.read_chunks(KEY_QUIET_S, remaining) if remaining > 0 else []
        if not chunks:
            break
        for stamp, data in chunks:
            session.take_output(stamp, data)
            if not session.screen.shows(expected_cells, expected_cursor):
                answered = None
            elif answered is None:
                answered = stamp
        collected += chunks
    return collected, answered


def press(session, key):
    """Sends one key and reads its answer. The screen takes the bytes only once
    a stretch of them is in, so that nothing but reading stands between the
    answer and its time. A bell the answer rings (a key typed past a field's
    end is lost, and the program says so) is a byte the user must get, so it
    counts towards the key's minimum, not over it."""
    before_cells, before_cursor = session.screen.cells(), session.screen.cursor()
    expected_field = session.field.after(key)
    expected_cells = expected_field.screen(before_cells, session.field)
    expected_cursor = expected_field.cursor()
    before = session.usage()
    # Python's collector would stop the harness at random, inside the
    # answer: it runs between keys instead.
    gc.collect()
    gc.disable()
    try:
        sent = session.send(key)
        try:
            chunks, answered = _answer(session, sent, expected_cells, expected_cursor,
                                       expected_cells == before_cells
                                       and expected_cursor == before_cursor)
        except EOFError:
            chunks, answered = [], None
    finally:
        gc.enable()
    after = session.usage()
    session.field = expected_field
    session.expected = (expected_cells, expected_cursor)
    return {
        "answered": answered is not None,
        "latency_us": None if answered is None else (answered - sent) / 1e3,
        "bytes": sum(len(data) for _, data in chunks),
        "late_bytes": 0,
        "minimum": sum(data.count(b"\a") for _, data in chunks)
        + physical_minimum(before_cells, before_cursor, expected_cells, expected_cursor),
        "cpu_us": (after.cpu_ns - before.cpu_ns) / 1e3,
        "wakeups": wakeups_between(before, after),
    }


def _late_output(session):
    """What the program wrote after its last answer, read until it has been
    quiet for the guard; returns the bytes."""
    count = 0
    while True:
        quiet_until = (session.last_output_ns or 0) + int(LATE_OUTPUT_GUARD_S * 1e9)
        chunks = session.read_chunks(KEY_QUIET_S, max(0, (quiet_until - now_ns()) / 1e9))
        if not chunks:
            return count
        for stamp, data in chunks:
            session.take_output(stamp, data)
            count += len(data)


def _not_answered():
    return {"answered": False, "latency_us": None, "bytes": 0, "late_bytes": 0, "minimum": 0,
            "cpu_us": 0, "wakeups": 0, "unsent": True}


def summarise(presses, rounds_p90=(), rounds_p99=()):
    """The figures of one kind of key over all rounds. A key that was not
    answered (or not sent, as the program had failed a key before) takes an
    endless time, so that no percentile can pass over it."""
    if not presses:
        return {"keys": 0}
    latencies = [p["latency_us"] if p["answered"] else math.inf for p in presses]
    sent = [p for p in presses if not p.get("unsent")]
    over = [p["bytes"] - p["minimum"] for p in sent] or [0]
    return {
        "keys": len(presses),
        "answered": sum(1 for p in presses if p["answered"]),
        "latency_median_us": statistics.median(latencies),
        "latency_p90_us": percentile(latencies, 0.9),
        "latency_p90_rounds_us": list(rounds_p90),
        "latency_p99_us": percentile(latencies, 0.99),
        "latency_p99_rounds_us": list(rounds_p99),
        "latency_max_us": max(latencies),
        "bytes_per_key": sum(p["bytes"] for p in sent) / max(len(sent), 1),
        "late_bytes": sum(p["late_bytes"] for p in sent),
        "minimum_per_key": sum(p["minimum"] for p in sent) / max(len(sent), 1),
        "max_bytes_over_minimum": max(over),
        "over_minimum_per_key": sum(over) / max(len(sent), 1),
        "keys_over_twice_minimum": sum(p["bytes"] > 2 * max(p["minimum"], 1) for p in sent),
        "cpu_per_key_us": sum(p["cpu_us"] for p in sent) / max(len(sent), 1),
        "wakeups_per_key": sum(p["wakeups"] for p in sent) / max(len(sent), 1),
    }


def unanswered_keys(echo_figures):
    """How many keys of a program's echo were not answered."""
    return sum(summary["keys"] - summary.get("answered", 0) for summary in echo_figures.values())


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
    other, and that, not the programs, sets the times.) A program that fails a
    key gets no more keys: its screen is no longer the one the next key
    starts from, and the keys it did not get count as not answered. Returns
    the presses of each kind."""
    presses = {name: {kind: [] for kind in KEY_KINDS} for name in sessions}
    failed = set()
    last = {}
    names = list(sessions)
    for number, (key, kind) in enumerate(echo_plan()):
        shift = number % len(names)
        for name in names[shift:] + names[:shift]:
            session = sessions[name]
            if name not in failed and name in last:
                late = _late_output(session)
                last[name]["bytes"] += late
                last[name]["late_bytes"] += late
                if late and not session.screen.shows(*session.expected):
                    last[name]["answered"] = False
                    last[name]["latency_us"] = None
                    failed.add(name)
            if name in failed:
                if kind is not None:
                    presses[name][kind].append(_not_answered())
                continue
            result = press(session, key)
            last[name] = result
            if not result["answered"]:
                failed.add(name)
            if kind is not None:
                presses[name][kind].append(result)
    for name in set(last) - failed:  # what came after the last key
        late = _late_output(sessions[name])
        last[name]["bytes"] += late
        last[name]["late_bytes"] += late
    return presses


def idle(sessions, seconds=IDLE_S):
    """CPU used and wake-ups of each waiting program, its children counted,
    over the same stretch of time; they wait side by side, the harness
    blocking on all their outputs at once."""
    before = {name: session.usage() for name, session in sessions.items()}
    idle_bytes = {name: 0 for name in sessions}
    by_fd = {session.master: name for name, session in sessions.items()}
    end = time.monotonic() + seconds
    while (remaining := end - time.monotonic()) > 0:
        readable, _, _ = select.select(list(by_fd), [], [], remaining)
        for fd in readable:
            try:
                chunk = sessions[by_fd[fd]].read_available(0.0)
            except EOFError:
                del by_fd[fd]
                continue
            if chunk is not None:
                idle_bytes[by_fd[fd]] += len(chunk[1])
    figures = {}
    for name, session in sessions.items():
        after = session.usage()
        figures[name] = {
            "idle_cpu_s": (after.cpu_ns - before[name].cpu_ns) / 1e9,
            "idle_wakeups": wakeups_between(before[name], after),
            "idle_bytes": idle_bytes[name],
            "idle_seconds": seconds,
        }
    return figures


def prompt_rounds(programs, workdir, env, rounds=ECHO_ROUNDS, idle_seconds=IDLE_S, typing=True):
    """Rounds at the prompt: every program started fresh and the echo plan
    typed unless typing is off; in the first round an idle stretch before the
    first key and one after the last. Returns per program: the peak memory of
    each round's whole run, the idle figures, and the echo summaries over all
    rounds with each round's p90."""
    memory = {program.name: [] for program in programs}
    presses = {program.name: {kind: [] for kind in KEY_KINDS} for program in programs}
    shares = {share: {program.name: {kind: [] for kind in KEY_KINDS} for program in programs}
              for share in ("90", "99")}
    idle_before, idle_after = {}, {}
    for number in range(rounds):
        sessions = {}
        try:
            for program in programs:
                session, _ = start_at_prompt(program, workdir, env,
                                             f"{program.name}-prompt{number}")
                sessions[program.name] = session
            if number == 0 and idle_seconds:
                idle_before = idle(sessions, idle_seconds)
            for name, by_kind in (echo(sessions) if typing else {}).items():
                for kind, results in by_kind.items():
                    presses[name][kind] += results
                    latencies = [r["latency_us"] if r["answered"] else math.inf for r in results]
                    for share, by_name in shares.items():
                        if latencies:
                            by_name[name][kind].append(percentile(latencies, int(share) / 100))
            if number == 0 and idle_seconds and typing:
                idle_after = idle(sessions, idle_seconds)
            for name, session in sessions.items():
                session.usage()
                memory[name].append(session.tree.peak_memory_kb)
        finally:
            for session in sessions.values():
                session.finish()
    return {
        name: {
            "run_memory_kb": statistics.median(memory[name]),
            "run_memory_most_kb": max(memory[name]),
            "run_memory_rounds_kb": memory[name],
            "idle": idle_before.get(name),
            "idle_after_typing": idle_after.get(name),
            "echo": {kind: summarise(presses[name][kind], shares["90"][name][kind],
                                     shares["99"][name][kind])
                     for kind in KEY_KINDS} if typing else None,
        }
        for name in memory
    }
