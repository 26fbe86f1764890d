// Where a terminal type's compiled entry is found, in the order curses and
// unibilium look: $TERMINFO, ~/.terminfo, then each directory of
// $TERMINFO_DIRS or else the system's, each as <dir>/<first letter>/<type>
// or <dir>/<hex code of the first letter>/<type>. The search stops where
// unibilium's does: ~/.terminfo or a directory of the list that holds an
// entry it cannot read ends it. The paths are put together here rather than
// by unibilium, whose formatting brings printf's code and tables into the start.
#pragma once

struct unibi_term;

namespace vexaline {

// The type's entry as read from the database, or null (a type that is empty,
// starts with "." or holds a "/" names no file of it). unibi_destroy gives it back.
unibi_term* ReadDatabaseEntry(const char* terminalType);

}  // namespace vexaline
