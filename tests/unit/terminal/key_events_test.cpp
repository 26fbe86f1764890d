/*
 * Checks the translation of terminal input events into PC key codes, first for single characters
 * and then for the events of a whole read. Events here carry complete characters or function keys.
 * What an Esc means depends on its company: alone it is the Esc key, with more behind it in the
 * same read it forms an Alt key or an unlisted sequence.
 */
#include "platform/terminal/key_events.h"

#include <vector>

#include <gtest/gtest.h>

namespace vexaline {
namespace {

TEST(KeyForCharacterTest, CharactersAreTheirCodePointsSaveDeleteLineFeedAndCtrlD) {
    // Both delete and backspace characters give Backspace, and both line ends give Enter. Of the
    // two other control characters, 4 becomes F10 while 1 keeps its own value.
    const std::pair<char32_t, KeyCode> cases[] = {
        {U'a', 'a'},
        {U'\x7f', Key::Backspace},
        {U'\b', Key::Backspace},
        {U'\r', Key::Enter},
        {U'\n', Key::Enter},
        {U'\t', Key::Tab},
        {U'\x1b', Key::Esc},
        {U'ü', 0xFC},
        {U'\x01', 1},
        {U'\x04', Key::F10},
    };
    for (const auto& [character, expected] : cases) {
        EXPECT_EQ(KeyForCharacter(character), expected) << static_cast<int>(character);
    }
}

// One read's events, written as text: a character stands for itself, and the
// function keys are given apart.
std::vector<KeyEvent> Characters(std::u32string_view text) {
    std::vector<KeyEvent> events;
    for (char32_t character : text) {
        events.push_back(KeyEvent::Character(character));
    }
    return events;
}

// AppendKeys adds to the end of the queue, so each call starts with an empty one; the copy into a
// vector allows a direct comparison with the expected keys.
std::vector<KeyCode> Decoded(const std::vector<KeyEvent>& events) {
    std::deque<KeyCode> keys;
    AppendKeys(events, keys);
    return {keys.begin(), keys.end()};
}

struct DecodeCase {
    const char* name;
    std::vector<KeyEvent> events;
    std::vector<KeyCode> keys;
};

TEST(AppendKeysTest, AnEscThatCameWithMoreIsPartOfOneKey) {
    // Kept as a single event for the cases that join it to a function key, which Characters()
    // cannot express.
    const KeyEvent esc = KeyEvent::Character(U'\x1b');
    // Some literals are split after \x1b because a hex escape takes in every hex digit that
    // follows: "\x1b2" would be one character, not Esc and '2'. In the unlisted sequences the
    // closing letter ends the swallowed part, so the x behind "[1;5A" is still typed.
    const DecodeCase cases[] = {
        {"a lone Esc", {esc}, {Key::Esc}},
        {"plain characters", Characters(U"ab2"), {'a', 'b', '2'}},
        // Alt with a key: minus the PC's scan code of that key, letters in either case.
        {"Alt+2",
         Characters(U"\x1b"
                    U"2"),
         {-0x79}},
        {"Alt+a and Alt+A",
         Characters(U"\x1b"
                    U"a\x1b"
                    U"A"),
         {-0x1E, -0x1E}},
        {"Alt+m", Characters(U"\x1bm"), {-0x32}},
        {"Alt+=", Characters(U"\x1b="), {-0x83}},
        {"Alt+Backspace", Characters(U"\x1b\x7f"), {-0x0E}},
        {"Alt+Enter", Characters(U"\x1b\r"), {-0x1C}},
        {"Alt+Esc", Characters(U"\x1b\x1b"), {-0x01}},
        {"Alt+Ctrl-D is not F10", Characters(U"\x1b\x04"), {Key::Unlisted}},
        {"Alt with a character the PC lacks", Characters(U"\x1bé"), {Key::Unlisted}},
        {"Alt+Up", {esc, KeyEvent::Function(Key::Up)}, {-0x98}},
        {"Alt+F10", {esc, KeyEvent::Function(Key::F10)}, {-0x71}},
        {"Alt with a key the PC lacks", {esc, KeyEvent::Function(std::nullopt)}, {Key::Unlisted}},
        {"Alt+[ at the end", Characters(U"\x1b["), {-0x1A}},
        {"Alt+O at the end", Characters(U"\x1bO"), {-0x18}},
        // Sequences that the terminal's entry does not list type nothing.
        {"an unlisted control sequence", Characters(U"\x1b[1;5Ax"), {Key::Unlisted, 'x'}},
        {"an unlisted SS3 sequence", Characters(U"\x1bOzx"), {Key::Unlisted, 'x'}},
        {"a sequence cut short", Characters(U"\x1b[12"), {Key::Unlisted}},
        {"keys around an Alt key",
         Characters(U"a\x1b"
                    U"2b"),
         {'a', -0x79, 'b'}},
        {"function keys pass", {KeyEvent::Function(Key::Home)}, {Key::Home}},
        {"keys the PC lacks are dropped",
         {KeyEvent::Function(std::nullopt), KeyEvent::Character(U'x')},
         {'x'}},
        {"Ctrl-D", Characters(U"\x04"), {Key::F10}},
    };
    for (const DecodeCase& c : cases) {
        // The cases share one test, so the name is what tells a failing one apart.
        EXPECT_EQ(Decoded(c.events), c.keys) << c.name;
    }
}

}  // namespace
}  // namespace vexaline
