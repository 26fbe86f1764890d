/*
 * Plays scripted keys and pastes into EditAddressForm on a watched console and checks what the
 * form leaves behind: the values, the bells, the cursor, the colours and the text of the screen.
 * Values start as UTF-8 strings, go through ToList into the list the form edits in place, and come
 * back through FromList for comparison. The window and colour must be set and the keys queued
 * before the form is called, since it reads keys until one ends it. Anything to be seen while it
 * runs is recorded by the console's watcher.
 */
#include "widgets/address_form.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/screen_recorder.h"

namespace vexaline {
namespace {

using testing::ColumnsInColour;
using testing::WatchedConsole;

using Fields = std::vector<std::string>;

// Each value starts with a different character, so a letter typed over the first one shows at once
// which field was being edited.
const Fields kSender = {"Ann", "Elm St", "Town", "ST", "12345", "555"};
// Exactly as long as an edited field, which spans columns 35 to 65, so one more character does not
// fit.
const std::string k31(31, 'w');
// Longer than an edited field by 9 characters. The running digits show where it was cut: the first
// 31 end in the fourth 0.
const std::string k40 = "0123456789012345678901234567890123456789";

// The list counts fields from 1 and the vector from 0, hence the shift by one. The vector must
// hold kAddressFieldCount values, as its index is not checked.
TextList ToList(const Fields& values) {
    TextList list(kAddressFieldCount);
    for (int field = 1; field <= kAddressFieldCount; ++field) {
        list[field] = ToText(values[static_cast<std::size_t>(field - 1)]);
    }
    return list;
}

// The way back from ToList, in UTF-8 so that a failed comparison prints readable values.
Fields FromList(const TextList& list) {
    Fields values;
    for (int field = 1; field <= kAddressFieldCount; ++field) {
        values.push_back(ToUtf8(list[field]));
    }
    return values;
}

// The run's frame: the text window on rows 3 to 24, running text in 11 on 5.
void SetUpFrame(TextScreen& screen) {
    // The form is expected to leave this colour in force when it returns, which the key tests
    // check.
    screen.SetTextWindow(3, 24);
    screen.SetColour(11, 5);
}

// The keys to play from a given set of values, with the values and the exact number of bells
// expected afterwards. Both lists give the six fields in the order of the form, Name first and
// Phone last.
struct FormCase {
    const char* name;
    Fields before;
    std::string keys;
    Fields after;
    int bells;
    // Makes googletest print the case's name instead of its members when a case fails.
    friend void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }
};

// Runs both the table of keys and the table of pastes. Typed letters replace what is under the
// cursor, so "Bob" over "Ann" gives "Bob", while a pasted line is inserted, so "Dr. " gives "Dr.
// Ann". A refused paste costs one bell: after <Up><Esc> only the emptied Phone is left for two
// lines, so neither goes in, and Name keeps "Ann".
class AddressFormKeys : public ::testing::TestWithParam<FormCase> {};

// Where the typed letters land shows which field each key moved to.
TEST_P(AddressFormKeys, StoreEveryValueAndMoveAsTheKeySays) {
    const FormCase& c = GetParam();
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    // The script has to end in a key that closes the form, here F10, or the form would go on
    // waiting for more.
    w.Play(c.keys);
    TextList fields = ToList(c.before);
    EditAddressForm(w.console, fields, ToText("Your Name and Address"));
    EXPECT_EQ(FromList(fields), c.after);
    EXPECT_EQ(w.t.display.bells, c.bells);
    // Keys left over would mean that an earlier key closed the form, which the values alone might
    // not show.
    EXPECT_EQ(w.t.keyboard.Remaining(), 0u) << "the form ended before F10";
    EXPECT_EQ(w.t.screen.Foreground(), 11);
    EXPECT_EQ(w.t.screen.Background(), 5);
}

// The rows of kSender are read by their first letters: <Enter>X<Down>Y turns "Elm St" into "Xlm
// St" and "Town" into "Yown". A key that rings also starts the edit of the same field over at its
// first column, with the text kept. So "ab<Tab>Z" first makes "abn" and then "Zbn", and after
// <End><Right> the Z lands on the first w, not the last.
INSTANTIATE_TEST_SUITE_P(Table, AddressFormKeys,
                         ::testing::Values(FormCase{"F10AtOnceChangesNothing", kSender, "<F10>",
                                                    kSender, 0},
                                           FormCase{"F10KeepsWhatWasTyped",
                                                    kSender,
                                                    "Bob<F10>",
                                                    {"Bob", "Elm St", "Town", "ST", "12345", "555"},
                                                    0},
                                           FormCase{"EnterAndDownGoToTheNextField",
                                                    kSender,
                                                    "<Enter>X<Down>Y<F10>",
                                                    {"Ann", "Xlm St", "Yown", "ST", "12345", "555"},
                                                    0},
                                           FormCase{"EnterOnField6GoesToField1",
                                                    kSender,
                                                    "<Down><Down><Down><Down><Down>9<Enter>Z<F10>",
                                                    {"Znn", "Elm St", "Town", "ST", "12345", "955"},
                                                    0},
                                           FormCase{"UpOnField1GoesToField6",
                                                    kSender,
                                                    "<Up>Z<F10>",
                                                    {"Ann", "Elm St", "Town", "ST", "12345", "Z55"},
                                                    0},
                                           FormCase{"UpGoesBack",
                                                    kSender,
                                                    "<Down><Down><Up>Z<F10>",
                                                    {"Ann", "Zlm St", "Town", "ST", "12345", "555"},
                                                    0},
                                           FormCase{"EscEmptiesAndEditsTheFieldAgain",
                                                    kSender,
                                                    "xy<Esc>Q<F10>",
                                                    {"Q", "Elm St", "Town", "ST", "12345", "555"},
                                                    0},
                                           FormCase{"EscTwice",
                                                    kSender,
                                                    "<Esc><Esc><F10>",
                                                    {"", "Elm St", "Town", "ST", "12345", "555"},
                                                    0},
                                           FormCase{"RightAtTheLastColumnRings",
                                                    {k31, "", "", "", "", ""},
                                                    "<End><Right>Z<F10>",
                                                    {"Z" + k31.substr(1), "", "", "", "", ""},
                                                    1},
                                           FormCase{"LeftAtTheFirstColumnRings",
                                                    kSender,
                                                    "<Left>Z<F10>",
                                                    {"Znn", "Elm St", "Town", "ST", "12345", "555"},
                                                    1},
                                           FormCase{"BackspaceAtTheFirstColumnRings",
                                                    kSender,
                                                    "<Bs>Z<F10>",
                                                    {"Znn", "Elm St", "Town", "ST", "12345", "555"},
                                                    1},
                                           FormCase{"TabRingsAndKeepsTheText",
                                                    kSender,
                                                    "ab<Tab>Z<F10>",
                                                    {"Zbn", "Elm St", "Town", "ST", "12345", "555"},
                                                    1},
                                           FormCase{"OtherKeysRingEachTime",
                                                    kSender,
                                                    "<F1><PgDn><#9>Z<F10>",
                                                    {"Znn", "Elm St", "Town", "ST", "12345", "555"},
                                                    3},
                                           // Only a field that is edited is cut to 31 characters.
                                           FormCase{"LongValueCutWhenItsFieldIsEdited",
                                                    {"A", k40, "C", k40, "E", "F"},
                                                    "<Down><F10>",
                                                    {"A", k40.substr(0, 31), "C", k40, "E", "F"},
                                                    0}),
                         testing::ByCaseName());

// A paste of several lines fills the field it lands in and those after it, a
// line each, down to Phone; typing goes on after its last line. One that
// does not fit (more lines than fields left, a line too long for its field)
// is refused whole with the bell.
INSTANTIATE_TEST_SUITE_P(
    Pastes, AddressFormKeys,
    ::testing::Values(
        FormCase{"AnAddressFillsTheForm",
                 {"", "", "", "", "", ""},
                 "<paste:Acme Widgets Ltd\r\n12 Factory Road\r\nSpringfield\r\nIL\r\n62704\r\n"
                 "555-0100\r\n><F10>",
                 {"Acme Widgets Ltd", "12 Factory Road", "Springfield", "IL", "62704", "555-0100"},
                 0},
        FormCase{"FromTheFieldItLandsIn",
                 {"Ann", "", "", "", "", "555"},
                 "<Down><paste:Elm St\nTown\nST>X<F10>",
                 {"Ann", "Elm St", "Town", "STX", "", "555"},
                 0},
        FormCase{"OneLineGoesInAtTheCursor",
                 kSender,
                 "<paste:Dr. ><F10>",
                 {"Dr. Ann", "Elm St", "Town", "ST", "12345", "555"},
                 0},
        FormCase{"NeverRoundToName",
                 kSender,
                 "<Up><Esc><paste:555-0100\nAnn><F10>",
                 {"Ann", "Elm St", "Town", "ST", "12345", ""},
                 1},
        FormCase{"ALineLongerThanItsField",
                 {"", "", "", "", "", ""},
                 "<paste:Acme\n" + k40 + "><F10>",
                 {"", "", "", "", "", ""},
                 1},
        FormCase{"AFirstLineThatDoesNotFitAtTheCursor",
                 {k31, "", "", "", "", ""},
                 "<paste:x\ny><F10>",
                 {k31, "", "", "", "", ""},
                 1}),
    testing::ByCaseName());

// The title is centred on 80 columns, starting at half the space left over, rounded down: 21
// characters give (80 - 21) / 2 = 29, and 33 characters give 23.
TEST(AddressForm, DrawsTheTitleLabelsValuesAndHelpBar) {
    struct TitleCase {
        std::string title;
        int column;
    };
    for (const TitleCase& c : {TitleCase{"Your Name and Address", 29},
                               TitleCase{"Offending Companys Name & Address", 23}}) {
        WatchedConsole w;
        SetUpFrame(w.t.screen);
        // Text on a row the form leaves blank; the expected screen lacks it, so the form must
        // clear the window before it draws.
        w.t.screen.MoveCursor(15, 1);
        w.t.screen.Write("left from before");
        std::string screenAtFirstWait;
        // The screen is taken before the first key is read, as the user first sees it. The hook
        // must be in place before the form is called, and the string it fills must outlive that
        // call.
        w.watcher.beforeWait = [&](int n) {
            if (n == 1) {
                screenAtFirstWait = w.t.Dump();
            }
        };
        w.Play("<F10>");
        TextList fields = ToList(kSender);
        EditAddressForm(w.console, fields, ToText(c.title));

        // Columns count from 1, so a title in column 29 has 28 blanks before it.
        std::string title = std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.title;
        // The title stands on row 4, the fields on rows 6 to 11 and the help bar on rows 24 and
        // 25. Its second line is thus below the text window, which ends at row 24.
        std::string expected =
            "\n\n\n" + title +
            "\n\n"
            "                Name............: Ann\n"
            "              Street............: Elm St\n"
            "                City............: Town\n"
            "               State............: ST\n"
            "                 Zip............: 12345\n"
            "               Phone............: 555\n" +
            std::string(12, '\n') +
            " Enter data. ENTER/DOWN=next field. UP=prev field. ESC=erase field. F10=cont.\n"
            " Edit Line:  {move cursor: LEFT/RIGHT/HOME/END} {also use: INSERT/DELETE/BS}\n";
        EXPECT_EQ(screenAtFirstWait, expected);
        EXPECT_EQ(w.t.Colours(4, c.column), "11/5");
        EXPECT_EQ(ColumnsInColour(w.t.screen, 6, 7, 0), "") << "field 1 drawn again in 11 on 5";
    }
}

// The form is drawn in the colour in force (here 15 on 1); an edited field is
// drawn again in 11 on 5 from column 35 to 65, the others keep their colour.
TEST(AddressForm, RedrawsTheEditedFieldToColumn65) {
    // SetUpFrame is not used here: its 11 on 5 is also the colour of an edited field, and the
    // redrawing could not be told from the first drawing. The keys edit field 1, then field 2,
    // then field 1 again, so rows 6 and 7 change colour and rows 8 to 11 are never visited.
    WatchedConsole w;
    w.t.screen.SetTextWindow(3, 24);
    w.t.screen.SetColour(15, 1);
    w.Play("<Down>Xy<Up><F10>");
    TextList fields = ToList(kSender);
    EditAddressForm(w.console, fields, ToText("Title"));
    EXPECT_EQ(ColumnsInColour(w.t.screen, 6, 11, 5), "35-65");
    EXPECT_EQ(ColumnsInColour(w.t.screen, 7, 11, 5), "35-65");
    // X and y replace the first two letters of "Elm St", and the redrawing leaves the label as it
    // was.
    EXPECT_EQ(w.t.RowTrimmed(7), "              Street............: Xym St");
    for (int row = 8; row <= 11; ++row) {
        EXPECT_EQ(ColumnsInColour(w.t.screen, row, 15, 1), "1-80") << "row " << row;
    }
}

// Seven keys give seven waits. Enter goes from row 6 to row 7, Up returns to row 6, and a second
// Up goes round to row 11. There a and b move the cursor to 36 and 37, and Tab rings and brings it
// back to 35, where F10 is read.
TEST(AddressForm, EveryFieldEditStartsAtColumn35) {
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    w.Play("<Enter><Up><Up>ab<Tab><F10>");
    TextList fields = ToList(kSender);
    EditAddressForm(w.console, fields, ToText("Title"));
    std::vector<std::pair<int, int>> cursorAtWaits;
    for (const auto& wait : w.watcher.waits) {
        cursorAtWaits.emplace_back(wait.row, wait.column);
    }
    std::vector<std::pair<int, int>> expected = {{6, 35},  {7, 35},  {6, 35}, {11, 35},
                                                 {11, 36}, {11, 37}, {11, 35}};
    EXPECT_EQ(cursorAtWaits, expected);
}

// A value longer than its field is shown whole as far as the row reaches, and
// never spills onto the next field's row.
TEST(AddressForm, ShowsLongValuesOnTheirOwnRow) {
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    // From column 35 to the end of the row there is room for 46 characters, so the 40 digits are
    // shown with 6 of the 20 z. The shorter k40 ends at column 74 and is shown whole. F10 comes
    // while field 1 is edited, so neither long value is cut to 31.
    std::string k60 = k40 + std::string(20, 'z');
    w.Play("<F10>");
    TextList fields = ToList({"A", "B", k40, k60, "E", "F"});
    EditAddressForm(w.console, fields, ToText("Title"));
    EXPECT_EQ(w.t.RowTrimmed(8), "                City............: " + k40);
    EXPECT_EQ(w.t.RowTrimmed(9), "               State............: " + k60.substr(0, 46));
    // The row below must still start with its own label and value, untouched by the 14 characters
    // that did not fit.
    EXPECT_EQ(w.t.RowTrimmed(10), "                 Zip............: E");
    EXPECT_EQ(ToUtf8(fields[4]), k60) << "an unvisited field keeps its value";
}

// A stop request ends the form inside a later edit: what was left is kept.
TEST(AddressForm, ValuesAreStoredAsEachFieldIsLeft) {
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    // X makes "Xlm St", which Enter stores on leaving field 2. Y goes into field 3, and Esc
    // empties it and starts its edit again; the stop arrives in that new edit. The empty City in
    // the result shows that Esc stores the field at once.
    w.Play("<Down>X<Enter>Y<Esc>");
    w.t.keyboard.Stop(15);
    TextList fields = ToList(kSender);
    // The form leaves by an exception here, so the values can only be checked because it writes
    // them into the caller's list as it goes.
    EXPECT_THROW(EditAddressForm(w.console, fields, ToText("Title")), StopRequest);
    EXPECT_EQ(FromList(fields), (Fields{"Ann", "Xlm St", "", "ST", "12345", "555"}));
}

// The first run ends on field 2. In the second, Y changes "Ann" to "Ynn", which shows that the
// form does not remember where it was left; only the list carries over between the calls.
TEST(AddressForm, ShownAgainStartsAtField1WithTheValuesLeft) {
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    w.Play("<Down>X<F10>");
    TextList fields = ToList(kSender);
    EditAddressForm(w.console, fields, ToText("Title"));
    w.Play("Y<F10>");
    EditAddressForm(w.console, fields, ToText("Title"));
    EXPECT_EQ(FromList(fields), (Fields{"Ynn", "Xlm St", "Town", "ST", "12345", "555"}));
    // The second drawing takes its text from the list, so the value typed in the first run is on
    // the screen although its field was not visited again.
    EXPECT_EQ(w.t.RowTrimmed(7), "              Street............: Xlm St");
}

// PgUp leaves the form from any field with the values as they stand, the one
// being typed included, and without the bell: the caller goes back a screen.
TEST(AddressForm, PgUpLeavesWithTheValuesAsTheyStand) {
    WatchedConsole w;
    SetUpFrame(w.t.screen);
    // Two Downs reach City, where "Ci" over "Town" gives "Ciwn". PgUp must store this half-typed
    // value before the form returns.
    w.Play("<Down><Down>Ci<PgUp>");
    TextList fields = ToList(kSender);
    // The returned key is how a caller tells going back from going on. PgDn has no such meaning in
    // the form and only rings, as the table of keys shows.
    EXPECT_EQ(EditAddressForm(w.console, fields, ToText("Title")), Key::PgUp);
    EXPECT_EQ(FromList(fields), (Fields{"Ann", "Elm St", "Ciwn", "ST", "12345", "555"}));
    EXPECT_EQ(w.t.display.bells, 0);
    EXPECT_EQ(w.t.keyboard.Remaining(), 0u);
}

}  // namespace
}  // namespace vexaline
