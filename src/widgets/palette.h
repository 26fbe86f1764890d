// The colours of the program's screens by what they are used for. Every screen
// takes its colours from here, so that one role has one colour everywhere.
#pragma once

#include "platform/screen/pc_colour.h"

namespace vexaline::palette {

// Running text and finished entries; every widget leaves it in force.
inline constexpr ColourPair kText{PcColour::LightCyan, PcColour::Magenta};
// The field being edited.
inline constexpr ColourPair kField{PcColour::LightGrey, PcColour::Black};
// Rows 1 and 2.
inline constexpr ColourPair kTitleBar{PcColour::Yellow, PcColour::Red};
// Rows 24 and 25: the key help and "Press any key to continue...".
inline constexpr ColourPair kHelpBar{PcColour::Yellow, PcColour::Red};
// Headings and prompts, on the background in force.
inline constexpr PcColour kPrompt = PcColour::Yellow;
// Emphasised words and menu labels, on the background in force.
inline constexpr PcColour kEmphasis = PcColour::White;
// The delivery screens: the notice, a failure and a letter shown on the screen.
inline constexpr ColourPair kNotice{PcColour::White, PcColour::Black};
// The box of next destinations.
inline constexpr ColourPair kDestinationBox{PcColour::LightGrey, PcColour::Black};
// The border while a letter is composed.
inline constexpr PcColour kLetterBorder = PcColour::Blue;
// The whole screen blue, border black, before the title bar is drawn.
inline constexpr ColourPair kOpening{PcColour::Black, PcColour::Blue};
inline constexpr PcColour kOpeningBorder = PcColour::Black;
// The screen as the program leaves it at the end.
inline constexpr ColourPair kClosing{PcColour::LightGrey, PcColour::Black};

}  // namespace vexaline::palette
