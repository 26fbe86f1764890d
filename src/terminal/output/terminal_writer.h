// The bytes that change what the terminal shows: a row of cells brought to
// the look wanted, in runs of one look, with the cheapest cursor moves,
// erases and attribute changes the terminal's capabilities allow. What the
// terminal has in force (where the cursor is, which attributes) is a value
// the caller keeps and passes in, so the cost of a change is found by writing
// it with a copy of that value: planning changes nothing it must put back.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "terminal/output/colour_map.h"
#include "terminal/terminfo/capability_form.h"
#include "terminal/terminfo/terminal_capabilities.h"

namespace vexaline {

// A terminal cell as it looks.
struct ShownCell {
    char32_t character = U' ';
    TerminalAttributes attributes;
    // Compared as one word: planning compares cells by the thousand.
    friend bool operator==(const ShownCell& a, const ShownCell& b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
};
static_assert(sizeof(ShownCell) == sizeof(std::uint64_t) &&
              std::has_unique_object_representations_v<ShownCell>);

// What the terminal is known to have in force.
struct TerminalState {
    bool cursorKnown = false;
    int row = 0;  // terminal row and column, from 0
    int column = 0;
    bool attributesKnown = false;
    TerminalAttributes attributes;
};

class TerminalWriter {
  public:
    explicit TerminalWriter(TerminalCapabilities capabilities);

    const TerminalCapabilities& Capabilities() const { return caps_; }
    void Resize(int rows, int columns);

    // Brings a row from what it shows (before) to what is wanted. The row
    // then shows wanted in every cell but, where writing there would scroll
    // the terminal (SkipsBottomRight), the bottom right one: returns whether
    // that cell was left as it was.
    bool SendRow(std::string& out, TerminalState& state, int row, const ShownCell* before,
                 const ShownCell* wanted) const;
    // Whether the bottom right cell is never written.
    bool SkipsBottomRight() const { return caps_.autoMargin && !caps_.eatsNewline; }
    // shownRow: what the row shows left of the column, for a move that writes it again.
    void MoveCursor(std::string& out, TerminalState& state, int row, int column,
                    const ShownCell* shownRow) const;
    void SetAttributes(std::string& out, TerminalState& state,
                       const TerminalAttributes& wanted) const;
    // Whether an erase paints a blank in these attributes as it should look.
    // Erased cells take the background in force (bce) or the terminal's own
    // colours, never reverse video. Bold shows on nothing a blank has, so a
    // blank drawn bold (a bright colour where only eight exist) is erased too.
    bool ErasesTo(const TerminalAttributes& attributes) const {
        return !attributes.reverse &&
               (caps_.backColourErase || (attributes.foreground < 0 && attributes.background < 0));
    }
    // The bytes of a cursor address, for planning a clear from a row.
    std::size_t AddressLength(int row, int column) const;
    void SetCursorStyle(std::string& out, int style) const;

  private:
    int EraseBlanks(std::string& out, TerminalState& state, int row, int column,
                    const ShownCell* before, const ShownCell* wanted, int lastRunFrom) const;
    void AppendColour(std::string& colour, const ParametrisedCapability& capability,
                      int ansiColour) const;

    TerminalCapabilities caps_;
    ParametrisedCapability cursorAddress_;
    ParametrisedCapability columnAddress_;
    ParametrisedCapability cursorRightBy_;
    ParametrisedCapability cursorLeftBy_;
    ParametrisedCapability eraseCharacters_;
    ParametrisedCapability setForeground_;
    ParametrisedCapability setBackground_;
    ParametrisedCapability setCursorStyle_;
    // The fewest bytes any move other than writing cells again may cost.
    std::size_t shortestMove_;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace vexaline
