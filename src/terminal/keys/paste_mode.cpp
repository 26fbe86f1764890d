#include "terminal/keys/paste_mode.h"

#include <algorithm>

#include "terminal/terminfo/terminal_family.h"

namespace vexaline {

namespace {

// xterm's strings (DECSET 2004), which every terminal here uses.
constexpr std::string_view kModeOn = "\033[?2004h";
constexpr std::string_view kModeOff = "\033[?2004l";
constexpr std::string_view kStart = "\033[200~";
constexpr std::string_view kEnd = "\033[201~";

// Terminal types, by their family's name (xterm-256color is of xterm's), that
// have the mode whether their entry lists it or not. The Linux console, GNU
// screen (which keeps the mode from the terminal it runs in) and old rxvt do not.
constexpr std::string_view kFamiliesWithTheMode[] = {
    "xterm", "tmux",  "rxvt-unicode", "alacritty", "foot",   "kitty",  "st",      "wezterm",
    "vte",   "gnome", "konsole",      "putty",     "mintty", "iterm2", "contour", "ghostty",
};

bool KnownToHaveTheMode(std::string_view type, bool insideTmux) {
    if (insideTmux) {
        return true;  // tmux has it, also where TERM says screen
    }
    return std::ranges::any_of(kFamiliesWithTheMode,
                               [&](std::string_view family) { return IsOfFamily(type, family); });
}

}  // namespace

void AddKnownPasteMode(TerminalCapabilities& caps, std::string_view terminalType, bool insideTmux) {
    if (caps.pasteModeOn.empty() && KnownToHaveTheMode(terminalType, insideTmux)) {
        caps.pasteModeOn = kModeOn;
        caps.pasteModeOff = kModeOff;
    }
    if (caps.pasteModeOn.empty()) {
        caps.pasteModeOff.clear();
        caps.pasteStart.clear();
        caps.pasteEnd.clear();
        return;
    }
    if (caps.pasteModeOff.empty()) {
        caps.pasteModeOff = kModeOff;
    }
    if (caps.pasteStart.empty() || caps.pasteEnd.empty()) {
        caps.pasteStart = kStart;
        caps.pasteEnd = kEnd;
    }
}

}  // namespace vexaline
