/*
 * Runs EditField with scripted keys on a recorded screen and checks the returned text and key, the
 * cells, the cursor, the bell and the columns drawn. A usual test queues the keys, puts the cursor
 * where the edit is to start, and makes one call that lasts until a key ends it. The tables for
 * typed characters, lost characters and pastes go through one helper, so their rows differ only in
 * text, keys and results. Separate tests cover pastes offered to the caller, cursor shapes, the
 * cells redrawn after a key and columns that are refused.
 */
#include "widgets/edit_field.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/case_name.h"
#include "support/screen_recorder.h"

namespace vexaline {
namespace {

using testing::ColumnsInColour;
using testing::Fill;
using testing::Recolour;
using testing::WatchedConsole;

constexpr int kRow = 10;

// One edit of a field on row kRow. A start column outside the field is moved to its nearer end:
// with columns 11 to 18, a start at 3 types into 11 and a start at 40 into 18. Typing moves the
// cursor on but not past the last column, so "abcd" typed into the three cells 11 to 13 leaves
// "abd" and the cursor at 13.
struct EditCase {
    const char* name;
    std::string text;  // the caller's value
    int firstColumn, lastColumn;
    int startColumn;  // where the caller puts the cursor
    std::string keys;
    // Needs one character for each cell, blanks included. The expected text is derived from it by
    // dropping the blanks at the end.
    std::string field;  // the field's cells afterwards
    KeyCode endKey;
    int endColumn;  // the cursor when the edit returns
    // False just where Backspace on the first column ends the edit; Left and Right leaving at the
    // ends of the field keep the cursor visible.
    bool cursorVisibleAtEnd;
    friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }
};

// For a text of blanks, or an empty one, find_last_not_of gives npos; adding 1 wraps it to 0, so
// the erase clears the whole text instead of throwing.
std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class EditFieldKeys : public ::testing::TestWithParam<EditCase> {};

// Everything around the field is painted '#' in 2 on 3 first: the editor must
// leave it alone.
TEST_P(EditFieldKeys, EditsTheFieldAndReturnsTheEndingKey) {
    const EditCase& c = GetParam();
    WatchedConsole w;
    for (int row = kRow - 1; row <= kRow + 1; ++row) {
        Fill(w.t.screen, row, 1, kScreenColumns, U'#', 2, 3);
    }
    w.Play(c.keys);
    // EditField has no parameters for the row, the start or the colour. It takes them from the
    // screen, so colour and cursor are set after the painting and before the call.
    w.t.screen.SetColour(7, 0);
    w.t.screen.MoveCursor(kRow, c.startColumn);
    Text text = ToText(c.text);

    KeyCode endKey = EditField(w.console, text, c.firstColumn, c.lastColumn);

    // Blanks at the end are the field's padding and do not come back, while leading ones do: "  ab
    // " returns as "  ab".
    EXPECT_EQ(ToUtf8(text), Trimmed(c.field));
    EXPECT_EQ(endKey, c.endKey);
    int width = c.lastColumn - c.firstColumn + 1;
    EXPECT_EQ(w.t.Row(kRow, c.firstColumn, width), c.field);
    EXPECT_EQ(w.t.screen.CursorRow(), kRow);
    EXPECT_EQ(w.t.screen.CursorColumn(), c.endColumn);
    EXPECT_EQ(w.t.screen.CursorVisible(), c.cursorVisibleAtEnd);
    EXPECT_EQ(w.t.keyboard.Remaining(), 0u) << "keys left unread";
    // ColumnsInColour writes a run as "11-18" but a single column as "40", so the one-column field
    // needs a form of its own.
    std::string fieldColumns = c.firstColumn == c.lastColumn ? std::to_string(c.firstColumn)
                                                             : std::to_string(c.firstColumn) + "-" +
                                                                   std::to_string(c.lastColumn);
    EXPECT_EQ(ColumnsInColour(w.t.screen, kRow, 7, 0), fieldColumns);
    // The step of 2 visits rows 9 and 11 and skips row 10, which holds the field and so is not all
    // '#'.
    for (int row = kRow - 1; row <= kRow + 1; row += 2) {
        EXPECT_EQ(w.t.Row(row), std::string(kScreenColumns, '#')) << "row " << row;
    }
}

// The field in most cases: columns 11 to 18, width 8.
INSTANTIATE_TEST_SUITE_P(
    Table, EditFieldKeys,
    ::testing::Values(
        EditCase{"EnterAtOnce", "ab", 11, 15, 11, "<Enter>", "ab   ", Key::Enter, 11, true},
        EditCase{"KeepsLeadingBlanks", "  ab  ", 11, 18, 11, "<Enter>", "  ab    ", Key::Enter, 11,
                 true},
        EditCase{"LongTextIsCut", "abcdefghijk", 11, 18, 11, "<Enter>", "abcdefgh", Key::Enter, 11,
                 true},
        EditCase{"StartLeftOfFieldIsFirstPosition", "abc", 11, 18, 3, "X<Enter>", "Xbc     ",
                 Key::Enter, 12, true},
        EditCase{"StartRightOfFieldIsLastPosition", "abc", 11, 18, 40, "X<Enter>", "abc    X",
                 Key::Enter, 18, true},
        EditCase{"StartsWhereTheCursorIs", "abcdef", 11, 18, 13, "X<Enter>", "abXdef  ", Key::Enter,
                 14, true},
        EditCase{"OverwriteTyping", "abcdef", 11, 18, 11, "XY<Enter>", "XYcdef  ", Key::Enter, 13,
                 true},
        EditCase{"TypingAtLastPositionStaysThere", "", 11, 13, 13, "abc<Enter>", "  c", Key::Enter,
                 13, true},
        EditCase{"TypingFillsTheFieldThenRetypesLast", "", 11, 13, 11, "abcd<Enter>", "abd",
                 Key::Enter, 13, true},
        EditCase{"InsertTypingShiftsRight", "abcdef", 11, 18, 12, "<Ins>XY<Enter>", "aXYbcdef",
                 Key::Enter, 14, true},
        EditCase{"InsertIntoFullFieldLosesLast", "abcdefgh", 11, 18, 11, "<Ins>X<Enter>",
                 "Xabcdefg", Key::Enter, 12, true},
        EditCase{"InsertTwiceIsOverwriteAgain", "abcdef", 11, 18, 11, "<Ins><Ins>X<Enter>",
                 "Xbcdef  ", Key::Enter, 12, true},
        EditCase{"BackspaceOverwriteBlanksWithoutClosing", "abcdef", 11, 18, 14, "<Bs><Enter>",
                 "ab def  ", Key::Enter, 13, true},
        EditCase{"BackspaceInsertClosesTheGap", "abcdef", 11, 18, 14, "<Ins><Bs><Enter>",
                 "abdef   ", Key::Enter, 13, true},
        EditCase{"BackspaceAtFirstPositionLeaves", "abc", 11, 18, 11, "<Bs>", "abc     ",
                 Key::Backspace, 11, false},
        EditCase{"BackspaceBackToFirstThenLeaves", "abc", 11, 18, 12, "<Bs><Bs>", " bc     ",
                 Key::Backspace, 11, false},
        EditCase{"LeftAtFirstPositionLeaves", "abc", 11, 18, 11, "<Left>", "abc     ", Key::Left,
                 11, true},
        EditCase{"RightAtLastPositionLeaves", "abc", 11, 18, 18, "<Right>", "abc     ", Key::Right,
                 18, true},
        EditCase{"LeftAndRightMove", "abcdef", 11, 18, 13, "<Left><Left>X<Right>Y<Enter>",
                 "XbYdef  ", Key::Enter, 14, true},
        EditCase{"HomeGoesToFirst", "abcdef", 11, 18, 16, "<Home>X<Enter>", "Xbcdef  ", Key::Enter,
                 12, true},
        EditCase{"EndGoesPastLastNonBlank", " ab  ", 11, 18, 11, "<End>X<Enter>", " abX    ",
                 Key::Enter, 15, true},
        EditCase{"EndOnFullFieldIsLastColumn", "abcdefgh", 11, 18, 11, "<End><Enter>", "abcdefgh",
                 Key::Enter, 18, true},
        EditCase{"EndOnBlankFieldIsFirstColumn", "", 11, 18, 15, "<End><Enter>", "        ",
                 Key::Enter, 11, true},
        EditCase{"DeleteClosesTheGap", "abcdef", 11, 18, 12, "<Del><Enter>", "acdef   ", Key::Enter,
                 12, true},
        EditCase{"DeleteInInsertModeToo", "abcdef", 11, 18, 12, "<Ins><Del><Del><Enter>",
                 "adef    ", Key::Enter, 12, true},
        EditCase{"DeleteAtLastPositionBlanksIt", "abcdefgh", 11, 18, 18, "<Del><Enter>", "abcdefg ",
                 Key::Enter, 18, true},
        EditCase{"EscKeepsTheEdits", "abc", 11, 18, 11, "XY<Esc>", "XYc     ", Key::Esc, 13, true},
        EditCase{"NonAsciiCharactersType", "", 11, 18, 11, "müller<Enter>", "müller  ", Key::Enter,
                 17, true},
        EditCase{"FieldAtTheRightEdge", "", 75, 80, 75, "abcdefg<Ins>X<Home><Del><Enter>", "bcdeX ",
                 Key::Enter, 75, true},
        EditCase{"OneColumnField", "q", 40, 40, 40, "ab<Enter>", "b", Key::Enter, 40, true}),
    testing::ByCaseName());

// Every key the editor does not handle ends the edit with its own code and
// keeps what was typed.
class EditFieldEndingKeys : public ::testing::TestWithParam<KeyCode> {};

TEST_P(EditFieldEndingKeys, EndTheEditWithTheirCode) {
    WatchedConsole w;
    w.Play("ab");
    // Queued by its code behind the two letters, since the parameter is a KeyCode and not a piece
    // of key script.
    w.t.keyboard.Key(GetParam());
    w.t.screen.MoveCursor(kRow, 11);
    Text text = ToText("xyz");
    EXPECT_EQ(EditField(w.console, text, 11, 18), GetParam());
    // The two letters replaced x and y, and the ending key added nothing and undid nothing, Esc
    // included.
    EXPECT_EQ(ToUtf8(text), "abz");
}

// The bare numbers 1, 31, 127 and 159 end the edit as the named keys do and are not typed into the
// field. Backspace, Left and Right do not belong here: they end an edit only at an end of the
// field, which the table above covers.
INSTANTIATE_TEST_SUITE_P(Keys, EditFieldEndingKeys,
                         ::testing::Values(Key::Enter, Key::Esc, Key::Tab, 1, 31, 127, 159, Key::Up,
                                           Key::Down, Key::F1, Key::F9, Key::F10, Key::F12,
                                           Key::PgUp, Key::PgDn, Key::Unlisted),
                         [](const auto& keyInfo) { return testing::TestNameOfKey(keyInfo.param); });

// Serves three suites, all on the 8 cells in columns 11 to 18. After "Az~" the cursor is at 11 + 3
// = 14; with the field full it stays at 18.
struct CharacterCase {
    const char* name;
    std::string text;
    std::string keys;   // typed from the field's first column, then Enter
    std::string field;  // the field's 8 cells afterwards
    int bells;
    int endColumn;
    friend void PrintTo(const CharacterCase& c, std::ostream* out) { *out << c.name; }
};

// The keys typed into the field at columns 11 to 18, from its first column.
void ExpectTheField(const CharacterCase& c) {
    WatchedConsole w;
    // Enter is added here, so the edit must still be running after the case's own keys: a refused
    // character or paste that ended it would return another key and fail.
    w.Play(c.keys + "<Enter>");
    w.t.screen.SetColour(7, 0);
    w.t.screen.MoveCursor(kRow, 11);
    Text text = ToText(c.text);
    // No handler for larger pastes is passed, so a paste the field cannot take is refused with the
    // bell.
    EXPECT_EQ(EditField(w.console, text, 11, 18), Key::Enter);
    EXPECT_EQ(w.t.Row(kRow, 11, 8), c.field);
    EXPECT_EQ(ToUtf8(text), Trimmed(c.field));
    EXPECT_EQ(w.t.display.bells, c.bells);
    EXPECT_EQ(w.t.screen.CursorColumn(), c.endColumn);
}

class EditFieldCharacters : public ::testing::TestWithParam<CharacterCase> {};

// Every character is typed, composed with the one typed right before it, or
// refused with the bell while the text and the cursor stay and the edit goes on.
TEST_P(EditFieldCharacters, AreTypedComposedOrRefused) {
    ExpectTheField(GetParam());
}

// In the Margaret case "Li " replaces "Mar", the wide character rings and leaves the cursor on the
// g, and " Wei" replaces "gare", so the t remains and the cursor ends at 18. A mark changes the
// cell typed just before and takes none itself: a with two marks in turn is one character, and the
// cursor is at 12. That holds in insert mode and on the last cell too. A mark is refused when a
// cursor move came between, or when no single character exists for the pair, as for x with an
// acute.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, EditFieldCharacters,
    ::testing::Values(
        CharacterCase{"Ascii", "", "Az~", "Az~     ", 0, 14},
        CharacterCase{"Latin1", "", "\u00e9\u00df\u00ff", "\u00e9\u00df\u00ff     ", 0, 14},
        CharacterCase{"Euro", "", "5\u20ac", "5\u20ac      ", 0, 13},
        CharacterCase{"ReplacementCharacter", "", "\ufffd", "\ufffd       ", 0, 12},
        CharacterCase{"CjkIsRefusedAndTheRestStays", "Margaret", "Li \u738b Wei", "Li  Weit", 1,
                      18},
        CharacterCase{"EmojiIsRefused", "", "I \U0001F600t", "I t     ", 1, 14},
        CharacterCase{"FlagHalvesAreRefused", "", "\U0001F1E9\U0001F1EA", "        ", 2, 11},
        CharacterCase{"CombiningMarkComposes", "", "Rene\u0301e", "Ren\u00e9e   ", 0, 16},
        CharacterCase{"MarksComposeInTurn", "", "a\u0308\u0304", "\u01df       ", 0, 12},
        CharacterCase{"ComposingInInsertMode", "ab", "<Ins>e\u0301", "\u00e9ab     ", 0, 12},
        CharacterCase{"ComposingOnTheLastCell", "", "abcdefge\u0301", "abcdefg\u00e9", 0, 18},
        CharacterCase{"MarkWithoutAComposition", "", "x\u0301y", "xy      ", 1, 13},
        CharacterCase{"MarkAfterACursorMove", "", "e<Left><Right>\u0301", "e       ", 1, 12},
        CharacterCase{"MarkAtTheStart", "", "\u0301a", "a       ", 1, 12},
        CharacterCase{"ZeroWidthJoiner", "", "a\u200db", "ab      ", 1, 13},
        CharacterCase{"HangulVowelJamo", "", "a\u1161", "a       ", 1, 12},
        CharacterCase{"UnassignedCodePoint", "", "a\u0378", "a       ", 1, 12}),
    testing::ByCaseName());

class EditFieldLostKeys : public ::testing::TestWithParam<CharacterCase> {};

// A typed character that the field loses (typed over the one the key before
// left in the last cell, or pushed out in insert mode) sounds the bell; the
// field changes as it always has. Typing over what was there is no loss.
TEST_P(EditFieldLostKeys, SoundTheBell) {
    ExpectTheField(GetParam());
}

// "toolongn" fills the 8 cells without a loss; a, m and e then each replace the letter typed just
// before in the last cell, which makes 3 bells and leaves "toolonge". After End, X replaces the h
// that was there and is silent, while Y replaces the X and rings. Inserting XY before "abcdefgh"
// pushes out h and then g, so 2 bells; before "abcdef" it pushes out two blanks, so none. A
// composing mark loses nothing, but the x typed over the composed character does.
INSTANTIATE_TEST_SUITE_P(
    Table, EditFieldLostKeys,
    ::testing::Values(
        CharacterCase{"TypedPastTheLastCell", "", "toolongname", "toolonge", 3, 18},
        CharacterCase{"TypedIntoTheEmptyLastCell", "", "toolongn", "toolongn", 0, 18},
        CharacterCase{"TypedOverAFullField", "07-14-20", "12-25-26", "12-25-26", 0, 18},
        CharacterCase{"TypedAtTheLastCellAfterAMove", "abcdefgh", "<End>XY", "abcdefgY", 1, 18},
        CharacterCase{"InsertPushingACharacterOut", "abcdefgh", "<Ins>XY", "XYabcdef", 2, 13},
        CharacterCase{"InsertPushingBlanksOut", "abcdef", "<Ins>XY", "XYabcdef", 0, 13},
        CharacterCase{"InsertAtTheLastCellOfAFullField", "abcdefgh", "<End><Ins>X", "abcdefgX", 1,
                      18},
        CharacterCase{"AMarkComposedOnTheLastCellIsKept", "", "abcdefge\u0301x", "abcdefgx", 1,
                      18}),
    testing::ByCaseName());

class EditFieldPastes : public ::testing::TestWithParam<CharacterCase> {};

// A paste of one line goes in at the cursor as insert-mode typing would put
// it, whatever the mode, and the cursor goes on after it; one that does not
// fit (it would push anything but blanks out) is refused whole with the bell,
// the field as it was. A paste never ends the edit: the Enter after it does.
TEST_P(EditFieldPastes, GoInWholeOrAreRefusedWithTheBell) {
    ExpectTheField(GetParam());
}

// "abcdefg" has one blank left, so pasting 2 characters would push out the g and is refused. The
// date is refused for the same reason, although typing the same 8 characters over it is accepted.
// A line break at the end does not make a second line. Inside a paste the control characters go
// and a tab becomes a blank; if nothing is left, the field stays as it is without a bell. The
// literal with \x01 is split because a hex escape would take the following b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, EditFieldPastes,
    ::testing::Values(
        CharacterCase{"IntoAnEmptyField", "", "<paste:Smith>", "Smith   ", 0, 16},
        CharacterCase{"AtTheCursor", "ab", "<Right><paste:XY>", "aXYb    ", 0, 14},
        CharacterCase{"InsertedInOverwriteMode", "abcdef", "<paste:XY>", "XYabcdef", 0, 13},
        CharacterCase{"TypingGoesOnInTheMode", "abc", "<Ins><paste:X>Y", "XYabc   ", 0, 13},
        CharacterCase{"FillingTheFieldToItsEnd", "", "<paste:12345678>", "12345678", 0, 18},
        CharacterCase{"LongerThanTheField", "", "<paste:123456789>", "        ", 1, 11},
        CharacterCase{"PushingTextOut", "abcdefg", "<paste:XY>", "abcdefg ", 1, 11},
        CharacterCase{"OverTheOfferedDate", "07-14-20", "<paste:12-25-26>", "07-14-20", 1, 11},
        CharacterCase{"OfTwoLines", "", "<paste:ab\ncd>", "        ", 1, 11},
        CharacterCase{"WithALineBreakAtTheEnd", "", "<paste:ab\r\n>", "ab      ", 0, 13},
        CharacterCase{"EscAndControlsInsideAreDropped", "",
                      "<paste:a\x1b\x01"
                      "b\tc>",
                      "ab c    ", 0, 15},
        CharacterCase{"MarksComposed", "", "<paste:Rene\u0301e>", "Ren\u00e9e   ", 0, 16},
        CharacterCase{"AWideCharacterInside", "", "<paste:Li \u738b>", "        ", 1, 11},
        CharacterCase{"NothingButControls", "ab", "<paste:\x1b\x07>", "ab      ", 0, 11}),
    testing::ByCaseName());

// Where the caller has fields or lines below, it is asked about a paste the
// field cannot take; the edit ends with Key::Paste when it takes it, the text
// as it was; when it does not, the bell, and the edit goes on.
TEST(EditField, APasteBeyondTheFieldIsTheCallers) {
    // Each answer gets a console of its own, since a taken paste ends the edit with x and Enter
    // still unread in the queue.
    for (bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "refused");
        WatchedConsole w;
        // Left puts the cursor back on the b, so the handler should see position 2, counted from
        // 1.
        w.Play("ab<Left><paste:one\ntwo>x<Enter>");
        w.t.screen.MoveCursor(kRow, 11);
        Text text = ToText("");
        std::vector<Text> asked;
        std::string workingAsked;
        int positionAsked = 0;
        // Receives the cells as edited so far, padded to the field's 8, and the paste already
        // split into lines without their breaks. Its result decides whether the edit ends or goes
        // on.
        auto beyond = [&](const Text& working, int position, const std::vector<Text>& lines) {
            workingAsked = ToUtf8(working);
            positionAsked = position;
            asked = lines;
            return taken;
        };
        KeyCode endKey = EditField(w.console, text, 11, 18, beyond);
        EXPECT_EQ(workingAsked, "ab      ");
        EXPECT_EQ(positionAsked, 2);
        EXPECT_EQ(asked, (std::vector<Text>{U"one", U"two"}));
        EXPECT_EQ(endKey, taken ? Key::Paste : Key::Enter);
        // When the paste is taken, its lines are not in the text: placing them is left to the
        // caller. When it is refused, the x is typed over the b under the cursor.
        EXPECT_EQ(ToUtf8(text), taken ? "ab" : "ax");
        EXPECT_EQ(w.t.display.bells, taken ? 0 : 1);
    }
}

struct ShapeCase {
    const char* name;
    bool monochrome;
    std::string keys;
    // One shape for each key, as there is one wait before each. In the colour case the wait before
    // the first Ins has the overwrite shape {6, 7}, the next three have the insert shape {3, 7},
    // and the wait after the second Ins has {6, 7} again.
    std::vector<CursorShape> shapeAtEachWait;
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

class EditFieldCursor : public ::testing::TestWithParam<ShapeCase> {};

// The cursor is shown at every wait, in the shape of the mode.
TEST_P(EditFieldCursor, TakesTheShapeOfTheMode) {
    const ShapeCase& c = GetParam();
    WatchedConsole w;
    w.t.display.monochrome = c.monochrome;
    w.Play(c.keys);
    // A shape that neither mode uses, so the one seen at the first wait must have been set by the
    // editor.
    w.t.screen.SetCursorShape(0, 0);
    w.t.screen.MoveCursor(kRow, 11);
    Text text;
    EditField(w.console, text, 11, 18);
    // Stops the test on a different count, because the loop below uses the same index for both
    // vectors.
    ASSERT_EQ(w.watcher.waits.size(), c.shapeAtEachWait.size());
    for (std::size_t i = 0; i < c.shapeAtEachWait.size(); ++i) {
        EXPECT_TRUE(w.watcher.waits[i].visible) << "wait " << i + 1;
        EXPECT_EQ(w.watcher.waits[i].shape, c.shapeAtEachWait[i]) << "wait " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EditFieldCursor,
                         ::testing::Values(ShapeCase{"Colour",
                                                     false,
                                                     "<Ins>a<Bs><Ins><Enter>",
                                                     {{6, 7}, {3, 7}, {3, 7}, {3, 7}, {6, 7}}},
                                           ShapeCase{
                                               "Monochrome",
                                               true,
                                               "<Ins>a<Del><Ins><Enter>",
                                               {{11, 12}, {6, 12}, {6, 12}, {6, 12}, {11, 12}}}),
                         testing::ByCaseName());

TEST(EditField, EveryCallStartsInOverwriteMode) {
    WatchedConsole w;
    // Holds the keys of both calls. The first call turns insert mode on and ends at Enter; X and
    // the second Enter are left for the second call. If the mode carried over, X would give "Xabc"
    // instead of "Xbc".
    w.Play("<Ins><Enter>X<Enter>");
    w.t.screen.MoveCursor(kRow, 11);
    Text first = ToText("abc");
    EditField(w.console, first, 11, 18);
    EXPECT_EQ(w.t.screen.Shape(), (CursorShape{3, 7})) << "insert shape left as it is";

    w.t.screen.MoveCursor(kRow, 11);
    Text second = ToText("abc");
    EditField(w.console, second, 11, 18);
    EXPECT_EQ(ToUtf8(second), "Xbc");
    // Waits 0 and 1 belong to the first call, for Ins and Enter, so index 2 is the first wait of
    // the second call.
    EXPECT_EQ(w.watcher.waits[2].shape, (CursorShape{6, 7}));
}

struct RedrawCase {
    const char* name;
    std::string text;
    int startColumn;
    std::string keys;
    // Counts from 1, unlike the index into the watcher's waits. In "<Ins>X<Enter>" the X is the
    // second key, so its mark is 2.
    int markAtWait;  // the wait before the key whose drawing is measured
    std::string redrawnColumns;
    friend void PrintTo(const RedrawCase& c, std::ostream* out) { *out << c.name; }
};

class EditFieldRedraw : public ::testing::TestWithParam<RedrawCase> {};

// Before the measured key the field is repainted in 2 on 3; the cells in 7 on 0
// afterwards are the ones the editor drew again.
TEST_P(EditFieldRedraw, DrawsOnlyWhatChanged) {
    const RedrawCase& c = GetParam();
    WatchedConsole w;
    w.Play(c.keys);
    // Must be set before the call. Recolouring at that wait covers up the first drawing of the
    // field and the effect of earlier keys, so what is found in 7 on 0 was drawn later. The keys
    // after the measured one count as well, Enter included, and may draw nothing.
    w.watcher.beforeWait = [&](int waitNumber) {
        if (waitNumber == c.markAtWait) {
            Recolour(w.t.screen, kRow, 11, 18, 2, 3);
        }
    };
    Fill(w.t.screen, kRow, 1, kScreenColumns, U'#', 2, 3);
    w.t.screen.SetColour(7, 0);
    w.t.screen.MoveCursor(kRow, c.startColumn);
    Text text = ToText(c.text);
    EditField(w.console, text, 11, 18);
    EXPECT_EQ(ColumnsInColour(w.t.screen, kRow, 7, 0), c.redrawnColumns);
}

// Overwriting and composing touch the one cell at 13. Inserting, deleting and Backspace redraw
// from the changed cell to the end of the field: Backspace from 14 gives 13 to 18 in both modes,
// and Delete at 16 gives 16 to 18. An empty string means that no cell was drawn, as for cursor
// moves and a refused character.
INSTANTIATE_TEST_SUITE_P(
    Table, EditFieldRedraw,
    ::testing::Values(
        RedrawCase{"OverwriteTypingOneCell", "abcdef", 13, "X<Enter>", 1, "13"},
        RedrawCase{"ComposingOneCell", "abcdef", 13, "<Ins>e\u0301<Enter>", 3, "13"},
        RedrawCase{"RefusingNothing", "abcdef", 13, "\u738b<Enter>", 1, ""},
        RedrawCase{"InsertTypingToTheEnd", "abcdef", 13, "<Ins>X<Enter>", 2, "13-18"},
        RedrawCase{"BackspaceToTheEnd", "abcdef", 14, "<Bs><Enter>", 1, "13-18"},
        RedrawCase{"InsertBackspaceToTheEnd", "abcdef", 14, "<Ins><Bs><Enter>", 2, "13-18"},
        RedrawCase{"DeleteToTheEnd", "abcdef", 16, "<Del><Enter>", 1, "16-18"},
        RedrawCase{"MovesDrawNothing", "abcdef", 13, "<Left><Right><Home><End><Ins><Enter>", 1, ""},
        RedrawCase{"BackspaceLeavingDrawsNothing", "abc", 11, "<Bs>", 1, ""}),
    testing::ByCaseName());

// The field must lie within columns 1 to 80 and have at least one cell. The three calls break one
// rule each: a last column of 81, a first column of 0, and a last column before the first. A
// cursor outside the field, in contrast, is accepted and moved to its nearer end.
TEST(EditField, ColumnsOffTheScreenAreAProgrammingError) {
    WatchedConsole w;
    w.t.screen.MoveCursor(kRow, 11);
    Text text;
    EXPECT_THROW(EditField(w.console, text, 75, 81), std::logic_error);
    EXPECT_THROW(EditField(w.console, text, 0, 10), std::logic_error);
    EXPECT_THROW(EditField(w.console, text, 20, 19), std::logic_error);
}

}  // namespace
}  // namespace vexaline
