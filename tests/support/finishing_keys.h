// Keys that finish whatever screen a run of the letter is on, for runs of
// random or fuzzed keys that must end.
#pragma once

#include "platform/keys/key_code.h"
#include "support/test_platform.h"

namespace vexaline::testing {

// One round: "END" over a destination field, a digit for a menu, a "1" in
// each following field to fill an address form, F10 for a block or a form;
// any of them for a wait. A few rounds bring every run to its end.
inline void AppendFinishingRound(ScriptedKeyboard& keyboard) {
    keyboard.Keys({Key::Home, 'E', 'N', 'D'});
    for (int i = 0; i < 8; ++i) {
        keyboard.Key(Key::Delete);
    }
    for (int field = 0; field < 6; ++field) {
        keyboard.Keys({Key::Enter, '1'});
    }
    keyboard.Key(Key::F10);
}

}  // namespace vexaline::testing
