"""Turns the figures into rows with targets and verdicts, prints them as a
table and writes them as JSON. A verdict that compares two programs comes from
the median of the ratios of the rounds in which they ran side by side, so one
busy moment of the machine cannot flip it. A target whose figure is missing
is missed: a program cannot pass by leaving a figure out."""

import json
import math
import statistics

from programs import OTHER_TERMINALS, XTERM

STARTUP_FLOOR_FACTOR = 1.3  # wall and CPU, against the static floor of the same round
TERMINAL_BYTES_FACTOR = 1.1  # a terminal's bytes against xterm-256color's
MEMORY_FLOOR_FACTOR = 1.5  # peak memory against the floor's at the prompt
MEMORY_DIALOG_FACTOR = 0.9
IDLE_CPU_TARGET_S = 0.005
IDLE_WAKEUPS_TARGET = 0
PAUSE_CPU_TARGET_S = 0.01
LETTER_BYTES_TARGET = 7000
LOADING_WC_FACTOR = 2.0
SCALING_TARGET_RATIO = 12.0
MEMORY_FLAT_FACTOR = 1.1  # peak memory with the largest file against the smallest
PRINTABLE_MINIMUM_FACTOR = 2
MOVE_KEY_ALLOWANCE = 2  # bytes over the physical minimum for Backspace, Left and Home
P99_DIALOG_FACTOR = 1.5
# The slowest key of the whole run: below anything a user could notice, or,
# when the machine was so busy that dialog's slowest was slower, no slower.
MAX_LATENCY_US = 20000
PROGRAMS = ("vexaline", "dialog", "whiptail")
KEY_KINDS = ("printable", "backspace", "left", "home")


def _get(figures, program, *path):
    value = figures.get(program)
    for key in path:
        if not isinstance(value, dict) or key not in value:
            return None
        value = value[key]
    return value


def median_ratio(ours, reference):
    """The median over rounds of ours / reference; None without a pair (a
    round in which the reference failed a key gives none)."""
    pairs = [(a, b) for a, b in zip(ours or [], reference or [])
             if a is not None and b and not math.isinf(b)]
    ratios = [math.inf if math.isinf(a) else a / b for a, b in pairs]
    return statistics.median(ratios) if ratios else None


def _verdict(value, limit):
    return False if value is None else value <= limit


class Rows:
    def __init__(self, figures, candidate):
        self.figures = figures
        self.candidate = candidate
        self.rows = []

    def add(self, key, label, unit, values, reference=None, target=None, ratio=None,
            holds=None):
        """values: the figure for each of PROGRAMS (the candidate in the first
        column); holds: None where there is no target."""
        row = {"id": key, "figure": label, "unit": unit, "reference": reference,
               "target": target, "ratio": ratio, "holds": bool(holds) if target else None}
        row.update(dict(zip(PROGRAMS, values)))
        self.rows.append(row)
        return row

    def each(self, *path):
        """The figure at path for the candidate and the peers."""
        return [_get(self.figures, name, *path)
                for name in (self.candidate,) + PROGRAMS[1:]]

    def ours(self, *path):
        return _get(self.figures, self.candidate, *path)

    def rounds(self, name, field):
        """One figure of every start of a program, round by round."""
        return [run[field] for run in _get(self.figures, name, "startup_rounds") or []]


def _startup_rows(rows):
    ours = rows.candidate
    names = (ours,) + PROGRAMS[1:]
    floor_ms, floor_cpu = rows.rounds("floor", "ms"), rows.rounds("floor", "cpu_ms")
    to_dialog = median_ratio(rows.rounds(ours, "ms"), rows.rounds("dialog", "ms"))
    rows.add("startup", "startup to the last byte of the first screen", "ms",
             rows.each("startup_ms"), _get(rows.figures, "floor", "startup_ms"), "<= dialog",
             to_dialog, _verdict(to_dialog, 1.0))
    rows.add("startup_first_byte", "  to its first byte", "ms", rows.each("startup_first_byte_ms"),
             _get(rows.figures, "floor", "startup_first_byte_ms"))
    above = [statistics.median(a - b for a, b in zip(rows.rounds(name, "ms"), floor_ms))
             if rows.rounds(name, "ms") and floor_ms else None for name in names]
    rows.add("startup_above_floor", "  of it above the floor (a static program, same bytes)",
             "ms", above)
    to_floor = [median_ratio(rows.rounds(name, "ms"), floor_ms) for name in names]
    rows.add("startup_floor", "  startup / the floor's", "x", to_floor, 1.0,
             f"<= {STARTUP_FLOOR_FACTOR}", to_floor[0], _verdict(to_floor[0], STARTUP_FLOOR_FACTOR))
    cpu_to_floor = [median_ratio(rows.rounds(name, "cpu_ms"), floor_cpu) for name in names]
    rows.add("startup_cpu", "startup CPU time, children included", "ms",
             rows.each("startup_cpu_ms"), _get(rows.figures, "floor", "startup_cpu_ms"),
             f"<= {STARTUP_FLOOR_FACTOR} x floor", cpu_to_floor[0],
             _verdict(cpu_to_floor[0], STARTUP_FLOOR_FACTOR))
    rows.add("startup_cpu_floor", "  startup CPU / the floor's", "x", cpu_to_floor, 1.0)


def _terminal_rows(rows):
    """Bytes of the first screen and of a full repaint, and the startup, under
    each terminal; the bytes against xterm-256color's."""
    for what, label in (("first_screen_bytes", "first screen"), ("repaint_bytes", "full repaint")):
        xterm = rows.each("terminals", XTERM, what)
        rows.add(f"{what}_{XTERM}", f"bytes of the {label}, TERM={XTERM}", "B", xterm)
        for term in OTHER_TERMINALS:
            values = rows.each("terminals", term, what)
            ratio = None if not values[0] or not xterm[0] else values[0] / xterm[0]
            rows.add(f"{what}_{term}", f"  TERM={term}", "B", values, xterm[0],
                     f"<= {TERMINAL_BYTES_FACTOR} x {XTERM}", ratio,
                     _verdict(ratio, TERMINAL_BYTES_FACTOR))
    floor_ms = rows.rounds("floor", "ms")
    for term in OTHER_TERMINALS:
        name = f"{rows.candidate}@{term}"
        rows.add(f"startup_{term}", f"startup, TERM={term}", "ms",
                 [_get(rows.figures, name, "startup_ms"), None, None],
                 _get(rows.figures, "floor", "startup_ms"), None,
                 median_ratio(rows.rounds(name, "ms"), floor_ms))


def _memory_rows(rows):
    """Peak memory of the program and its children: at the first prompt, over
    the whole run at the prompt, and at the end of a whole letter."""
    ours = rows.candidate
    floor = _get(rows.figures, "floor", "prompt_memory_kb")
    limit = None if floor is None else MEMORY_FLOOR_FACTOR * floor
    to_floor = median_ratio(rows.rounds(ours, "memory_kb"), rows.rounds("floor", "memory_kb"))
    rows.add("memory", "peak memory at the first prompt, children included", "KiB",
             rows.each("prompt_memory_kb"), floor, f"<= {MEMORY_FLOOR_FACTOR} x floor", to_floor,
             _verdict(to_floor, MEMORY_FLOOR_FACTOR))
    to_dialog = median_ratio(rows.rounds(ours, "memory_kb"), rows.rounds("dialog", "memory_kb"))
    rows.add("memory_dialog", "  against dialog's", "x", [to_dialog, None, None], None,
             f"<= {MEMORY_DIALOG_FACTOR}", to_dialog, _verdict(to_dialog, MEMORY_DIALOG_FACTOR))
    most = rows.each("run_memory_most_kb")
    ratio = None if most[0] is None or not floor else most[0] / floor
    rows.add("run_memory", "  the most any run at the prompt reached, typing included", "KiB",
             most, limit, f"<= {MEMORY_FLOOR_FACTOR} x floor", ratio,
             _verdict(ratio, MEMORY_FLOOR_FACTOR))


def _echo_rows(rows):
    planned = sum((rows.ours("echo", kind) or {}).get("keys", 0) for kind in KEY_KINDS)
    answered = [None if rows.each("echo", "printable")[index] is None else
                sum((_get(rows.figures, name, "echo", kind) or {}).get("answered", 0)
                    for kind in KEY_KINDS)
                for index, name in enumerate((rows.candidate,) + PROGRAMS[1:])]
    all_answered = bool(planned) and answered[0] == planned
    rows.add("echo_answered", "keys answered with the screen they should give", "keys", answered,
             None, f"all {planned}" if planned else "all", None, all_answered)
    rows.add("echo_printable_bytes", "echo bytes/key, printable", "B",
             rows.each("echo", "printable", "bytes_per_key"))
    # The fields differ in width (ours has 8 cells, so most keys land on its
    # last cell and need a cursor move back), so the peers are compared on the
    # bytes each key costs beyond its own physical minimum.
    over = rows.each("echo", "printable", "over_minimum_per_key")
    peers = [value for value in over[1:] if value is not None]
    no_worse = over[0] is not None and bool(peers) and all(over[0] <= peer for peer in peers)
    rows.add("echo_over_minimum", "  bytes over the physical minimum per key", "B", over, None,
             "<= dialog, whiptail", None, no_worse and all_answered)
    over_twice = (rows.ours("echo", "printable") or {}).get("keys_over_twice_minimum")
    rows.add("echo_over_twice", "  keys over 2 x their physical minimum", "keys",
             rows.each("echo", "printable", "keys_over_twice_minimum"), None, "none", None,
             over_twice == 0 and all_answered)
    for kind in KEY_KINDS[1:]:
        summary = rows.ours("echo", kind) or {}
        worst = summary.get("max_bytes_over_minimum")
        rows.add(f"echo_{kind}_bytes", f"echo bytes/key, {kind.capitalize()}", "B",
                 rows.each("echo", kind, "bytes_per_key"),
                 summary.get("minimum_per_key"), f"<= minimum + {MOVE_KEY_ALLOWANCE}, every key",
                 None, worst is not None and worst <= MOVE_KEY_ALLOWANCE and all_answered)
    for kind in KEY_KINDS:
        _latency_rows(rows, kind)
    rows.add("echo_cpu", "CPU per echoed key, printable", "us",
             rows.each("echo", "printable", "cpu_per_key_us"))
    rows.add("echo_wakeups", "  times woken per key", "",
             rows.each("echo", "printable", "wakeups_per_key"))


def _latency_rows(rows, kind):
    """A key's time to the byte after which its screen is right: the median,
    the 90th and the 99th percentile of each round against dialog's of the
    same round, and the slowest of the whole run."""
    rows.add(f"echo_{kind}_median", f"echo latency median, {kind}", "us",
             rows.each("echo", kind, "latency_median_us"))
    for share, factor in (("90", 1.0), ("99", P99_DIALOG_FACTOR)):
        ratio = median_ratio(rows.ours("echo", kind, f"latency_p{share}_rounds_us"),
                             _get(rows.figures, "dialog", "echo", kind,
                                  f"latency_p{share}_rounds_us"))
        rows.add(f"echo_{kind}_p{share}", f"  p{share}", "us",
                 rows.each("echo", kind, f"latency_p{share}_us"), None,
                 "<= dialog" if factor == 1.0 else f"<= {factor} x dialog", ratio,
                 _verdict(ratio, factor))
    slowest = rows.each("echo", kind, "latency_max_us")
    limit = max([MAX_LATENCY_US] + [value for value in slowest[1:2] if value is not None])
    rows.add(f"echo_{kind}_max", "  the slowest key of all rounds", "us", slowest, limit,
             f"<= {MAX_LATENCY_US // 1000} ms or dialog's", None, _verdict(slowest[0], limit))


def _idle_rows(rows):
    for when, label in (("idle", "before the first key"),
                        ("idle_after_typing", "after the last key")):
        cpu = rows.ours(when, "idle_cpu_s")
        rows.add(f"{when}_cpu", f"idle CPU over 10 s at the prompt, {label}, children included",
                 "s", rows.each(when, "idle_cpu_s"), None, f"<= {IDLE_CPU_TARGET_S} s", None,
                 _verdict(cpu, IDLE_CPU_TARGET_S))
        wakeups = rows.ours(when, "idle_wakeups")
        rows.add(f"{when}_wakeups", "  times woken while idle", "", rows.each(when, "idle_wakeups"),
                 None, f"{IDLE_WAKEUPS_TARGET}", None, _verdict(wakeups, IDLE_WAKEUPS_TARGET))


def _only_ours(rows, key, label, unit, *path, target=None, limit=None):
    value = rows.ours(*path)
    return rows.add(key, label, unit, [value, None, None], None, target,
                    None if value is None or not limit else value / limit,
                    None if limit is None else _verdict(value, limit))


def _letter_rows(rows):
    _only_ours(rows, "letter_bytes", "whole letter, first screen included: bytes sent", "B",
               "letter", "letter_bytes_sent", target=f"<= {LETTER_BYTES_TARGET}",
               limit=LETTER_BYTES_TARGET)
    for key, label in (("letter_bytes_in_blank_runs", "  of them in runs of 8 or more blanks"),
                       ("letter_bytes_in_cursor_moves", "  of them in cursor moves"),
                       ("letter_bytes_in_attribute_changes", "  of them in colour changes"),
                       ("letter_clears", "  whole-screen clears")):
        _only_ours(rows, key, label, "B" if "bytes" in key else "", "letter", key)
    clears = rows.ours("letter", "letter_first_screen_clears")
    rows.add("first_screen_clears", "  of them in the first screen", "", [clears, None, None], None,
             "1", None, clears == 1)
    _only_ours(rows, "letter_cpu", "whole letter: CPU time", "s", "letter", "letter_cpu_s")
    pause = rows.ours("letter", "pause_cpu_s")
    rows.add("pause_cpu", "  CPU during the 1.5 s pause, children included", "s",
             [pause, None, None], None, f"<= {PAUSE_CPU_TARGET_S} s", None,
             _verdict(pause, PAUSE_CPU_TARGET_S))
    floor = _get(rows.figures, "floor", "prompt_memory_kb")
    peak = rows.ours("letter", "letter_memory_kb")
    ratio = None if peak is None or not floor else peak / floor
    rows.add("letter_memory", "  peak memory over the whole letter, children included", "KiB",
             [peak, None, None], None if floor is None else MEMORY_FLOOR_FACTOR * floor,
             f"<= {MEMORY_FLOOR_FACTOR} x floor", ratio, _verdict(ratio, MEMORY_FLOOR_FACTOR))
    _only_ours(rows, "letter_own_time", "whole letter: program's own time (no pauses)", "ms",
               "letter", "letter_program_ms")


def _scaling_rows(rows):
    for size in ("1MB", "10MB", "100MB"):
        _only_ours(rows, f"menu_{size}", f"LETTERS {size}: menu", "ms", "scaling", size, "menu_ms")
        _only_ours(rows, f"loading_{size}", f"LETTERS {size}: loading", "ms", "scaling", size,
                   "loading_ms")
        _only_ours(rows, f"memory_{size}", f"LETTERS {size}: peak memory", "KiB", "scaling", size,
                   "peak_rss_kb")
    largest = rows.ours("scaling", "100MB") or {}
    rounds = largest.get("rounds", [])
    ratio = median_ratio([r["loading_ms"] for r in rounds], [r["wc"] for r in rounds])
    rows.add("loading_wc", "LETTERS 100MB: loading, against wc -l on the same file", "ms",
             [largest.get("loading_ms"), None, None], largest.get("wc"),
             f"<= {LOADING_WC_FACTOR} x wc -l", ratio, _verdict(ratio, LOADING_WC_FACTOR))
    rows.add("reading_cat", "  cat of the same file", "ms", [largest.get("cat"), None, None])
    for what in ("loading", "menu"):
        small = rows.ours("scaling", "10MB", f"{what}_ms")
        large = largest.get(f"{what}_ms")
        ratio = None if not small or large is None else large / small
        rows.add(f"{what}_growth", f"{what} 100 MB / 10 MB", "x", [ratio, None, None], None,
                 f"<= {SCALING_TARGET_RATIO:.0f}", ratio, _verdict(ratio, SCALING_TARGET_RATIO))
    smallest = rows.ours("scaling", "1MB", "peak_rss_kb")
    peak = largest.get("peak_rss_kb")
    ratio = None if not smallest or peak is None else peak / smallest
    rows.add("memory_flat", "peak memory 100 MB / 1 MB", "x", [ratio, None, None], None,
             f"<= {MEMORY_FLAT_FACTOR}", ratio, _verdict(ratio, MEMORY_FLAT_FACTOR))


def build_rows(figures, candidate="vexaline"):
    """The rows of the table for the candidate (Vexaline, or a stand-in of the
    self-check in its place), against the peers and the floor of the same run."""
    rows = Rows(figures, candidate)
    _startup_rows(rows)
    _terminal_rows(rows)
    _memory_rows(rows)
    _echo_rows(rows)
    _idle_rows(rows)
    if rows.ours("letter"):
        _letter_rows(rows)
    if rows.ours("scaling"):
        _scaling_rows(rows)
    return rows.rows


def missed(rows):
    return [row for row in rows if row["holds"] is False]


def cell_text(value):
    if value is None:
        return "-"
    if isinstance(value, bool):
        return str(value)
    if isinstance(value, float):
        if value == 0:
            return "0"
        if abs(value) >= 100:
            return f"{value:.0f}"
        if abs(value) >= 1:
            return f"{value:.2f}"
        return f"{value:.4f}"
    return str(value)


def format_table(rows):
    header = ["figure", "unit", "vexaline", "dialog", "whiptail", "reference", "target", "ratio",
              "verdict"]
    lines = [header]
    for row in rows:
        verdict = {True: "holds", False: "MISSED", None: ""}[row["holds"]]
        lines.append([row["figure"], row["unit"]] +
                     [cell_text(row[name]) for name in PROGRAMS] +
                     [cell_text(row["reference"]), row["target"] or "", cell_text(row["ratio"]), verdict])
    widths = [max(len(line[column]) for line in lines) for column in range(len(header))]
    text = []
    for number, line in enumerate(lines):
        cells = [line[0].ljust(widths[0]), line[1].ljust(widths[1])]
        cells += [cell.rjust(width) for cell, width in zip(line[2:6], widths[2:6])]
        cells += [line[6].ljust(widths[6]), line[7].rjust(widths[7]), line[8]]
        text.append("  ".join(cells).rstrip())
        if number == 0:
            text.append("-" * len(text[0]))
    return "\n".join(text)


def write_json(path, rows, figures, notes, machine):
    with open(path, "w") as out:
        json.dump({"machine": machine, "rows": rows, "figures": figures, "notes": notes}, out,
                  indent=2)
        out.write("\n")
