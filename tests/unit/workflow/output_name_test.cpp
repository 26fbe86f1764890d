// The destination prompt: its layout, the entry rules in their order, the
// directory from DF and the device words.
#include "workflow/output_name.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/case_name.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::TestConsole;

// The row where the cursor stands when the prompt is called. The title goes on this row, the hint
// one below and the field two below, so 20 keeps all three inside the window of rows 3 to 24.
constexpr int kPromptRow = 20;

struct NameCase {
    std::string name;
    // Unset and set to an empty text are separate cases, though both must give a bare file name.
    std::optional<std::string> directory;  // DF; nothing when unset
    std::function<void(testing::ScriptedKeyboard&)> keys;
    // The full result: directory, upper-case name and extension for a file, or the bare word for a
    // device or END.
    std::string outputName;
    // Padded with blanks to the full 8 columns, because the test reads the field straight from the
    // screen.
    std::string fieldShownLast;  // the field's 8 columns when the prompt ended
};

// GoogleTest finds this by the argument's type and uses it to show a case by its name.
void PrintTo(const NameCase& nameCase, std::ostream* out) {
    *out << nameCase.name;
}

class OutputNames : public ::testing::TestWithParam<NameCase> {};

// All keys are scripted before the call, since the prompt reads them until it has a name it
// accepts.
TEST_P(OutputNames, FollowTheEntryRules) {
    const NameCase& nameCase = GetParam();
    TestConsole t;
    t.screen.SetTextWindow(3, 24);
    // Sets DF only when the case gives a value, so that an unset variable is really absent.
    if (nameCase.directory) {
        t.environment.variables["DF"] = *nameCase.directory;
    }
    nameCase.keys(t.keyboard);
    t.screen.MoveCursor(kPromptRow, 1);

    std::string outputName = AskOutputName(t.console);

    EXPECT_EQ(outputName, nameCase.outputName);
    // Keys left over would mean that a cut name was accepted at the first Enter, without waiting
    // for the second.
    EXPECT_EQ(t.keyboard.Remaining(), 0u) << "the prompt ended early";
    // The field keeps the spelling as typed; only the returned name is in upper case.
    EXPECT_EQ(t.Row(kPromptRow + 2, 36, 8), nameCase.fieldShownLast);
}

// For names accepted at the first Enter. The text is captured by value because the keys are
// scripted later, when the test runs.
auto Typed(std::string text) {
    return [text](testing::ScriptedKeyboard& keys) { keys.Type(text).Key(Key::Enter); };
}

// A file name gets DF in front, a device word does not: "con" with DF set to /mail is still CON.
// For "my file" the first Enter cuts at the blank and shows "my" again, and the second accepts it
// as MY.VXN. A "b" typed between the two replaces the "m", as the new round starts at the field's
// first column, and gives BY.VXN.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputNames,
    ::testing::Values(
        NameCase{"BareNameWithoutDf", std::nullopt, Typed("smith"), "SMITH.VXN", "smith   "},
        NameCase{"BareNameWithEmptyDf", "", Typed("smith"), "SMITH.VXN", "smith   "},
        NameCase{"DfGetsItsSlash", "/home/ann/mail", Typed("smith"), "/home/ann/mail/SMITH.VXN",
                 "smith   "},
        NameCase{"DfKeepsItsOwnSlash", "/home/ann/mail/", Typed("smith"),
                 "/home/ann/mail/SMITH.VXN", "smith   "},
        NameCase{"UpperCaseBeyondAscii", std::nullopt, Typed("müller"), "MÜLLER.VXN", "müller  "},
        NameCase{"ScreenInAnyCase", "/mail", Typed("con"), "CON", "con     "},
        NameCase{"PrinterInAnyCase", "/mail", Typed("Prn"), "PRN", "Prn     "},
        NameCase{"EndInAnyCase", "/mail", Typed("eNd"), "END", "eNd     "},
        NameCase{"DeviceWordWithMoreIsAFile", std::nullopt, Typed("cons"), "CONS.VXN", "cons    "},
        // A cut name is shown again and needs a second Enter; the second
        // round edits what is left of it.
        NameCase{"BlankCutsAndWaitsForASecondEnter", std::nullopt,
                 [](auto& keys) { keys.Type("my file").Key(Key::Enter).Key(Key::Enter); }, "MY.VXN",
                 "my      "},
        NameCase{"SecondRoundEditsTheCutName", std::nullopt,
                 [](auto& keys) { keys.Type("my file").Key(Key::Enter).Type("b").Key(Key::Enter); },
                 "BY.VXN", "by      "},
        NameCase{"DotCuts", std::nullopt,
                 [](auto& keys) { keys.Type("letter.t").Key(Key::Enter).Key(Key::Enter); },
                 "LETTER.VXN", "letter  "},
        NameCase{"BlankCutsBeforeTheDotIsLookedFor", std::nullopt,
                 [](auto& keys) { keys.Type("a b.c").Key(Key::Enter).Key(Key::Enter); }, "A.VXN",
                 "a       "},
        // A "/" cuts too: a letter file is always written in the letter
        // directory itself, never in a directory the name reaches.
        NameCase{"SlashCutsAndWaitsForASecondEnter", "/home/ann/mail",
                 [](auto& keys) { keys.Type("sub/x").Key(Key::Enter).Key(Key::Enter); },
                 "/home/ann/mail/SUB.VXN", "sub     "},
        NameCase{"LeadingSlashLeavesNothing", std::nullopt,
                 [](auto& keys) { keys.Type("/x").Key(Key::Enter).Type("z").Key(Key::Enter); },
                 "Z.VXN", "z       "},
        NameCase{"LeadingDigitEmptiesAndEmptyEnterDoesNothing", std::nullopt,
                 [](auto& keys) {
                     // The first Enter empties the field because of the leading digit, the second
                     // finds it empty and is ignored, and only the Enter after "x" ends the
                     // prompt.
                     keys.Type("1st").Key(Key::Enter).Key(Key::Enter).Type("x").Key(Key::Enter);
                 },
                 "X.VXN", "x       "},
        NameCase{"LeadingBlankLeavesNothing", std::nullopt,
                 [](auto& keys) { keys.Type(" ab").Key(Key::Enter).Type("z").Key(Key::Enter); },
                 "Z.VXN", "z       "},
        NameCase{"OtherKeysNeverEndThePrompt", std::nullopt,
                 [](auto& keys) {
                     // Besides not ending the prompt, none of these keys may change the text: the
                     // last Enter still finds "smith" whole.
                     keys.Type("smith").Keys({Key::F10, Key::Esc, Key::Up, Key::Down, Key::Left,
                                              Key::Backspace, Key::Tab, Key::Enter});
                 },
                 "SMITH.VXN", "smith   "}),
    testing::ByCaseName());

TEST(OutputNamePrompt, DrawsTitleAndHintInTheCallersColoursAndTheFieldInSevenOnZero) {
    TestConsole t;
    t.screen.SetTextWindow(3, 24);
    // The window is cleared in 11 on 5 and the text colour then changed to 14, so cells the prompt
    // writes can be told from cells it leaves alone.
    t.screen.SetColour(11, 5);
    t.screen.Clear();
    t.screen.SetColour(14);
    t.screen.MoveCursor(19, 1);
    t.keyboard.Type("smith").Key(Key::Enter);

    std::string outputName = AskOutputName(t.console);

    EXPECT_EQ(t.Row(19, 28, 24), "Create A New Letter File");
    EXPECT_EQ(t.Row(20, 32, 15), "(filename only)");
    EXPECT_EQ(t.Colours(19, 28), "14/5");
    // Column 46 holds the closing bracket, the last of the hint's 15 characters from column 32.
    EXPECT_EQ(t.Colours(20, 46), "14/5");
    EXPECT_EQ(t.Row(21, 36, 8), "smith   ");
    EXPECT_EQ(t.Colours(21, 36), "7/0");
    EXPECT_EQ(t.Colours(21, 43), "7/0");
    // Columns 35 and 44 lie just outside the field. Their unchanged colours show that it covers
    // exactly columns 36 to 43.
    EXPECT_EQ(t.Colours(21, 35), "11/5");
    EXPECT_EQ(t.Colours(21, 44), "11/5");
}

// Once the letter is composed, PgUp leaves the prompt to revise the letter;
// at the first prompt it does what any key the field does not take does.
TEST(AskOutputName, PgUpRevisesOnlyOnceTheLetterIsComposed) {
    // No Enter is scripted: PgUp alone must end this prompt, and the "ab" already typed is given
    // up for an empty result.
    TestConsole next;
    next.screen.SetTextWindow(3, 24);
    next.keyboard.Type("ab").Key(Key::PgUp);
    next.screen.MoveCursor(19, 1);
    EXPECT_EQ(AskOutputNameOrRevise(next.console), std::nullopt);
    EXPECT_EQ(next.keyboard.Remaining(), 0u);

    TestConsole first;
    first.screen.SetTextWindow(3, 24);
    // End puts the cursor behind "ab" wherever PgUp left it, so the "c" is added and not written
    // over the "a".
    first.keyboard.Type("ab").Keys({Key::PgUp, Key::End}).Type("c").Key(Key::Enter);
    first.screen.MoveCursor(kPromptRow, 1);
    EXPECT_EQ(AskOutputName(first.console), "ABC.VXN");
}

}  // namespace
}  // namespace vexaline
