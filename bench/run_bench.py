#!/usr/bin/env python3
"""Measures Vexaline side by side with dialog and whiptail in an 80x25
pseudo-terminal, prints the table of figures and targets and writes it as
JSON. Exits non-zero only when the harness itself fails; a missed target is
reported in the table."""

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
from programs import environment, programs  # noqa: E402
from prompt_figures import echo, idle_cpu, start_at_prompt, startup  # noqa: E402
from pty_session import HarnessError  # noqa: E402
from report import build_rows, format_table, write_json  # noqa: E402
from whole_letter import whole_letter  # noqa: E402

DATA_FILES = ("LETTERS", "FROM_WHO")


def parse_arguments():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", default=os.path.join(root, "build/release/vexaline"))
    parser.add_argument("--data", default=os.path.join(root, "data"))
    parser.add_argument("--json", default=os.path.join(root, "build/bench.json"))
    parser.add_argument("--skip-scaling", action="store_true", help="leave out the big files")
    return parser.parse_args()


def prepare_workdir(base, name, data_dir):
    workdir = os.path.join(base, name)
    os.makedirs(workdir)
    for data_file in DATA_FILES:
        source = os.path.join(data_dir, data_file)
        if os.path.exists(source):
            shutil.copy(source, workdir)
    return workdir


def measure_prompts(present, workdir, env, figures):
    """Startup, memory, idle and echo for every program at its text prompt."""
    print("bench: startup", file=sys.stderr)
    for name, startup_figures in startup(present, workdir, env).items():
        figures[name].update(startup_figures)
    sessions = {}
    try:
        for program in present:
            session, _ = start_at_prompt(program, workdir, env, f"{program.name}-prompt")
            sessions[program.name] = session
            figures[program.name]["peak_rss_kb"] = session.status_kb("VmHWM")
        print("bench: idle at the prompt, 10 s", file=sys.stderr)
        for name, idle in idle_cpu(sessions).items():
            figures[name]["idle"] = idle
        print("bench: echo in the field", file=sys.stderr)
        for name, echo_figures in echo(sessions).items():
            figures[name]["echo"] = echo_figures
    finally:
        for session in sessions.values():
            session.finish()


def measure_whole_runs(ours, base, arguments, env, figures, notes):
    """The whole letter and the data file scaling; a run that does not get
    through is reported, the rest of the figures still stand."""
    if all(os.path.exists(os.path.join(arguments.data, name)) for name in DATA_FILES):
        print("bench: a whole letter", file=sys.stderr)
        try:
            figures["letter"] = whole_letter(ours, prepare_workdir(base, "letter", arguments.data),
                                             env)
        except HarnessError as error:
            notes.append(f"the whole letter did not get through: {error}")
    else:
        notes.append(f"no sample data in {arguments.data}: no whole letter")
    if not arguments.skip_scaling:
        print("bench: LETTERS of 1, 10 and 100 MB", file=sys.stderr)
        try:
            figures["scaling"] = scaling(ours, prepare_workdir(base, "scaling", arguments.data), env)
        except HarnessError as error:
            notes.append(f"the data file scaling did not get through: {error}")


def describe_machine(root, present):
    """What the figures were taken on, for the JSON."""
    def output_of(argv):
        try:
            done = subprocess.run(argv, capture_output=True, text=True, timeout=10, cwd=root)
            return (done.stdout + done.stderr).strip().splitlines()[0]
        except (OSError, IndexError, subprocess.SubprocessError):
            return None
    versions = {program.name: output_of([program.argv[0], "--version"]) for program in present}
    return {
        "commit": output_of(["git", "rev-parse", "--short", "HEAD"]),
        "kernel": os.uname().release,
        "cpus": os.cpu_count(),
        "versions": versions,
        "when": time.strftime("%Y-%m-%d %H:%M:%S"),
    }


def main():
    arguments = parse_arguments()
    notes = []
    base = tempfile.mkdtemp(prefix="vexaline-bench-")
    try:
        env = environment(base)
        present = [program for program in programs(arguments.binary) if program.available()]
        missing = {program.name for program in programs(arguments.binary)} - {
            program.name for program in present}
        notes += [f"{name} not found: its figures are missing" for name in sorted(missing)]
        figures = {program.name: {} for program in present}
        workdir = prepare_workdir(base, "run", arguments.data)
        measure_prompts(present, workdir, env, figures)
        ours = next((program for program in present if program.name == "vexaline"), None)
        if ours is not None:
            measure_whole_runs(ours, base, arguments, env, figures["vexaline"], notes)
        rows = build_rows(figures)
        print(format_table(rows), flush=True)
        for note in notes:
            print(f"note: {note}")
        os.makedirs(os.path.dirname(arguments.json), exist_ok=True)
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        write_json(arguments.json, rows, figures, notes, describe_machine(root, present))
        print(f"bench: figures written to {arguments.json}", file=sys.stderr)
    except (HarnessError, OSError) as error:
        traceback.print_exc()
        print(f"bench: harness failure: {error}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
