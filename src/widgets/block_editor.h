// The multi-line block editor for the typed letter and the guided paragraphs.
#pragma once

#include "platform/console.h"
#include "platform/text_list.h"

namespace vexaline {

// Edits lines 1 to maximumLines of lines, one field of width columns per row,
// from the cursor as the block's top left, until F10 (or PgUp, which leaves
// the block as it stands to go back); returns that key. leadText opens an
// empty first line and comes back empty; lineCounter is raised by the number
// of lines reached. A paste flows from the cursor by words over the line and
// the empty lines after it, and the lines it fills count as reached; one
// that does not fit is refused whole with the bell. Lines and counter are
// kept in place as the user goes: a stop request finds the lines as they
// stand, the one being typed included, and the counter raised by the lines
// reached so far.
KeyCode EditBlock(Console& console, TextList& lines, Text& leadText, int& lineCounter, int width,
                  int maximumLines);

// Draws the block's lines that hold text as EditBlock leaves a line it has
// edited, from the cursor as the block's top left, without editing them: a
// block visited again shows what was written.
void ShowBlockLines(TextScreen& screen, const TextList& lines, int width, int maximumLines);

}  // namespace vexaline
