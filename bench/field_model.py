"""What a one-line text field must show after each key, so that a key's answer
is judged against the screen it should give, not against what the program
happened to draw. Two kinds of field are modelled: Vexaline's, which keeps a
fixed number of cells in overwrite mode (a character typed on the last cell
replaces it, Backspace blanks the cell before the cursor without closing the
gap), and the insert-mode field of an input box (dialog, whiptail), which
closes the gap and keeps the cursor after the last character on End."""

from dataclasses import dataclass, replace


@dataclass(frozen=True)
class FieldRule:
    insert: bool  # insert mode (the peers) or overwrite mode on fixed cells
    cells: int  # how many cells the field shows
    blank: str  # what an empty cell of the field shows


@dataclass(frozen=True)
class FieldState:
    rule: FieldRule
    row: int  # the field's first cell, 1-based
    column: int
    text: tuple = ()  # the characters the field holds
    position: int = 0  # the cursor's index into the field, 0-based

    @staticmethod
    def at_cursor(rule, cursor):
        """An empty field that starts where the cursor stands."""
        row, column = cursor
        text = (rule.blank,) * rule.cells if not rule.insert else ()
        return FieldState(rule, row, column, text)

    def after(self, key):
        """The field after one key, or None for a key the model does not know."""
        text, position, last = list(self.text), self.position, self.rule.cells - 1
        if len(key) == 1 and key.isprintable():
            if self.rule.insert:
                text.insert(position, key)
                position += 1
            else:
                text[position] = key
                position = min(position + 1, last)
        elif key == "Backspace":
            position -= 1
            if self.rule.insert:
                del text[position]
            else:
                text[position] = self.rule.blank
        elif key == "Left":
            position -= 1
        elif key == "Home":
            position = 0
        elif key == "End":
            filled = len("".join(text).rstrip(self.rule.blank))
            position = filled if self.rule.insert else min(filled, last)
        else:
            return None
        if position < 0 or len(text) > self.rule.cells or position >= self.rule.cells:
            raise ValueError(f"{key} takes the cursor or the text out of the field")
        return replace(self, text=tuple(text), position=position)

    def cursor(self):
        return self.row, self.column + self.position

    def screen(self, cells, before=None):
        """The screen's cells (rows of characters) with this field drawn over
        them; before, the field the screen showed until now, says how many
        cells may have changed."""
        shown = max(len(self.text), len(before.text) if before else 0)
        drawn = [list(row) for row in cells]
        for index in range(shown):
            drawn[self.row - 1][self.column - 1 + index] = (
                self.text[index] if index < len(self.text) else self.rule.blank)
        return drawn
