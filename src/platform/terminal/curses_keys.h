// Keys as curses reports them, turned into the PC's key codes.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_code.h"

namespace vexaline {

// A curses function key (KEY_UP, KEY_F(1), ...) as its PC code; nothing for
// keys the PC keyboard does not have.
std::optional<KeyCode> KeyForCursesKey(int cursesKey);

// The curses code whose name (as keyname() spells it, "KEY_UP") is given;
// lets tests name the keys without including curses.
std::optional<int> CursesKeyNamed(std::string_view name);

// Teaches curses the common sequences that a terminal's entry may lack
// (ESC [1~ for Home, ESC [4~ for End, ...). Needs a curses screen.
void DefineCommonKeySequences();

}  // namespace vexaline
