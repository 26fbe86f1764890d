"""Turns the figures into rows with targets and ratios, prints them as a table
and writes them as JSON."""

import json

IDLE_CPU_TARGET_S = 0.005
PAUSE_CPU_TARGET_S = 0.01
SCALING_TARGET_RATIO = 12.0
PRINTABLE_MINIMUM_FACTOR = 2
MOVE_KEY_ALLOWANCE = 2  # bytes over the physical minimum for Backspace, Left and Home
PEERS = ("dialog", "whiptail")
KEY_KINDS = ("printable", "backspace", "left", "home")


def _get(figures, program, *path):
    value = figures.get(program)
    for key in path:
        if not isinstance(value, dict) or key not in value:
            return None
        value = value[key]
    return value


class Rows:
    def __init__(self, figures):
        self.figures = figures
        self.rows = []

    def add(self, label, unit, path, target=None, limit=None, holds=None, peers=True):
        """limit: the figure ours is held to; ratio = ours / limit."""
        ours = _get(self.figures, "vexaline", *path)
        row = {"figure": label, "unit": unit, "vexaline": ours, "target": target}
        for peer in PEERS:
            row[peer] = _get(self.figures, peer, *path) if peers else None
        row["ratio"] = None if ours is None or not limit else ours / limit
        if target is None:
            row["holds"] = None
        elif holds is not None:
            row["holds"] = holds
        else:
            row["holds"] = None if row["ratio"] is None else row["ratio"] <= 1.0
        self.rows.append(row)
        return row


def _no_worse_than_peers(figures, *path):
    ours = _get(figures, "vexaline", *path)
    peers = [v for v in (_get(figures, peer, *path) for peer in PEERS) if v is not None]
    return None if ours is None or not peers else all(ours <= peer for peer in peers)


def _smaller_peer(figures, *path):
    values = [v for v in (_get(figures, peer, *path) for peer in PEERS) if v is not None]
    return min(values) if values else None


def build_rows(figures):
    rows = Rows(figures)
    rows.add("startup to first complete screen", "ms", ["startup_ms"], "<= dialog",
             _get(figures, "dialog", "startup_ms"))
    rows.add("bytes of the first screen", "B", ["startup_bytes"])
    printable = _get(figures, "vexaline", "echo", "printable") or {}
    rows.add("echo bytes/key, printable", "B", ["echo", "printable", "bytes_per_key"])
    # The fields differ in width (ours has 8 cells, so most keys land on its
    # last cell and need a cursor move back), so the peers are compared on the
    # bytes each key costs beyond its own physical minimum.
    rows.add("  bytes over the physical minimum per key", "B",
             ["echo", "printable", "over_minimum_per_key"], "<= dialog, whiptail",
             _smaller_peer(figures, "echo", "printable", "over_minimum_per_key"),
             _no_worse_than_peers(figures, "echo", "printable", "over_minimum_per_key"))
    over_twice = printable.get("keys_over_twice_minimum")
    rows.add("  keys over 2 x their physical minimum", "keys",
             ["echo", "printable", "keys_over_twice_minimum"], "0 of 50",
             holds=None if over_twice is None else over_twice == 0)
    for kind in KEY_KINDS[1:]:
        summary = _get(figures, "vexaline", "echo", kind) or {}
        over = summary.get("max_bytes_over_minimum")
        rows.add(f"echo bytes/key, {kind.capitalize()}", "B", ["echo", kind, "bytes_per_key"],
                 "<= minimum + 2, every key",
                 summary.get("minimum_per_key", 0) + MOVE_KEY_ALLOWANCE,
                 None if over is None else over <= MOVE_KEY_ALLOWANCE)
    for kind in KEY_KINDS:
        rows.add(f"echo latency median, {kind}", "us", ["echo", kind, "latency_median_us"])
        rows.add(f"echo latency p90, {kind}", "us", ["echo", kind, "latency_p90_us"], "<= dialog",
                 _get(figures, "dialog", "echo", kind, "latency_p90_us"))
    rows.add("CPU per echoed key, printable", "us", ["echo", "printable", "cpu_per_key_us"])
    rows.add("idle CPU over 10 s at the prompt", "s", ["idle", "idle_cpu_s"], "<= 0.005 s",
             IDLE_CPU_TARGET_S)
    rows.add("  times scheduled while idle", "", ["idle", "idle_wakeups"])
    rows.add("CPU during the 1.5 s pause", "s", ["letter", "pause_cpu_s"], "<= 0.01 s",
             PAUSE_CPU_TARGET_S, peers=False)
    rows.add("peak memory at the prompt (VmHWM)", "KiB", ["peak_rss_kb"], "<= dialog",
             _get(figures, "dialog", "peak_rss_kb"))
    rows.add("whole letter: bytes sent", "B", ["letter", "letter_bytes_sent"], peers=False)
    rows.add("  of them in runs of 8 or more blanks", "B", ["letter", "letter_bytes_in_blank_runs"],
             peers=False)
    rows.add("  of them in cursor moves", "B", ["letter", "letter_bytes_in_cursor_moves"],
             peers=False)
    rows.add("  of them in colour changes", "B", ["letter", "letter_bytes_in_attribute_changes"],
             peers=False)
    rows.add("whole letter: CPU time", "s", ["letter", "letter_cpu_s"], peers=False)
    rows.add("whole letter: program's own time (no pauses)", "ms", ["letter", "letter_program_ms"],
             peers=False)
    for size in ("1MB", "10MB", "100MB"):
        rows.add(f"LETTERS {size}: menu", "ms", ["scaling", size, "menu_ms"], peers=False)
        rows.add(f"LETTERS {size}: loading", "ms", ["scaling", size, "loading_ms"], peers=False)
        rows.add(f"LETTERS {size}: peak memory", "KiB", ["scaling", size, "peak_rss_kb"],
                 peers=False)
    rows.add("loading 100 MB / 10 MB", "x", ["scaling", "loading_ratio_100_to_10"], "<= 12",
             SCALING_TARGET_RATIO, peers=False)
    rows.add("menu 100 MB / 10 MB", "x", ["scaling", "menu_ratio_100_to_10"], "<= 12",
             SCALING_TARGET_RATIO, peers=False)
    return rows.rows


def _cell(value):
    if value is None:
        return "-"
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
    header = ["figure", "unit", "vexaline", "dialog", "whiptail", "target", "ratio", "verdict"]
    lines = [header]
    for row in rows:
        verdict = {True: "holds", False: "MISSED", None: ""}[row["holds"]]
        lines.append([row["figure"], row["unit"], _cell(row["vexaline"]), _cell(row["dialog"]),
                      _cell(row["whiptail"]), row["target"] or "", _cell(row["ratio"]), verdict])
    widths = [max(len(line[column]) for line in lines) for column in range(len(header))]
    text = []
    for number, line in enumerate(lines):
        cells = [line[0].ljust(widths[0]), line[1].ljust(widths[1])]
        cells += [cell.rjust(width) for cell, width in zip(line[2:5], widths[2:5])]
        cells += [line[5].ljust(widths[5]), line[6].rjust(widths[6]), line[7]]
        text.append("  ".join(cells).rstrip())
        if number == 0:
            text.append("-" * len(text[0]))
    return "\n".join(text)


def write_json(path, rows, figures, notes, machine):
    with open(path, "w") as out:
        json.dump({"machine": machine, "rows": rows, "figures": figures, "notes": notes}, out,
                  indent=2)
        out.write("\n")
