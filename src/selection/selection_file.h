// The two passes over a selection file (LETTERS, FROM_WHO). The menu pass
// reads the header and the titles; the loading pass scans the records from
// the start and stores the lines of the first one with the chosen number.
#pragma once

#include <functional>

#include "platform/text/text.h"
#include "platform/text/text_list.h"
#include "selection/sequential_reader.h"

namespace vexaline {

// Reads the header (marker, entry count) and the titles as string items,
// handing each title to showTitle as soon as it is read, so that the titles
// read before a failure are already on the screen. Returns the entry count;
// a negative count reads as no entries.
int ReadTitles(SequentialReader& reader,
               const std::function<void(int number, const Text& title)>& showTitle);

// Scans the records from the start of the file (the header counts as a record
// numbered with its marker) and stores the lines of the first record numbered
// choice into lines from line 1 on, each without its first and last character.
// Lines beyond lines' capacity are read and dropped. Returns how many lines
// were stored: 0 when no record carries the number.
int LoadEntry(SequentialReader& reader, int choice, TextList& lines);

}  // namespace vexaline
