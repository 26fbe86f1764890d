#include "platform/terminal/curses_keys.h"

#include <gtest/gtest.h>

namespace vexaline {
namespace {

// What each function key decodes to is tested through the real terminal
// entries in the pseudo-terminal key-decoding table; here only the keys that
// have no place on the PC.
TEST(CursesKeysTest, KeysThePcLacksAreDropped) {
    for (const char* name : {"KEY_F(13)", "KEY_MOUSE", "KEY_RESIZE", "KEY_SLEFT"}) {
        std::optional<int> code = CursesKeyNamed(name);
        ASSERT_TRUE(code.has_value()) << name;
        EXPECT_FALSE(KeyForCursesKey(*code).has_value()) << name;
    }
}

}  // namespace
}  // namespace vexaline
