#!/usr/bin/env python3
"""Checks that the benchmark tells good behaviour from bad, through the same
measuring and judging code, with stand-in programs in Vexaline's place and
the real peers, dialog and whiptail, beside them in the same rounds: a lean
field must meet every target it is measured on, each faulty stand-in must
miss the targets its fault is for, and every target of the benchmark must be
missed by at least one stand-in. The targets of a whole letter and of the big
data files are checked with Vexaline itself behind a relay that adds one
fault (stand_in_relay.c). The rule of the physical minimum and the model of
the field are checked on a few screens of their own. Exits non-zero when any
check fails."""

import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from data_file_scaling import scaling  # noqa: E402
from field_model import FieldState  # noqa: E402
from minimum_bytes import physical_minimum  # noqa: E402
from native_programs import build_floor, build_relay, build_stand_in  # noqa: E402
from process_tree import become_subreaper  # noqa: E402
from programs import (OTHER_TERMINALS, PROMPT_TEXT, VEXALINE_FIELD, XTERM, Program,  # noqa: E402
                      environment, programs)
from prompt_figures import KEY_KINDS, prompt_rounds, unanswered_keys  # noqa: E402
from report import build_rows, cell_text  # noqa: E402
from startup_figures import first_screen, startup  # noqa: E402
from whole_letter import whole_letter  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STARTUP_ROUNDS = 7
PROMPT_ROUNDS = 3
SCALING_ROUNDS = 3


def _latency(shares, kinds=KEY_KINDS):
    return [f"echo_{kind}_{share}" for kind in kinds for share in shares]


TERMINAL_TARGETS = [f"{what}_{term}" for what in ("first_screen_bytes", "repaint_bytes")
                    for term in OTHER_TERMINALS]
# Each stand-in and the targets its fault must miss.
STAND_INS = {
    "slow": ["startup", "startup_floor", "startup_cpu"],
    "sleepy": ["startup_floor"],
    "busy-child": ["startup_cpu"],
    "terminal-bloat": TERMINAL_TARGETS,
    "hungry": ["memory", "memory_dialog"],
    "hungry-child": ["memory", "memory_dialog"],
    "hungry-later": ["run_memory"],
    "redrawing": ["echo_over_minimum", "echo_over_twice", "echo_backspace_bytes",
                  "echo_left_bytes", "echo_home_bytes"],
    "silent": ["echo_answered"],
    "unanswered": ["echo_answered"] + _latency(("p90", "p99", "max"), KEY_KINDS[1:]),
    "late": _latency(("p99", "max")),
    "split": _latency(("p90",)),
    "polling": ["idle_cpu", "idle_wakeups", "idle_after_typing_cpu", "idle_after_typing_wakeups"],
    "polling-later": ["idle_after_typing_wakeups"],
    "polling-child": ["idle_wakeups", "idle_after_typing_wakeups"],
}
STARTING = ["lean", "slow", "sleepy", "busy-child", "hungry", "hungry-child"]
TERMINAL_STAND_INS = ["lean", "terminal-bloat"]
TYPING = ["lean", "hungry-later", "redrawing", "silent", "unanswered", "late", "split", "polling",
          "polling-later", "polling-child"]
# Vexaline behind the relay, and the targets each fault must miss.
LETTER_RELAYS = {
    "spinning": ["pause_cpu"],
    "padding": ["letter_bytes"],
    "double-clear": ["first_screen_clears"],
    "hungry-letter": ["letter_memory"],
}
SCALING_RELAYS = {
    "slow-output": ["loading_wc"],
    "quadratic": ["loading_growth", "menu_growth"],
    "file-hoarding": ["memory_flat"],
}
# Targets a relay around the real program must meet, as the program does
# (its memory is the program's own business, judged in the benchmark).
RELAY_MEETS = ["pause_cpu", "letter_bytes", "first_screen_clears", "loading_wc",
               "loading_growth", "menu_growth", "memory_flat"]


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

# (what, keys typed into Vexaline's 8-cell field, the text it shows, the cursor's index)
FIELD_CASES = [
    ("a character on the last cell replaces it", "abcdefghij", "abcdefgj", 7),
    ("Backspace blanks the cell before the cursor", ["a", "b", "c", "Backspace"], "ab      ", 2),
    ("Backspace leaves the cells after the cursor", ["a", "b", "c", "Left", "Backspace"],
     "a c     ", 1),
    ("End on a full field stands on the last cell", ["a"] * 8 + ["Home", "End"], "aaaaaaaa", 7),
    ("Home then Left stays in the field", ["a", "b", "Home"], "ab      ", 0),
]


def minimum_rule_checks():
    return [(f"minimum rule: {what} costs {expected}",
             physical_minimum(before, cursor, after, after_cursor) == expected)
            for what, before, cursor, after, after_cursor, expected in MINIMUM_CASES]


def field_model_checks():
    checks = []
    for what, keys, text, position in FIELD_CASES:
        field = FieldState.at_cursor(VEXALINE_FIELD, (22, 36))
        for key in keys:
            field = field.after(key)
        checks.append((f"field model: {what}",
                       "".join(field.text) == text and field.position == position))
    return checks


def measure_stand_ins(base, workdir, env, peers):
    """The figures of every stand-in, the floor and the peers, as the benchmark takes them."""
    stand_in = build_stand_in(base)
    stand_ins = {style: Program(style, [stand_in, style], PROMPT_TEXT)
                 for style in ["lean"] + list(STAND_INS)}
    figures = {name: {} for name in list(stand_ins) + [peer.name for peer in peers]}
    print("self-check: first screens and repaints under each terminal", file=sys.stderr)
    lean_screen = None
    for style in TERMINAL_STAND_INS:
        for term in (XTERM,) + OTHER_TERMINALS:
            program = stand_ins[style] if term == XTERM else stand_ins[style].under(term)
            screen, found = first_screen(program, workdir, env)
            figures[style].setdefault("terminals", {})[term] = found
            lean_screen = screen if (style, term) == ("lean", XTERM) else lean_screen
    floor = Program("floor", [build_floor(base, lean_screen)], PROMPT_TEXT)
    print("self-check: startup and memory at the prompt", file=sys.stderr)
    starting = [floor] + peers + [stand_ins[style] for style in STARTING]
    for name, found in startup(starting, workdir, env, STARTUP_ROUNDS).items():
        figures.setdefault(name, {}).update(found)
    print("self-check: echo, idle and memory over the run", file=sys.stderr)
    typing = peers + [stand_ins[style] for style in TYPING]
    for name, found in prompt_rounds(typing, workdir, env, PROMPT_ROUNDS).items():
        figures[name].update(found)
    return figures


def measure_relays(base, data_dir, env, binary, figures):
    """Vexaline behind the relay through a whole letter and the big files."""
    relay = build_relay(base)
    relays = {style: Program(style, [relay, style, binary], PROMPT_TEXT)
              for style in ["relay"] + list(LETTER_RELAYS) + list(SCALING_RELAYS)}
    for style in ["relay"] + list(LETTER_RELAYS):
        print(f"self-check: a whole letter behind the relay ({style})", file=sys.stderr)
        workdir = _workdir(base, f"letter-{style}", data_dir)
        figures.setdefault(style, {})["letter"] = whole_letter(relays[style], workdir, env)
    print("self-check: the big files behind the relay", file=sys.stderr)
    workdir = _workdir(base, "scaling", data_dir)
    for name, found in scaling([relays[style] for style in ["relay"] + list(SCALING_RELAYS)],
                               workdir, env, SCALING_ROUNDS).items():
        figures.setdefault(name, {})["scaling"] = found


def _workdir(base, name, data_dir):
    workdir = os.path.join(base, name)
    os.makedirs(workdir)
    for data_file in ("LETTERS", "FROM_WHO"):
        shutil.copy(os.path.join(data_dir, data_file), workdir)
    return workdir


def _label(style, row, should_hold):
    shown = row["ratio"] if row["ratio"] is not None else row["vexaline"]
    label = (f"{style} {'meets' if should_hold else 'misses'} {row['id']}: {row['figure']}"
             f" ({cell_text(shown)}; target {row['target']})")
    return " ".join(label.split())


def verdict_checks(figures):
    checks = [(f"{peer} answers every key as the model of its field says",
               unanswered_keys(figures[peer]["echo"]) == 0) for peer in ("dialog", "whiptail")]
    lean_rows = [row for row in build_rows(figures, candidate="lean") if row["target"]]
    checks += [(_label("lean stand-in", row, True), row["holds"] is True) for row in lean_rows]
    expected = dict(STAND_INS, **LETTER_RELAYS, **SCALING_RELAYS)
    expected["relay"] = []
    for style, targets in expected.items():
        rows = {row["id"]: row for row in build_rows(figures, candidate=style)}
        if style == "relay":
            checks += [(_label("relay", rows[key], True), rows[key]["holds"] is True)
                       for key in RELAY_MEETS]
        for key in targets:
            checks.append((_label(f"{style} stand-in", rows[key], False),
                           rows[key]["holds"] is False))
    every_target = {row["id"] for row in lean_rows}
    every_target |= {row["id"] for row in build_rows(figures, candidate="relay") if row["target"]}
    covered = {key for targets in expected.values() for key in targets}
    for key in sorted(every_target - covered):
        checks.append((f"target {key} is missed by some stand-in", False))
    checks.append((f"every one of the {len(every_target)} targets has a stand-in that misses it",
                   every_target <= covered))
    return checks


def main():
    base = tempfile.mkdtemp(prefix="vexaline-bench-check-")
    binary = os.path.join(ROOT, "build/release/vexaline")
    try:
        become_subreaper()
        env = environment(base)
        peers = [program for program in programs(binary)[1:] if program.available()]
        if len(peers) < 2:
            raise SystemExit("self-check: dialog and whiptail are needed beside the stand-ins")
        workdir = _workdir(base, "run", os.path.join(ROOT, "data"))
        figures = measure_stand_ins(base, workdir, env, peers)
        measure_relays(base, os.path.join(ROOT, "data"), env, binary, figures)
        checks = minimum_rule_checks() + field_model_checks() + verdict_checks(figures)
    finally:
        shutil.rmtree(base, ignore_errors=True)
    for label, passed in checks:
        print(f"{'ok  ' if passed else 'FAIL'}  {label}")
    failed = sum(1 for _, passed in checks if not passed)
    print(f"self-check: {len(checks) - failed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
