#!/usr/bin/env python3
"""Checks that the harness tells good behaviour from bad, through the same
measurements and targets as the benchmark, with stand-in programs in
Vexaline's place: a lean field must meet every target it is measured on, and
each faulty one must miss its own: one that wakes every 10 ms while idle, one
that redraws the whole field for every key, one that never shows a key, one
that starts 5 ms late and one that holds 10 MB more. The rule of the physical
minimum is checked on a few screens of its own. Exits non-zero when any check
fails."""

import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from minimum_bytes import physical_minimum  # noqa: E402
from native_programs import build_floor, build_stand_in  # noqa: E402
from programs import PROMPT_TEXT, Program, environment, programs  # noqa: E402
from prompt_figures import first_screen, prompt_rounds, startup  # noqa: E402
from report import build_rows, cell_text  # noqa: E402

STARTUP_ROUNDS = 5
IDLE_S = 10.0
# Each stand-in, and the targets it must meet (True) or miss (False).
EXPECTED = {
    "lean": {"startup_floor": True, "echo_seen": True, "echo_over_twice": True,
             "echo_backspace_bytes": True, "echo_left_bytes": True, "idle_cpu": True,
             "idle_wakeups": True, "memory": True},
    "polling": {"idle_wakeups": False},
    "redrawing": {"echo_seen": True, "echo_over_twice": False},
    "silent": {"echo_seen": False},
    "slow": {"startup_floor": False},
    "hungry": {"memory": False},
}


def _screen(*rows):
    """A 3x10 screen from up to three row texts."""
    return [list(row.ljust(10)) for row in rows + ("",) * (3 - len(rows))]


# (what, screen before, cursor before, screen after, cursor after, fewest bytes)
MINIMUM_CASES = [
    ("a key echoed where the cursor stands", _screen("ab"), (1, 3), _screen("abc"), (1, 4), 1),
    ("a key on a field's last cell, the cursor back on it", _screen("abcdefg"), (1, 8),
     _screen("abcdefgh"), (1, 8), 2),
    ("one cell right: the cell written again", _screen("abc"), (1, 2), _screen("abc"), (1, 3), 1),
    ("back to the first column: CR", _screen("abcdefgh"), (1, 9), _screen("abcdefgh"), (1, 1), 1),
    ("five cells left: ESC [ 5 D", _screen("abcdefghij"), (1, 10), _screen("abcdefghij"), (1, 5),
     4),
    ("the rest of a row blanked: ESC [ K", _screen("abcdefghij"), (1, 1), _screen(""), (1, 1), 3),
    ("a cell two rows down: two line feeds", _screen(), (1, 2), _screen("", "", " x"),
     (3, 3), 3),
]


def minimum_rule_checks():
    return [(f"minimum rule: {what} costs {expected}",
             physical_minimum(before, cursor, after, after_cursor) == expected)
            for what, before, cursor, after, after_cursor, expected in MINIMUM_CASES]


def measure(base):
    """The figures of every stand-in, the floor and dialog, as the benchmark takes them."""
    workdir = os.path.join(base, "run")
    os.makedirs(workdir)
    env = environment(base)
    stand_in = build_stand_in(base)
    stand_ins = {style: Program(style, [stand_in, style], PROMPT_TEXT) for style in EXPECTED}
    dialog = next((p for p in programs("") if p.name == "dialog" and p.available()), None)
    if dialog is None:
        raise SystemExit("self-check: dialog is needed as the reference of memory")
    floor = Program("floor", [build_floor(base, first_screen(stand_ins["lean"], workdir, env))],
                    PROMPT_TEXT)
    print("self-check: startup", file=sys.stderr)
    figures = startup([floor, stand_ins["lean"], stand_ins["slow"]], workdir, env, STARTUP_ROUNDS)
    print("self-check: memory and idle", file=sys.stderr)
    quiet = [stand_ins[style] for style in ("lean", "polling", "hungry")] + [dialog]
    for name, found in prompt_rounds(quiet, workdir, env, 1, IDLE_S, typing=False).items():
        figures.setdefault(name, {}).update(found)
    print("self-check: echo", file=sys.stderr)
    typing = [stand_ins[style] for style in ("lean", "redrawing", "silent")]
    for name, found in prompt_rounds(typing, workdir, env, 1, 0).items():
        figures.setdefault(name, {})["echo"] = found["echo"]
    return figures


def stand_in_checks(figures):
    checks = []
    for style, targets in EXPECTED.items():
        rows = {row["id"]: row for row in build_rows(figures, candidate=style)}
        for key, should_hold in targets.items():
            row = rows[key]
            shown = row["ratio"] if row["ratio"] is not None else row["vexaline"]
            label = (f"{style} stand-in {'meets' if should_hold else 'misses'}: {row['figure']}"
                     f" ({cell_text(shown)}; target {row['target']})")
            checks.append((" ".join(label.split()), row["holds"] is should_hold))
    lean = figures["lean"]["echo"]["printable"]
    checks.append(("lean stand-in: printable keys at their minimum",
                   lean["over_minimum_per_key"] == 0))
    return checks


def main():
    base = tempfile.mkdtemp(prefix="vexaline-bench-check-")
    try:
        checks = minimum_rule_checks() + stand_in_checks(measure(base))
    finally:
        shutil.rmtree(base, ignore_errors=True)
    for label, passed in checks:
        print(f"{'ok  ' if passed else 'FAIL'}  {label}")
    return 0 if all(passed for _, passed in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
