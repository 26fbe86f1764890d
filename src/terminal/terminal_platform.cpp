/*
 * Wires the parts together, handing files_ the terminal's wake descriptor and signal servicing.
 */
#include "terminal/terminal_platform.h"

namespace vexaline {

// Declaration order matters: terminal_ reads environment_ during its own construction.
TerminalPlatform::TerminalPlatform()
    : terminal_(screen_, environment_),
      keyboard_(terminal_, clock_),
      display_(terminal_),
      files_({terminal_.WakeDescriptor(), [this] { return terminal_.ServiceSignals(); }}),
      platform_{screen_, keyboard_, clock_, environment_, files_, display_} {}

}  // namespace vexaline
