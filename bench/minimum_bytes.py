"""The fewest bytes a terminal must be sent to go from one screen to the next:
the changed cells written where they stand, a row's blank end erased where that
is shorter, and between them the cheapest cursor moves, among them writing
again the cells the cursor passes over. Colours are taken as already in force,
so this is a floor no writer can beat."""

ERASE_TO_END_OF_ROW = 3  # ESC [ K


def _digits(number):
    return len(str(number))


def _control(parameter):
    """ESC [ n and a final byte; a parameter of 1 is left out (ESC [ C)."""
    return 3 + (_digits(parameter) if parameter > 1 else 0)


def _position(row, column):
    """ESC [ row ; column H, the parts that are 1 left out (ESC [ H, ESC [ 5 H)."""
    return 3 + (_digits(row) if row > 1 else 0) + (1 + _digits(column) if column > 1 else 0)


def _cell_bytes(cell):
    return len(cell.encode())


def _rewrite(row_cells, column, target):
    """Writing again the cells from column up to target (1-based, target excluded)."""
    return sum(_cell_bytes(cell) for cell in row_cells[column - 1:target - 1])


def _along_row(column, target, row_cells):
    """Bytes of the cheapest move from column to target on one row."""
    if column == target:
        return 0
    candidates = [_control(target)]  # to the column (CHA)
    if target > column:
        candidates += [_control(target - column), _rewrite(row_cells, column, target)]
    else:
        candidates += [column - target, _control(column - target)]  # BS each, or CUB
    from_first = 0 if target == 1 else min(_control(target - 1), _rewrite(row_cells, 1, target))
    candidates.append(1 + from_first)  # CR, then on from the first column
    return min(candidates)


def cursor_move_cost(start, target, after_cells):
    """Bytes of the cheapest move from start to target, (row, column) 1-based."""
    (row, column), (target_row, target_column) = start, target
    if start == target:
        return 0
    row_cells = after_cells[target_row - 1]
    if row == target_row:
        return min(_position(target_row, target_column),
                   _along_row(column, target_column, row_cells))
    distance = abs(target_row - row)
    # Up or down in the same column: to the row (VPA), by a count (CUU/CUD),
    # a line feed per row down, a reverse index (ESC M) per row up.
    per_row = distance if target_row > row else 2 * distance
    vertical = min(_control(target_row), _control(distance), per_row)
    candidates = [_position(target_row, target_column),
                  vertical + _along_row(column, target_column, row_cells)]
    if target_row > row:  # CR, then line feeds
        candidates.append(1 + distance + _along_row(1, target_column, row_cells))
    return min(candidates)


def _row_cost(cursor, row, changed, after_cells):
    """Bytes that write a row's changed columns (1-based), and the cursor after."""
    row_cells = after_cells[row - 1]
    cost = 0
    for column in changed:
        cost += cursor_move_cost(cursor, (row, column), after_cells) + _cell_bytes(
            row_cells[column - 1])
        cursor = (row, min(column + 1, len(row_cells)))
    return cost, cursor


def _row_with_erase(cursor, row, changed, after_cells):
    """As _row_cost, with the row erased to its end from the first changed
    column after which the row is blank; None when it does not end blank."""
    row_cells = after_cells[row - 1]
    blank_from = len(row_cells) + 1
    while blank_from > 1 and row_cells[blank_from - 2] == " ":
        blank_from -= 1
    erase_at = next((column for column in changed if column >= blank_from), None)
    if erase_at is None:
        return None
    cost, cursor = _row_cost(cursor, row, [c for c in changed if c < erase_at], after_cells)
    cost += cursor_move_cost(cursor, (row, erase_at), after_cells) + ERASE_TO_END_OF_ROW
    return cost, (row, erase_at)


def physical_minimum(before_cells, before_cursor, after_cells, after_cursor):
    """Bytes needed to turn the screen before into the screen after."""
    cursor = before_cursor
    total = 0
    for row_index, (old_row, new_row) in enumerate(zip(before_cells, after_cells)):
        changed = [column + 1 for column, (old, new) in enumerate(zip(old_row, new_row))
                   if old != new]
        if not changed:
            continue
        row = row_index + 1
        options = [_row_cost(cursor, row, changed, after_cells)]
        with_erase = _row_with_erase(cursor, row, changed, after_cells)
        if with_erase is not None:
            options.append(with_erase)
        cost, cursor = min(options, key=lambda option: option[0])
        total += cost
    return total + cursor_move_cost(cursor, after_cursor, after_cells)
