"""What the terminal shows, kept from the output bytes by the pyte emulator, so
the harness can wait for text at a place and knows where the cursor stands."""

import pyte

# Private mode 1 (application cursor keys); pyte keeps private modes shifted by 5.
APPLICATION_CURSOR_MODE = 1 << 5


class _Screen(pyte.Screen):
    """pyte's screen plus the repeat-character control (REP) that ncurses
    uses on xterm, and answers to the terminal queries a program may send."""

    def __init__(self, columns, rows, answer):
        super().__init__(columns, rows)
        self._answer = answer
        self._last_char = " "

    def draw(self, data):
        if data:
            self._last_char = data[-1]
        super().draw(data)

    def repeat_last(self, count=1, *args, **kwargs):
        super().draw(self._last_char * max(count, 1))

    def write_process_input(self, data):
        self._answer(data)


class _Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_last")


class ScreenModel:
    def __init__(self, rows, columns, answer):
        self._screen = _Screen(columns, rows, answer)
        self._stream = _Stream(self._screen)

    def feed(self, data):
        self._stream.feed(data)

    def row(self, number):
        """Row `number` (1-based) as text."""
        return self._screen.display[number - 1]

    def text(self):
        return "\n".join(self._screen.display)

    def contains(self, needle):
        return any(needle in line for line in self._screen.display)

    def cell(self, row, column):
        """The character in one cell, (row, column) 1-based."""
        return self._screen.buffer[row - 1][column - 1].data

    def cursor(self):
        """(row, column), 1-based."""
        return self._screen.cursor.y + 1, self._screen.cursor.x + 1

    def cells(self):
        """The characters of every cell, row by row."""
        return [[self._screen.buffer[y][x].data for x in range(self._screen.columns)]
                for y in range(self._screen.lines)]

    def shows(self, cells, cursor):
        """Whether the screen holds exactly these characters, the cursor at cursor."""
        if self.cursor() != cursor:
            return False
        buffer = self._screen.buffer
        return all(buffer[y][x].data == character for y, row in enumerate(cells)
                   for x, character in enumerate(row))

    def application_cursor_keys(self):
        return APPLICATION_CURSOR_MODE in self._screen.mode

    def dump(self):
        return "\n".join(f"{number:2d}|{line}" for number, line in
                         enumerate(self._screen.display, start=1))
