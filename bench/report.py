"""Turns the figures into rows with targets and verdicts, prints them as a
table and writes them as JSON. A verdict that compares two programs comes from
the median of the ratios of the rounds in which they ran side by side, so one
busy moment of the machine cannot flip it."""

import json
import statistics

STARTUP_FLOOR_FACTOR = 1.6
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
    """The median over rounds of ours / reference; None without a pair."""
    ratios = [a / b for a, b in zip(ours or [], reference or []) if a is not None and b]
    return statistics.median(ratios) if ratios else None


def _verdict(value, limit):
    return None if value is None else value <= limit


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
               "target": target, "ratio": ratio, "holds": holds if target else None}
        row.update(dict(zip(PROGRAMS, values)))
        self.rows.append(row)
        return row

    def each(self, *path):
        """The figure at path for the candidate and the peers."""
        return [_get(self.figures, name, *path)
                for name in (self.candidate,) + PROGRAMS[1:]]

    def ours(self, *path):
        return _get(self.figures, self.candidate, *path)


def _startup_rows(rows):
    def times(name, field):
        return [run[field] for run in _get(rows.figures, name, "startup_rounds") or []]

    ours = rows.candidate
    names = (ours,) + PROGRAMS[1:]
    floor_ms, floor_cpu = times("floor", "ms"), times("floor", "cpu_ms")
    to_dialog = median_ratio(times(ours, "ms"), times("dialog", "ms"))
    rows.add("startup", "startup to the first complete screen", "ms", rows.each("startup_ms"),
             _get(rows.figures, "floor", "startup_ms"), "<= dialog", to_dialog,
             _verdict(to_dialog, 1.0))
    above = [statistics.median(a - b for a, b in zip(times(name, "ms"), floor_ms))
             if times(name, "ms") and floor_ms else None for name in names]
    rows.add("startup_above_floor", "  of it above the floor (a static program, same bytes)",
             "ms", above)
    to_floor = [median_ratio(times(name, "ms"), floor_ms) for name in names]
    rows.add("startup_floor", "  startup / the floor's", "x", to_floor, 1.0,
             f"<= {STARTUP_FLOOR_FACTOR}", to_floor[0], _verdict(to_floor[0], STARTUP_FLOOR_FACTOR))
    cpu_to_floor = median_ratio(times(ours, "cpu_ms"), floor_cpu)
    rows.add("startup_cpu", "startup CPU time", "ms", rows.each("startup_cpu_ms"),
             _get(rows.figures, "floor", "startup_cpu_ms"), f"<= {STARTUP_FLOOR_FACTOR} x floor",
             cpu_to_floor, _verdict(cpu_to_floor, STARTUP_FLOOR_FACTOR))
    rows.add("startup_bytes", "bytes of the first screen", "B", rows.each("startup_bytes"))


def _echo_rows(rows):
    printable = rows.ours("echo", "printable") or {}
    typed, seen = printable.get("keys"), printable.get("seen")
    all_seen = None if not typed else seen == typed
    rows.add("echo_seen", "typed keys seen in the field", "keys", rows.each("echo", "printable",
                                                                              "seen"),
             None, f"all {typed}" if typed else "all", None, all_seen)
    rows.add("echo_printable_bytes", "echo bytes/key, printable", "B",
             rows.each("echo", "printable", "bytes_per_key"))
    # The fields differ in width (ours has 8 cells, so most keys land on its
    # last cell and need a cursor move back), so the peers are compared on the
    # bytes each key costs beyond its own physical minimum.
    over = rows.each("echo", "printable", "over_minimum_per_key")
    peers = [value for value in over[1:] if value is not None]
    no_worse = None if over[0] is None or not peers else all(over[0] <= peer for peer in peers)
    rows.add("echo_over_minimum", "  bytes over the physical minimum per key", "B", over, None,
             "<= dialog, whiptail", None, no_worse and all_seen)
    over_twice = printable.get("keys_over_twice_minimum")
    rows.add("echo_over_twice", "  keys over 2 x their physical minimum", "keys",
             rows.each("echo", "printable", "keys_over_twice_minimum"), None, "none", None,
             None if over_twice is None else over_twice == 0 and all_seen)
    for kind in KEY_KINDS[1:]:
        summary = rows.ours("echo", kind) or {}
        worst = summary.get("max_bytes_over_minimum")
        rows.add(f"echo_{kind}_bytes", f"echo bytes/key, {kind.capitalize()}", "B",
                 rows.each("echo", kind, "bytes_per_key"),
                 summary.get("minimum_per_key"), f"<= minimum + {MOVE_KEY_ALLOWANCE}, every key",
                 None, None if worst is None else worst <= MOVE_KEY_ALLOWANCE and all_seen)
    for kind in KEY_KINDS:
        rows.add(f"echo_{kind}_median", f"echo latency median, {kind}", "us",
                 rows.each("echo", kind, "latency_median_us"))
        ratio = median_ratio(rows.ours("echo", kind, "latency_p90_rounds_us"),
                             _get(rows.figures, "dialog", "echo", kind, "latency_p90_rounds_us"))
        rows.add(f"echo_{kind}_p90", f"echo latency p90, {kind}", "us",
                 rows.each("echo", kind, "latency_p90_us"), None, "<= dialog", ratio,
                 _verdict(ratio, 1.0))
    rows.add("echo_cpu", "CPU per echoed key, printable", "us",
             rows.each("echo", "printable", "cpu_per_key_us"))


def _idle_rows(rows):
    cpu = rows.ours("idle", "idle_cpu_s")
    rows.add("idle_cpu", "idle CPU over 10 s at the prompt", "s", rows.each("idle", "idle_cpu_s"),
             None, f"<= {IDLE_CPU_TARGET_S} s", None, _verdict(cpu, IDLE_CPU_TARGET_S))
    wakeups = rows.ours("idle", "idle_wakeups")
    rows.add("idle_wakeups", "  times woken while idle", "", rows.each("idle", "idle_wakeups"),
             None, f"{IDLE_WAKEUPS_TARGET}", None, _verdict(wakeups, IDLE_WAKEUPS_TARGET))
    pause = rows.ours("letter", "pause_cpu_s")
    rows.add("pause_cpu", "CPU during the 1.5 s pause", "s", [pause, None, None], None,
             f"<= {PAUSE_CPU_TARGET_S} s", None, _verdict(pause, PAUSE_CPU_TARGET_S))
    ratio = median_ratio(rows.ours("peak_rss_rounds_kb"),
                         _get(rows.figures, "dialog", "peak_rss_rounds_kb"))
    rows.add("memory", "peak memory at the prompt (VmHWM)", "KiB", rows.each("peak_rss_kb"), None,
             f"<= {MEMORY_DIALOG_FACTOR} x dialog", ratio, _verdict(ratio, MEMORY_DIALOG_FACTOR))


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
             "1", None, None if clears is None else clears == 1)
    _only_ours(rows, "letter_cpu", "whole letter: CPU time", "s", "letter", "letter_cpu_s")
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
