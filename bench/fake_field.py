#!/usr/bin/env python3
"""A stand-in program for checking the harness: the destination prompt with an
8-cell field at row 22, columns 36 to 43, answering keys in one of three ways:
"lean" sends the fewest bytes, "polling" also wakes every 10 ms while it
waits, "redrawing" sends the whole row for every key."""

import os
import select
import sys
import tty

FIRST_COLUMN = 36
LAST_COLUMN = 43
ROW = 22
POLL_S = 0.01


def main():
    style = sys.argv[1]
    tty.setraw(0)
    os.write(1, b"\x1b[2J\x1b[20;28HCreate A New Letter File\x1b[22;36H        \x1b[22;36H")
    column = FIRST_COLUMN
    field = [" "] * (LAST_COLUMN - FIRST_COLUMN + 1)
    while True:
        if style == "polling" and not select.select([0], [], [], POLL_S)[0]:
            continue
        key = os.read(0, 16)
        if not key:
            return
        if key == b"\x7f":
            column -= 1
            field[column - FIRST_COLUMN] = " "
            answer = b"\b \b"
        elif key.startswith(b"\x1b"):
            target = {b"D": column - 1, b"H": FIRST_COLUMN, b"F": LAST_COLUMN}.get(key[-1:], column)
            answer = b"\x1b[%dG" % target if target != column - 1 else b"\b"
            column = target
        else:
            field[column - FIRST_COLUMN] = key.decode()
            answer = key if column < LAST_COLUMN else key + b"\b"
            column = min(column + 1, LAST_COLUMN)
        if style == "redrawing":
            answer = (b"\x1b[%d;%dH" % (ROW, FIRST_COLUMN) + "".join(field).encode() +
                      b"\x1b[%d;%dH" % (ROW, column))
        os.write(1, answer)


if __name__ == "__main__":
    main()
