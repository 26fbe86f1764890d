"""Menu and loading time for LETTERS files of growing size, the chosen record
standing last, so loading reads the whole file; the largest one in rounds with
`wc -l` and `cat` reading the same file, the floor of reading it at all."""

import os
import statistics
import time

from startup_figures import start_at_prompt
from pty_session import HarnessError

SIZES_MB = [1, 10, 100]
LARGEST_ROUNDS = 5
CHOSEN = "3"
FILLER_NUMBER = 9  # a record number no title refers to, so it is never chosen
FILLER_LINE = '"' + "The quick brown fox jumps over the lazy dog while the letter waits." + '"\r\n'
LOAD_TIMEOUT_S = 300.0
SCREEN_QUIET_S = 0.2
READERS = {"wc": ["wc", "-l"], "cat": ["cat"]}


def write_letters(path, size_mb):
    """A valid LETTERS file of about size_mb megabytes with three entries; the
    chosen entry's record is the last one in the file."""
    head = ("0, 3\r\nFirst letter\r\nSecond letter\r\nThird letter\r\n"
            '1, 1\r\n"Dear Sir,"\r\n2, 1\r\n"Dear Madam,"\r\n')
    filler = f"{FILLER_NUMBER}, 10\r\n" + FILLER_LINE * 10
    tail = '3, 3\r\n"To whom it may concern:"\r\n"This is the last record."\r\n"The end."\r\n'
    target = size_mb * 1024 * 1024
    copies = max(0, (target - len(head) - len(tail)) // len(filler))
    block = filler * 1000
    with open(path, "w", newline="") as letters:
        letters.write(head)
        for _ in range(copies // 1000):
            letters.write(block)
        letters.write(filler * (copies % 1000))
        letters.write(tail)
    return os.path.getsize(path)


def measure(program, workdir, env, label):
    """Vexaline over the LETTERS in workdir: the menu, then the last record."""
    session, _ = start_at_prompt(program, workdir, env, f"scaling-{label}")
    try:
        for key in "BENCH":
            session.send(key)
        session.send("Enter")
        session.wait_for(lambda screen: screen.contains("Press any key to continue..."),
                         SCREEN_QUIET_S, 10.0, "the page before the menu")
        sent = session.send("x")
        _, last, _ = session.wait_for(lambda screen: screen.contains("Your Selection:"),
                                      SCREEN_QUIET_S, 60.0, "the letters menu")
        cpu_menu = session.usage().cpu_ns
        menu_ns = last - sent
        sent = session.send(CHOSEN)
        _, last, _ = session.wait_for(lambda screen: screen.contains("This is the last record."),
                                      SCREEN_QUIET_S, LOAD_TIMEOUT_S, "the loaded letter")
        cpu_loaded = session.usage().cpu_ns
        peak_kb = session.tree.peak_memory_kb
    finally:
        session.finish()
    return {
        "menu_ms": menu_ns / 1e6,
        "loading_ms": (last - sent) / 1e6,
        "loading_cpu_ms": (cpu_loaded - cpu_menu) / 1e6,
        "peak_rss_kb": peak_kb,
    }


def reading_time(argv, path):
    """Wall time of a program that reads the whole file, start to end."""
    with open(os.devnull, "wb") as sink:
        started = time.monotonic_ns()
        pid = os.posix_spawnp(argv[0], argv + [path], os.environ,
                              file_actions=[(os.POSIX_SPAWN_DUP2, sink.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
        ended = time.monotonic_ns()
    if os.waitstatus_to_exitcode(status) != 0:
        raise HarnessError(f"{' '.join(argv)} {path} failed")
    return (ended - started) / 1e6


def scaling(programs, workdir, env, rounds=LARGEST_ROUNDS):
    """Every program over the same files; the largest in rounds, with the
    readers going first in every other round. Returns each program's figures."""
    path = os.path.join(workdir, "LETTERS")
    results = {program.name: {} for program in programs}
    per_round = {program.name: [] for program in programs}
    try:
        for size in SIZES_MB[:-1]:
            file_bytes = write_letters(path, size)
            for program in programs:
                results[program.name][f"{size}MB"] = dict(
                    measure(program, workdir, env, f"{program.name}-{size}MB"),
                    file_bytes=file_bytes)
        largest = f"{SIZES_MB[-1]}MB"
        file_bytes = write_letters(path, SIZES_MB[-1])
        for number in range(rounds):
            readers_first = number % 2 == 0
            readers = {name: reading_time(argv, path) for name, argv in READERS.items()} \
                if readers_first else {}
            found = {program.name: measure(program, workdir, env,
                                           f"{program.name}-{largest}-{number}")
                     for program in programs}
            if not readers_first:
                readers = {name: reading_time(argv, path) for name, argv in READERS.items()}
            for name, figures in found.items():
                per_round[name].append(dict(figures, **readers))
    finally:
        if os.path.exists(path):
            os.remove(path)
    for name, rounds_of_program in per_round.items():
        results[name][largest] = {
            "file_bytes": file_bytes,
            "rounds": rounds_of_program,
            **{key: statistics.median(figures[key] for figures in rounds_of_program)
               for key in ("menu_ms", "loading_ms", "loading_cpu_ms", "peak_rss_kb", "wc", "cat")},
        }
    return results
