"""The fewest bytes a terminal must be sent to go from one screen to the next:
the changed cells written where they stand, plus the cheapest cursor moves.
Colours are taken as already in force, so this is a floor no writer can beat."""


def _digits(number):
    return len(str(number))


def cursor_move_cost(start, target):
    """Bytes of the shortest of BS, CUB/CUF, CHA and CUP that moves the cursor."""
    (row, column), (target_row, target_column) = start, target
    if start == target:
        return 0
    to_column = 3 + _digits(target_column)  # ESC [ n G
    if row == target_row:
        distance = abs(target_column - column)
        relative = 3 + _digits(distance)  # ESC [ n D / ESC [ n C
        backspaces = distance if target_column < column else relative
        return min(backspaces, relative, to_column)
    position = 4 + _digits(target_row) + _digits(target_column)  # ESC [ r ; c H
    vertical = 3 + _digits(abs(target_row - row))
    return min(position, vertical + cursor_move_cost((target_row, column), target))


def physical_minimum(before_cells, before_cursor, after_cells, after_cursor):
    """Bytes needed to turn the screen before into the screen after."""
    cursor = before_cursor
    total = 0
    for row_index, (old_row, new_row) in enumerate(zip(before_cells, after_cells)):
        changed = [column for column, (old, new) in enumerate(zip(old_row, new_row)) if old != new]
        if not changed:
            continue
        first, last = changed[0], changed[-1]
        row = row_index + 1
        total += cursor_move_cost(cursor, (row, first + 1))
        total += sum(len(cell.encode()) for cell in new_row[first:last + 1])
        cursor = (row, min(last + 2, len(new_row)))
    return total + cursor_move_cost(cursor, after_cursor)
