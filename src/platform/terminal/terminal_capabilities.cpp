#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

namespace vexaline {

namespace {

std::string StringCapability(const char* name) {
    // tigetstr wants a writable name in older headers.
    std::string writable = name;
    const char* value = tigetstr(writable.data());
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    return value;
}

bool FlagCapability(const char* name) {
    std::string writable = name;
    return tigetflag(writable.data()) > 0;
}

int NumberCapability(const char* name) {
    std::string writable = name;
    int value = tigetnum(writable.data());
    return value > 0 ? value : 0;
}

}  // namespace

std::string ExpandCapability(const std::string& capability, int first, int second) {
    if (capability.empty()) {
        return {};
    }
    const char* expanded = tiparm(capability.c_str(), first, second);
    return expanded != nullptr ? expanded : std::string{};
}

TerminalCapabilities LoadTerminalCapabilities() {
    TerminalCapabilities caps;
    caps.cursorAddress = StringCapability("cup");
    caps.columnAddress = StringCapability("hpa");
    caps.cursorRight = StringCapability("cuf1");
    caps.cursorRightBy = StringCapability("cuf");
    caps.cursorLeft = StringCapability("cub1");
    caps.cursorLeftBy = StringCapability("cub");
    caps.clearScreen = StringCapability("clear");
    caps.clearToEndOfLine = StringCapability("el");
    caps.eraseCharacters = StringCapability("ech");
    caps.exitAttributes = StringCapability("sgr0");
    caps.bold = StringCapability("bold");
    caps.reverse = StringCapability("rev");
    caps.setForeground = StringCapability("setaf");
    caps.setBackground = StringCapability("setab");
    if (caps.setForeground.empty() || caps.setBackground.empty()) {
        caps.setForeground = StringCapability("setf");
        caps.setBackground = StringCapability("setb");
        caps.pcColourOrder = true;
    }
    caps.colours = NumberCapability("colors");
    if (caps.setForeground.empty() || caps.setBackground.empty()) {
        caps.colours = 0;
    }
    caps.backColourErase = FlagCapability("bce");
    caps.eatsNewline = FlagCapability("xenl");
    caps.autoMargin = FlagCapability("am");
    caps.cursorInvisible = StringCapability("civis");
    caps.cursorNormal = StringCapability("cnorm");
    caps.cursorVeryVisible = StringCapability("cvvis");
    caps.setCursorStyle = StringCapability("Ss");
    caps.resetCursorStyle = StringCapability("Se");
    caps.enterAlternate = StringCapability("smcup");
    caps.exitAlternate = StringCapability("rmcup");
    caps.keypadOn = StringCapability("smkx");
    caps.keypadOff = StringCapability("rmkx");
    caps.audibleBell = StringCapability("bel");
    caps.terminfoRows = NumberCapability("lines");
    caps.terminfoColumns = NumberCapability("cols");
    return caps;
}

}  // namespace vexaline
