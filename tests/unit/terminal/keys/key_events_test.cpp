/*
 * Checks the decoder that turns the bytes and function keys of successive reads into PC key codes.
 * Bytes are joined into UTF-8 characters, and those that do not form one are taken as code page
 * 437. An unfinished character is held inside the decoder from one read to the next, until its
 * rest arrives, another key cuts it short or Release() gives it up. An Esc is not held: it
 * combines only with what came in the same read.
 */
#include "terminal/keys/key_events.h"

#include <vector>

#include <gtest/gtest.h>

namespace vexaline {
namespace {

TEST(KeyForCharacter, CharactersAreTheirCodePointsSaveDeleteLineFeedAndCtrlD) {
    // The function takes a whole character, so ü arrives here as one code point; joining its bytes
    // is the decoder's work.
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

// One read's events: the bytes of a text, or a function key.
std::vector<KeyEvent> Bytes(std::string_view bytes) {
    std::vector<KeyEvent> events;
    for (char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; the cast keeps 0xC3 as 195.
        events.push_back(KeyEvent::Byte(static_cast<unsigned char>(byte)));
    }
    return events;
}

// Joins events into one read, which matters for Esc: as two separate reads the same events would
// give two keys.
std::vector<KeyEvent> operator+(std::vector<KeyEvent> first, const std::vector<KeyEvent>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::vector<KeyEvent> kEsc = Bytes("\x1b");

std::vector<KeyEvent> FunctionKey(std::optional<KeyCode> key) {
    return {KeyEvent::Function(key)};
}

// The keys of reads that came one after the other.
std::vector<KeyCode> Decoded(const std::vector<std::vector<KeyEvent>>& reads) {
    // One decoder serves all the reads, so a held part carries over. Nothing is released at the
    // end, so a case must not finish inside a character.
    KeyDecoder decoder;
    std::deque<KeyCode> keys;
    for (const std::vector<KeyEvent>& read : reads) {
        decoder.Decode(read, keys);
    }
    return {keys.begin(), keys.end()};
}

struct DecodeCase {
    const char* name;
    // The outer list has one element per read, the inner one the events of that read.
    std::vector<std::vector<KeyEvent>> reads;
    std::vector<KeyCode> keys;
};

TEST(KeyDecoder, ReadsCharactersAndAnEscThatCameWithMoreAsPartOfOneKey) {
    // The octal \033 ends after three digits, so "\0332" is Esc and '2', where \x1b would take in
    // the 2. The same two bytes in one read give Alt+2, -0x79, but split over two reads give Esc
    // and '2'. A cut-off character differs: E2 82 is held and becomes 0x20AC with AC, but when 'b'
    // comes instead, both bytes are typed singly as 0x393 and 0xE9.
    const DecodeCase cases[] = {
        {"a lone Esc", {kEsc}, {Key::Esc}},
        {"plain characters", {Bytes("ab2")}, {'a', 'b', '2'}},
        {"UTF-8", {Bytes("\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80")}, {0xFC, 0x20AC, 0x1F600}},
        // A byte that is not UTF-8 is what code page 437 shows for it.
        {"code page 437 bytes", {Bytes("\x81\xff")}, {0xFC, 0xA0}},
        // Alt with a key: minus the PC's scan code of that key, letters in either case.
        {"Alt+2", {Bytes("\0332")}, {-0x79}},
        {"Alt+a and Alt+A", {Bytes("\033a\033A")}, {-0x1E, -0x1E}},
        {"Alt+m", {Bytes("\033m")}, {-0x32}},
        {"Alt+=", {Bytes("\033=")}, {-0x83}},
        {"Alt+Backspace", {Bytes("\033\x7f")}, {-0x0E}},
        {"Alt+Enter", {Bytes("\033\r")}, {-0x1C}},
        {"Alt+Esc", {Bytes("\033\033")}, {-0x01}},
        {"Alt+Ctrl-D is not F10", {Bytes("\033\x04")}, {Key::Unlisted}},
        {"Alt with a character the PC lacks", {Bytes("\033\xc3\xa9")}, {Key::Unlisted}},
        {"Alt+Up", {kEsc + FunctionKey(Key::Up)}, {-0x98}},
        {"Alt+F10", {kEsc + FunctionKey(Key::F10)}, {-0x71}},
        {"Alt with a key the PC lacks", {kEsc + FunctionKey(std::nullopt)}, {Key::Unlisted}},
        {"Alt+[ at the end", {Bytes("\033[")}, {-0x1A}},
        {"Alt+O at the end", {Bytes("\033O")}, {-0x18}},
        // Sequences that the terminal's entry does not list type nothing.
        {"an unlisted control sequence", {Bytes("\033[1;5Ax")}, {Key::Unlisted, 'x'}},
        {"an unlisted SS3 sequence", {Bytes("\033Ozx")}, {Key::Unlisted, 'x'}},
        {"a sequence cut short", {Bytes("\033[12")}, {Key::Unlisted}},
        {"keys around an Alt key", {Bytes("a\0332b")}, {'a', -0x79, 'b'}},
        {"an Esc read apart", {kEsc, Bytes("2")}, {Key::Esc, '2'}},
        {"function keys pass", {FunctionKey(Key::Home)}, {Key::Home}},
        {"keys the PC lacks are dropped", {FunctionKey(std::nullopt) + Bytes("x")}, {'x'}},
        {"Ctrl-D", {Bytes("\x04")}, {Key::F10}},
        // A character that one read cuts off is completed by the next.
        {"a character over two reads", {Bytes("a\xe2\x82"), Bytes("\xac")}, {'a', 0x20AC}},
        {"the rest never comes", {Bytes("\xe2\x82"), Bytes("b")}, {0x393, 0xE9, 'b'}},
        {"a function key cuts it short", {Bytes("\xc3") + FunctionKey(Key::Up)}, {0x251C, Key::Up}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Decoded(c.reads), c.keys) << c.name;
    }
}

TEST(KeyDecoder, AHeldPartCountsAsItStandsWhenReleased) {
    KeyDecoder decoder;
    std::deque<KeyCode> keys;
    // The x is delivered at once, while C3, the first byte of a two-byte character, waits for its
    // second.
    decoder.Decode(Bytes("x\xc3"), keys);
    EXPECT_TRUE(decoder.HoldsPart());
    EXPECT_EQ(keys, (std::deque<KeyCode>{'x'}));
    // Giving up the wait types the byte as its code page 437 character, 0x251C, behind the keys
    // already queued, and leaves the decoder empty.
    decoder.Release(keys);
    EXPECT_FALSE(decoder.HoldsPart());
    EXPECT_EQ(keys, (std::deque<KeyCode>{'x', 0x251C}));
}

}  // namespace
}  // namespace vexaline
