/*
 * Reads the current terminfo entry into one struct of strings, flags and numbers, and later fills
 * in the parameters of such strings. Curses must have that entry set up before
 * LoadTerminalCapabilities runs, since each lookup asks about the current terminal. What the entry
 * lacks becomes an empty string, false or 0, and the presenter picks its output by testing for
 * these. Delays are stripped as the strings load, so expansion works on strings already without
 * them.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <string_view>

namespace vexaline {

namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// The length of a delay such as "$<5>", "$<2*>" or "$<100/>" at the start of
// text, or 0 when text does not start with one.
std::size_t DelayLength(std::string_view text) {
    if (!text.starts_with("$<")) {
        return 0;
    }
    std::size_t at = 2;
    std::size_t digits = 0;
    while (at < text.size() && (IsDigit(text[at]) || text[at] == '.')) {
        digits += IsDigit(text[at]) ? 1 : 0;
        ++at;
    }
    while (at < text.size() && (text[at] == '*' || text[at] == '/')) {
        ++at;
    }
    // Without a digit or the closing bracket it is ordinary text and stays: "$<5>" gives 4, "$<>"
    // and "$<5" give 0.
    return digits > 0 && at < text.size() && text[at] == '>' ? at + 1 : 0;
}

// Terminfo writes the delays of slow terminals into the strings (vt100:
// "\E[H\E[J$<50>"). They are instructions for tputs, not bytes for the
// terminal, and a terminal that is not a real vt100 needs none of them.
std::string WithoutDelays(std::string_view capability) {
    std::string kept;
    for (std::size_t at = 0; at < capability.size();) {
        std::size_t delay = DelayLength(capability.substr(at));
        if (delay > 0) {
            at += delay;
        } else {
            kept += capability[at++];
        }
    }
    return kept;
}

std::string StringCapability(const char* name) {
    // tigetstr wants a writable name in older headers.
    std::string writable = name;
    const char* value = tigetstr(writable.data());
    // Null means the entry lacks the string, -1 that the name is no string capability; neither may
    // be read as text.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    return WithoutDelays(value);
}

bool FlagCapability(const char* name) {
    std::string writable = name;
    return tigetflag(writable.data()) > 0;
}

int NumberCapability(const char* name) {
    std::string writable = name;
    int value = tigetnum(writable.data());
    // Absent and wrongly typed numbers are negative; as 0 they let Terminal fall back to its own
    // screen size.
    return value > 0 ? value : 0;
}

}  // namespace

std::string ExpandCapability(const std::string& capability, int first, int second) {
    if (capability.empty()) {
        return {};
    }
    // Parameters count from 0, and %i in the string adds the one: row 0, column 4 through
    // "\E[%i%p1%d;%p2%dH" gives "\E[1;5H". The result is copied at once, as the next expansion may
    // reuse the buffer.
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
    caps.clearToEndOfScreen = StringCapability("ed");
    caps.eraseCharacters = StringCapability("ech");
    caps.exitAttributes = StringCapability("sgr0");
    caps.bold = StringCapability("bold");
    caps.reverse = StringCapability("rev");
    caps.setForeground = StringCapability("setaf");
    caps.setBackground = StringCapability("setab");
    // Both are replaced together, because pcColourOrder covers the pair: red is 1 for setaf but 4
    // for setf.
    if (caps.setForeground.empty() || caps.setBackground.empty()) {
        caps.setForeground = StringCapability("setf");
        caps.setBackground = StringCapability("setb");
        caps.pcColourOrder = true;
    }
    caps.colours = NumberCapability("colors");
    // Checked again after the fallback: a colour count is no use unless both colours can be set.
    if (caps.setForeground.empty() || caps.setBackground.empty()) {
        caps.colours = 0;
    }
    caps.backColourErase = FlagCapability("bce");
    // SendRow needs this together with am: with am alone, a character in the bottom right cell
    // scrolls the screen.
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
