// Bracketed paste: the terminal sends a paste between two markers, so that it
// reaches the program as one piece and not as keys. Turned on where the
// terminal can: where its entry says so (BE, BD, PS, PE), else where it is
// one of the xterm-compatible terminals known to have the mode.
#pragma once

#include <string_view>

#include "platform/terminal/terminal_capabilities.h"

namespace vexaline {

// Gives the entry of a terminal known to have the mode (xterm and the
// terminals that follow it, and tmux whatever TERM it sets) the mode's
// strings where the entry lacks them, and a mode the entry lists its markers
// where those are missing. Any other terminal is left without the mode.
void AddKnownPasteMode(TerminalCapabilities& caps, std::string_view terminalType, bool insideTmux);

}  // namespace vexaline
