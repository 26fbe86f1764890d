// The multi-line block editor for the typed letter and the guided paragraphs.
#pragma once

#include "platform/console.h"
#include "platform/text_list.h"

namespace vexaline {

// Edits lines 1 to maximumLines of lines, one field of width columns per row,
// from the cursor as the block's top left. leadText opens an empty first line
// and comes back empty; lineCounter is raised by the number of lines reached.
// A stop request leaves the lines as they stand, the one being typed included,
// and raises lineCounter by the lines reached so far before it passes on.
void EditBlock(Console& console, TextList& lines, Text& leadText, int& lineCounter, int width,
               int maximumLines);

}  // namespace vexaline
