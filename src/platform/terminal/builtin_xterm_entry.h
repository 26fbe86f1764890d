// The program's own description of an xterm-compatible terminal, for a
// terminal type whose terminfo entry this system lacks: TERM=xterm-kitty,
// alacritty or foot, say, when the program runs over ssh on a machine without
// their entries. It is an entry like those of the database and is read by
// the same code.
#pragma once

#include <string_view>

struct unibi_term;

namespace vexaline {

// Whether the type names a terminal that speaks xterm's control sequences,
// told by its name: a family of such terminals alone or with a variant after
// "-" or "." (xterm-256color, xterm-kitty, foot-extra, alacritty-direct).
bool IsXtermCompatibleType(std::string_view terminalType);

// A new entry describing such a terminal; unibi_destroy gives it back.
unibi_term* NewBuiltinXtermEntry();

}  // namespace vexaline
