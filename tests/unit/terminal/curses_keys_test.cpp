#include "platform/terminal/curses_keys.h"

#include <gtest/gtest.h>

namespace vexaline {
namespace {

TEST(CursesKeysTest, FunctionKeysGetTheirPcCodes) {
    const std::pair<const char*, KeyCode> cases[] = {
        {"KEY_UP", Key::Up},       {"KEY_DOWN", Key::Down},   {"KEY_LEFT", Key::Left},
        {"KEY_RIGHT", Key::Right}, {"KEY_HOME", Key::Home},   {"KEY_END", Key::End},
        {"KEY_IC", Key::Insert},   {"KEY_DC", Key::Delete},   {"KEY_PPAGE", Key::PgUp},
        {"KEY_NPAGE", Key::PgDn},  {"KEY_ENTER", Key::Enter}, {"KEY_BACKSPACE", Key::Backspace},
        {"KEY_FIND", Key::Home},   {"KEY_SELECT", Key::End},  {"KEY_A1", Key::Home},
        {"KEY_C1", Key::End},      {"KEY_F(1)", Key::F1},     {"KEY_F(9)", Key::F9},
        {"KEY_F(10)", Key::F10},   {"KEY_F(11)", Key::F11},   {"KEY_F(12)", Key::F12},
    };
    for (const auto& [name, expected] : cases) {
        std::optional<int> code = CursesKeyNamed(name);
        ASSERT_TRUE(code.has_value()) << name;
        EXPECT_EQ(KeyForCursesKey(*code), expected) << name;
    }
}

TEST(CursesKeysTest, KeysThePcLacksAreDropped) {
    for (const char* name : {"KEY_F(13)", "KEY_MOUSE", "KEY_RESIZE", "KEY_SLEFT"}) {
        std::optional<int> code = CursesKeyNamed(name);
        ASSERT_TRUE(code.has_value()) << name;
        EXPECT_FALSE(KeyForCursesKey(*code).has_value()) << name;
    }
}

}  // namespace
}  // namespace vexaline
