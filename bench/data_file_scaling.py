"""Menu and loading time for LETTERS files of growing size, the chosen record
standing last, so loading reads the whole file."""

import os

from prompt_figures import start_at_prompt

SIZES_MB = [1, 10, 100]
CHOSEN = "3"
FILLER_NUMBER = 9  # a record number no title refers to, so it is never chosen
FILLER_LINE = '"' + "The quick brown fox jumps over the lazy dog while the letter waits." + '"\r\n'
LOAD_TIMEOUT_S = 300.0
SCREEN_QUIET_S = 0.2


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


def measure(program, workdir, env, size_mb):
    path = os.path.join(workdir, "LETTERS")
    file_bytes = write_letters(path, size_mb)
    session, _ = start_at_prompt(program, workdir, env, f"scaling-{size_mb}")
    try:
        for key in "BENCH":
            session.send(key)
        session.send("Enter")
        session.wait_for(lambda screen: screen.contains("Press any key to continue..."),
                         SCREEN_QUIET_S, 10.0, "the page before the menu")
        cpu_before, _ = session.cpu()
        sent = session.send("x")
        _, last, _ = session.wait_for(lambda screen: screen.contains("Your Selection:"),
                                      SCREEN_QUIET_S, 60.0, "the letters menu")
        cpu_menu, _ = session.cpu()
        menu_ns = last - sent
        sent = session.send(CHOSEN)
        _, last, _ = session.wait_for(lambda screen: screen.contains("This is the last record."),
                                      SCREEN_QUIET_S, LOAD_TIMEOUT_S, "the loaded letter")
        cpu_loaded, _ = session.cpu()
        peak_kb = session.status_kb("VmHWM")
    finally:
        session.finish()
        os.remove(path)
    return {
        "file_bytes": file_bytes,
        "menu_ms": menu_ns / 1e6,
        "menu_cpu_ms": (cpu_menu - cpu_before) / 1e6,
        "loading_ms": (last - sent) / 1e6,
        "loading_cpu_ms": (cpu_loaded - cpu_menu) / 1e6,
        "peak_rss_kb": peak_kb,
    }


def scaling(program, workdir, env):
    results = {f"{size}MB": measure(program, workdir, env, size) for size in SIZES_MB}
    small, large = results["10MB"], results["100MB"]
    results["loading_ratio_100_to_10"] = large["loading_ms"] / small["loading_ms"]
    results["menu_ratio_100_to_10"] = large["menu_ms"] / small["menu_ms"]
    return results
