#!/usr/bin/env python3
"""Measures Vexaline side by side with dialog and whiptail in an 80x25
pseudo-terminal, and against the floor: a static program that writes the same
first screen. Prints the table of figures and targets and writes it as JSON.
Exits 1 when a target is missed or the harness itself fails."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from data_file_scaling import scaling  # noqa: E402
from native_programs import build_floor  # noqa: E402
from process_tree import become_subreaper  # noqa: E402
from programs import (OTHER_TERMINALS, PROMPT_TEXT, XTERM, Program, environment,  # noqa: E402
                      programs)
from prompt_figures import ECHO_ROUNDS, prompt_rounds, unanswered_keys  # noqa: E402
from startup_figures import STARTUP_ROUNDS, first_screen, startup  # noqa: E402
from pty_session import HarnessError  # noqa: E402
from report import build_rows, format_table, missed, write_json  # noqa: E402
from whole_letter import whole_letter  # noqa: E402

DATA_FILES = ("LETTERS", "FROM_WHO")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/vexaline"))
    parser.add_argument("--data", default=os.path.join(ROOT, "data"))
    parser.add_argument("--json", default=os.path.join(ROOT, "build/bench.json"))
    parser.add_argument("--skip-scaling", action="store_true", help="leave out the big files")
    parser.add_argument("--startup-rounds", type=int, default=STARTUP_ROUNDS)
    parser.add_argument("--echo-rounds", type=int, default=ECHO_ROUNDS)
    arguments = parser.parse_args()
    if arguments.startup_rounds < 5 or arguments.echo_rounds < 5:
        parser.error("a verdict needs at least five rounds")
    return arguments


def prepare_workdir(base, name, data_dir):
    workdir = os.path.join(base, name)
    os.makedirs(workdir)
    for data_file in DATA_FILES:
        source = os.path.join(data_dir, data_file)
        if os.path.exists(source):
            shutil.copy(source, workdir)
    return workdir


def measure_terminals(present, workdir, env, figures):
    """The first screen and a full repaint of every program under each
    terminal (a start that also brings its files into the page cache).
    Returns Vexaline's first screen under xterm-256color, the floor's bytes."""
    screens = {}
    for program in present:
        for term in (XTERM,) + OTHER_TERMINALS:
            screen, bytes_figures = first_screen(program.under(term) if term != XTERM else program,
                                                 workdir, env)
            figures[program.name].setdefault("terminals", {})[term] = bytes_figures
            screens[program.name, term] = screen
    return screens["vexaline", XTERM]


def measure_prompts(present, ours, base, workdir, env, arguments, figures):
    """The bytes under each terminal, startup against the floor, then memory,
    idle and echo at the prompt."""
    print("bench: first screens and repaints under each terminal", file=sys.stderr)
    floor = Program("floor", [build_floor(base, measure_terminals(present, workdir, env, figures))],
                    PROMPT_TEXT)
    starting = [floor] + present + [ours.under(term) for term in OTHER_TERMINALS]
    print(f"bench: startup, {arguments.startup_rounds} rounds", file=sys.stderr)
    for name, startup_figures in startup(starting, workdir, env,
                                         arguments.startup_rounds).items():
        figures.setdefault(name, {}).update(startup_figures)
    print(f"bench: memory, idle and echo at the prompt, {arguments.echo_rounds} rounds",
          file=sys.stderr)
    for name, prompt_figures in prompt_rounds(present, workdir, env,
                                              arguments.echo_rounds).items():
        figures[name].update(prompt_figures)
        if name != ours.name and unanswered_keys(prompt_figures["echo"]):
            # A reference that fails keys would let anything pass against it.
            raise HarnessError(f"{name} did not answer every key with the screen its field "
                               f"should show: the harness's model of its field is wrong")


def measure_whole_runs(ours, base, arguments, env, figures, notes):
    """The whole letter and the data file scaling."""
    if all(os.path.exists(os.path.join(arguments.data, name)) for name in DATA_FILES):
        print("bench: a whole letter", file=sys.stderr)
        figures["letter"] = whole_letter(ours, prepare_workdir(base, "letter", arguments.data), env)
    else:
        notes.append(f"no sample data in {arguments.data}: no whole letter")
    if not arguments.skip_scaling:
        print("bench: LETTERS of 1, 10 and 100 MB", file=sys.stderr)
        figures["scaling"] = scaling([ours], prepare_workdir(base, "scaling", arguments.data),
                                     env)[ours.name]


def describe_machine(present):
    """What the figures were taken on, for the JSON."""
    def output_of(argv):
        try:
            done = subprocess.run(argv, capture_output=True, text=True, timeout=10, cwd=ROOT)
            return (done.stdout + done.stderr).strip().splitlines()[0]
        except (OSError, IndexError, subprocess.SubprocessError):
            return None
    versions = {program.name: output_of([program.argv[0], "--version"]) for program in present}
    return {
        "commit": output_of(["git", "rev-parse", "--short", "HEAD"]),
        "kernel": os.uname().release,
        "cpus": os.cpu_count(),
        "load": os.getloadavg(),
        "versions": versions,
        "when": time.strftime("%Y-%m-%d %H:%M:%S"),
    }


def main():
    arguments = parse_arguments()
    notes = []
    base = tempfile.mkdtemp(prefix="vexaline-bench-")
    try:
        become_subreaper()
        env = environment(base)
        present = [program for program in programs(arguments.binary) if program.available()]
        ours = next((program for program in present if program.name == "vexaline"), None)
        if ours is None:
            raise HarnessError(f"no program at {arguments.binary} (make release builds it)")
        missing = {program.name for program in programs(arguments.binary)} - {
            program.name for program in present}
        notes += [f"{name} not found: its figures are missing" for name in sorted(missing)]
        figures = {program.name: {} for program in present}
        workdir = prepare_workdir(base, "run", arguments.data)
        measure_prompts(present, ours, base, workdir, env, arguments, figures)
        measure_whole_runs(ours, base, arguments, env, figures["vexaline"], notes)
        rows = build_rows(figures)
        print(format_table(rows), flush=True)
        for note in notes:
            print(f"note: {note}")
        os.makedirs(os.path.dirname(arguments.json), exist_ok=True)
        write_json(arguments.json, rows, figures, notes, describe_machine(present))
        print(f"bench: figures written to {arguments.json}", file=sys.stderr)
    except (HarnessError, OSError) as error:
        traceback.print_exc()
        print(f"bench: harness failure: {error}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(base, ignore_errors=True)
    failed = missed(rows)
    for row in failed:
        print(f"bench: target missed: {row['figure'].strip()} ({row['target']})", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
