// Whole runs of the main sequence on the model screen with scripted keys.
#include "workflow/letter_workflow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>

#include "support/case_name.h"
#include "support/letter_script.h"
#include "support/test_console.h"
#include "workflow/letter_number.h"

namespace vexaline {
namespace {

using testing::FormLetter;
using testing::RunStep;
using testing::ScriptedKeyboard;
using testing::SetKeys;
using testing::TestConsole;

struct WholeRun {
    explicit WholeRun(const std::vector<FormLetter>& letters = testing::SampleLetters()) {
        t.files.dataFiles["LETTERS"] = testing::LettersFile(letters);
        t.files.dataFiles["FROM_WHO"] = testing::SendersFile();
    }

    // Plays the run; with stopAt, the run is stopped there and the stop's
    // signal is returned.
    std::optional<int> Play(const std::vector<RunStep>& run,
                            const std::optional<std::string>& stopAt = std::nullopt) {
        testing::ScriptRun(t.keyboard, run, stopAt);
        try {
            RunLetterWorkflow(t.console, state);
        } catch (const StopRequest& stop) {
            return stop.signal;
        }
        return std::nullopt;
    }

    TestConsole t;
    LetterState state;
};

TEST(LetterWorkflow, EndAtTheFirstPromptEndsAtOnce) {
    TestConsole t;  // no data files: reading one would fail
    t.keyboard.Type("eNd").Key(Key::Enter);
    LetterState state;

    RunLetterWorkflow(t.console, state);

    EXPECT_EQ(state.outputName, "END");
    EXPECT_EQ(state.stage, LetterStage::Ended);
    EXPECT_EQ(state.outputLineCount, 0);
    EXPECT_TRUE(t.files.written.empty());
    EXPECT_TRUE(t.files.printed.empty());
    EXPECT_EQ(t.keyboard.Remaining(), 0U);
    // The window is the whole screen again, cleared in 7 on 0.
    EXPECT_EQ(t.screen.WindowTop(), 1);
    EXPECT_EQ(t.screen.WindowBottom(), 25);
    EXPECT_EQ(t.Dump(), std::string(25, '\n'));
    for (int row : {1, 2, 13, 25}) {
        EXPECT_EQ(t.Colours(row, 40), "7/0") << "row " << row;
    }
    EXPECT_EQ(t.screen.CursorRow(), 1);
    EXPECT_EQ(t.screen.CursorColumn(), 1);
}

struct LetterRunCase {
    const char* name;
    std::function<void(std::vector<RunStep>&)> change;
    std::vector<std::string> expected;
    friend void PrintTo(const LetterRunCase& c, std::ostream* out) { *out << c.name; }
};

class LetterRuns : public ::testing::TestWithParam<LetterRunCase> {};

TEST_P(LetterRuns, ComposeTheLetterAndDeliverIt) {
    const LetterRunCase& c = GetParam();
    WholeRun run;
    std::vector<RunStep> steps = testing::StandardRun();
    c.change(steps);

    ASSERT_EQ(run.Play(steps), std::nullopt);

    EXPECT_EQ(testing::LetterLines(run.state), c.expected);
    EXPECT_EQ(run.t.keyboard.Remaining(), 0U);
    EXPECT_EQ(run.state.stage, LetterStage::Ended);
    EXPECT_EQ(run.t.files.written.count("SMITH.VXN"), 1U);
    EXPECT_EQ(run.t.Dump(), std::string(25, '\n'));
}

const std::vector<std::string> kCompanyBlock = {"     To:",      "     Acme Corp",
                                                "     9 Elm Rd", "     Shelbyville IL, 62565",
                                                "     555-0100", ""};

// Heading, sender and company blocks, the bare attention label, the body lines
// and the empty line after them, the paragraphs of the standard run, the
// closing: the letter with everything around its body as the standard run has it.
std::vector<std::string> Letter(const std::vector<std::string>& senderBlock,
                                const std::vector<std::string>& companyBlock,
                                const std::vector<std::string>& body,
                                const std::string& signature) {
    std::vector<std::string> letter = {"     Complaint Letter Of July 14, 2026", ""};
    letter.insert(letter.end(), senderBlock.begin(), senderBlock.end());
    letter.insert(letter.end(), companyBlock.begin(), companyBlock.end());
    letter.insert(letter.end(), {"     Attn: ", ""});
    letter.insert(letter.end(), body.begin(), body.end());
    letter.insert(
        letter.end(),
        {"", "         My complaint is about the bill.", "", "         I don't like waiting.", "",
         "         The facts are these.", "", "         This is what I want done.  A refund.", "",
         "", "     Sincerely,", "", "", "", "     " + signature});
    return letter;
}

const std::vector<std::string> kAnnSmith = {"     From:", "     Ann Smith", "     1 Main St",
                                            "     Springfield IL, 62701", ""};

INSTANTIATE_TEST_SUITE_P(
    Runs, LetterRuns,
    ::testing::Values(
        LetterRunCase{"BigShotsLetter", [](std::vector<RunStep>&) {},
                      Letter(kAnnSmith, kCompanyBlock, {"     To the president of the company:"},
                             "Ann Smith")},
        // Letter 1 with its number set to 12: both characters are written over
        // the digit and the one after it.
        LetterRunCase{"FormLetterOneNumbered",
                      [](std::vector<RunStep>& run) {
                          SetKeys(run, "letter menu", [](ScriptedKeyboard& k) { k.Type("1"); });
                          SetKeys(run, "letter keys",
                                  [](ScriptedKeyboard& k) { k.Type("12").Key(Key::Enter); });
                          SetKeys(run, "number pause", [](ScriptedKeyboard& k) { k.Idle(2); });
                          SetKeys(run, "after letter", [](ScriptedKeyboard&) {});
                      },
                      Letter(kAnnSmith, kCompanyBlock,
                             {"     Dear Sir or Madam:", "     ", "     This is letter 12of 2."},
                             "Ann Smith")},
        // Letter 2 names the computer in both labels.
        LetterRunCase{"ComputerLetter",
                      [](std::vector<RunStep>& run) {
                          SetKeys(run, "letter menu", [](ScriptedKeyboard& k) { k.Type("2"); });
                          SetKeys(run, "sender menu", [](ScriptedKeyboard& k) { k.Type("2"); });
                      },
                      Letter({"     From the computer of:", "     Bob Lee", "     2 Oak Ave",
                              "     Dayton OH, 45402", "     937-555-0111", ""},
                             {"     To the computer of:", "     Acme Corp", "     9 Elm Rd",
                              "     Shelbyville IL, 62565", "     555-0100", ""},
                             {"     To the computer in charge:", "     Please correct my account."},
                             "Bob Lee")},
        // A typed letter ended with F10 on its first line counts the empty
        // line after it, which the letter shows as five blanks.
        LetterRunCase{"TypedLetter",
                      [](std::vector<RunStep>& run) {
                          SetKeys(run, "letter menu", [](ScriptedKeyboard& k) { k.Type("4"); });
                          SetKeys(run, "letter keys", [](ScriptedKeyboard& k) {
                              k.Type("I want my money back.").Key(Key::F10);
                          });
                      },
                      Letter(kAnnSmith, kCompanyBlock,
                             {"         Dear I want my money back.", "     "}, "Ann Smith")},
        // "..... Add your own." leaves the sender's form empty; F10 on it while
        // it is incomplete brings it back with what was typed, until Name to
        // Zip are filled.
        LetterRunCase{
            "SenderTypedIn",
            [](std::vector<RunStep>& run) {
                SetKeys(run, "sender menu", [](ScriptedKeyboard& k) { k.Type("3"); });
                SetKeys(run, "sender form", [](ScriptedKeyboard& k) {
                    k.Type("Zed Zane").Key(Key::F10);
                    k.Key(Key::Down).Type("7 Fir St").Key(Key::Enter);
                    k.Type("Troy").Key(Key::Enter).Type("NY").Key(Key::F10);
                    k.Keys({Key::Down, Key::Down, Key::Down, Key::Down});
                    k.Type("12180").Key(Key::F10);
                });
            },
            Letter({"     From:", "     Zed Zane", "     7 Fir St", "     Troy NY, 12180", ""},
                   kCompanyBlock, {"     To the president of the company:"}, "Zed Zane")},
        // Typed on at once, the first key of the next screen cuts the pauses
        // after the date and the attention line short and is not lost: the
        // sender menu takes the 1 and the first paragraph its first letter.
        LetterRunCase{"TypedAheadThroughThePauses",
                      [](std::vector<RunStep>& run) {
                          SetKeys(run, "date pause", [](ScriptedKeyboard&) {});
                          SetKeys(run, "attention pause", [](ScriptedKeyboard&) {});
                      },
                      Letter(kAnnSmith, kCompanyBlock, {"     To the president of the company:"},
                             "Ann Smith")},
        // The company's name and address pasted whole into its form.
        LetterRunCase{
            "CompanyPasted",
            [](std::vector<RunStep>& run) {
                SetKeys(run, "company form", [](ScriptedKeyboard& k) {
                    k.Paste("Acme Corp\n9 Elm Rd\nShelbyville\nIL\n62565\n555-0100").Key(Key::F10);
                });
            },
            Letter(kAnnSmith, kCompanyBlock, {"     To the president of the company:"},
                   "Ann Smith")}),
    testing::ByCaseName());

// F10 on a form that lacks a field does not end it: the form comes back, and
// the bell says so each time.
TEST(LetterWorkflow, AnIncompleteFormComesBackWithTheBell) {
    WholeRun run;
    std::vector<RunStep> steps = testing::StandardRun();
    SetKeys(steps, "sender menu", [](ScriptedKeyboard& k) { k.Type("3"); });
    SetKeys(steps, "sender form", [](ScriptedKeyboard& k) {
        k.Type("Zed Zane").Key(Key::F10);
        k.Key(Key::Down).Type("7 Fir St").Key(Key::Enter);
        k.Type("Troy").Key(Key::Enter).Type("NY").Key(Key::Enter).Key(Key::F10);
        k.Keys({Key::Down, Key::Down, Key::Down, Key::Down});
        k.Type("12180").Key(Key::F10);
    });
    ASSERT_EQ(run.Play(steps), std::nullopt);
    EXPECT_EQ(run.t.display.bells, 2);
}

// The number of form letter 1, seen at the pause after its field.
struct NumberCase {
    const char* name;
    std::vector<std::string> letterOne;
    std::function<void(ScriptedKeyboard&)> keys;
    int row;                // a row of the menu's listing after the edit
    std::string rowText;    // that row, trimmed
    std::string lineThree;  // body line 3 afterwards
    int fieldColumn;        // the field's first column, 0 when there is no field
    friend void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }
};

class FormLetterNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormLetterNumber, OverwritesLineThreeFromItsFirstDigit) {
    const NumberCase& c = GetParam();
    std::vector<FormLetter> letters = testing::SampleLetters();
    letters[0].lines = c.letterOne;
    WholeRun run(letters);
    std::vector<RunStep> steps = testing::StandardRun();
    SetKeys(steps, "letter menu", [](ScriptedKeyboard& k) { k.Type("1"); });
    SetKeys(steps, "letter keys", c.keys);

    // Stopped in the pause that follows: the pause is reached on every path,
    // before the date is asked.
    ASSERT_EQ(run.Play(steps, "number pause"), SIGTERM);

    EXPECT_EQ(run.state.stage, LetterStage::ChoosingLetter);
    EXPECT_EQ(run.t.keyboard.Remaining(), 0U);
    const LetterAnswers& answers = run.state.answers;
    EXPECT_EQ(ToUtf8(NumberedLine(answers.body.lines[3], answers.letterNumber.value_or(Text()))),
              c.lineThree);
    EXPECT_EQ(run.t.RowTrimmed(c.row), c.rowText);
    if (c.fieldColumn > 0) {
        EXPECT_EQ(run.t.Colours(c.row, c.fieldColumn), "11/5");
    }
}

// With three form letters the chosen letter's lines stand from row 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormLetterNumber,
    ::testing::Values(NumberCase{"EnterAtOnce",
                                 {"Dear Sir:", "", "I wrote 3 times."},
                                 [](ScriptedKeyboard& k) { k.Key(Key::Enter); },
                                 18,
                                 "    I wrote 1 times.",
                                 "I wrote 1 times.",
                                 13},
                      // The field's text and one blank are written back: the character
                      // after the two digits is blanked on the screen, not in the letter.
                      NumberCase{"TwoDigits",
                                 {"Dear Sir:", "", "This is letter 1 of 2."},
                                 [](ScriptedKeyboard& k) { k.Type("12").Key(Key::Enter); },
                                 18,
                                 "    This is letter 12 f 2.",
                                 "This is letter 12of 2.",
                                 20},
                      NumberCase{"EmptiedField",
                                 {"Dear Sir:", "", "I wrote 3 times."},
                                 [](ScriptedKeyboard& k) {
                                     k.Keys({Key::Delete, Key::Enter});
                                 },
                                 18,
                                 "    I wrote   times.",
                                 "I wrote 3 times.",
                                 13},
                      NumberCase{"DigitLastOnItsLine",
                                 {"Dear Sir:", "", "Complaint number 7"},
                                 [](ScriptedKeyboard& k) { k.Type("45").Key(Key::Enter); },
                                 18,
                                 "    Complaint number 45",
                                 "Complaint number 4",
                                 22},
                      // The field stands on the row of the last line shown; the number goes
                      // into line 3 all the same.
                      NumberCase{"LongerLetter",
                                 {"Dear Sir:", "", "Ref 5", "Line four.", "Line five."},
                                 [](ScriptedKeyboard& k) { k.Type("9").Key(Key::Enter); },
                                 20,
                                 "    Line9 ive.",
                                 "Ref 9",
                                 9},
                      NumberCase{"NoDigit",
                                 {"Dear Sir:", "", "No number here."},
                                 [](ScriptedKeyboard&) {},
                                 18,
                                 "    No number here.",
                                 "No number here.",
                                 0},
                      // A digit in column 80 leaves no room for the two-column field.
                      NumberCase{"DigitAtTheRowsEnd",
                                 {"Dear Sir:", "", std::string(75, 'x') + "7"},
                                 [](ScriptedKeyboard&) {},
                                 18,
                                 "    " + std::string(75, 'x') + "7",
                                 std::string(75, 'x') + "7",
                                 0},
                      NumberCase{"FewerThanThreeLines",
                                 {"Dear Sir:", "Short."},
                                 [](ScriptedKeyboard&) {},
                                 17,
                                 "    Short.",
                                 "",
                                 0}),
    testing::ByCaseName());

// Where a typed letter's block stands: below the menu while its ten lines fit.
struct PlacementCase {
    const char* name;
    int formLetters;
    int blockRow;
    bool menuCleared;  // the menu's rows made room for the block
    friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
};

class TypedLetterPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TypedLetterPlacement, PutsTheBlockWhereItsTenLinesFit) {
    const PlacementCase& c = GetParam();
    std::vector<FormLetter> letters;
    for (int i = 1; i <= c.formLetters; ++i) {
        letters.push_back({"Letter " + std::to_string(i), {"Line."}});
    }
    WholeRun run(letters);
    std::vector<RunStep> steps = testing::StandardRun();
    std::string addYourOwn = std::to_string(c.formLetters + 1);
    SetKeys(steps, "letter menu", [addYourOwn](ScriptedKeyboard& k) { k.Type(addYourOwn); });
    SetKeys(steps, "letter keys",
            [](ScriptedKeyboard& k) { k.Type("one").Key(Key::Enter).Type("two").Key(Key::F10); });

    ASSERT_EQ(run.Play(steps, "after letter"), SIGTERM);

    EXPECT_EQ(run.t.RowTrimmed(c.blockRow), "        Dear one");
    if (c.blockRow + 1 < 24) {
        EXPECT_EQ(run.t.RowTrimmed(c.blockRow + 1), "        two");
    }
    EXPECT_EQ(run.t.RowTrimmed(c.blockRow - 1), "") << "the row above the block";
    EXPECT_EQ(run.t.RowTrimmed(4),
              c.menuCleared ? "" : "         Please make your selection from below:");
    EXPECT_EQ(run.t.RowTrimmed(2), "                                Vexaline v2.0");
    EXPECT_EQ(ToUtf8(run.state.answers.body.lines[1]), "    Dear one");
    EXPECT_EQ(ToUtf8(run.state.answers.body.lines[2]), "    two");
    EXPECT_EQ(run.state.answers.body.LinesCounted(), 3);
    EXPECT_EQ(run.t.RowTrimmed(25), "    Press any key to continue...");
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedLetterPlacement,
                         ::testing::Values(PlacementCase{"ThreeEntries", 3, 15, false},
                                           PlacementCase{"FourEntriesEndOnRow25", 4, 16, false},
                                           PlacementCase{"FiveEntriesClearFirst", 5, 6, true}),
                         testing::ByCaseName());

// Where the run says it stands when a stop comes at each screen.
struct StopCase {
    const char* step;
    LetterStage stage;
    friend void PrintTo(const StopCase& c, std::ostream* out) { *out << c.step; }
};

class StopDuringRun : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopDuringRun, LeavesTheStageInTheState) {
    const StopCase& c = GetParam();
    WholeRun run;

    ASSERT_EQ(run.Play(testing::StandardRun(), c.step), SIGTERM);

    EXPECT_EQ(run.state.stage, c.stage);
    EXPECT_EQ(run.t.keyboard.Remaining(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Steps, StopDuringRun,
                         ::testing::Values(StopCase{"first destination",
                                                    LetterStage::FirstDestination},
                                           StopCase{"info page", LetterStage::ChoosingLetter},
                                           StopCase{"after letter", LetterStage::ChoosingLetter},
                                           StopCase{"date", LetterStage::Dating},
                                           StopCase{"date pause", LetterStage::SenderForm},
                                           StopCase{"sender form", LetterStage::SenderForm},
                                           StopCase{"company form", LetterStage::CompanyForm},
                                           StopCase{"attention", LetterStage::Attention},
                                           StopCase{"attention pause", LetterStage::Body},
                                           StopCase{"paragraph 1", LetterStage::Paragraphs},
                                           StopCase{"paragraph 3", LetterStage::Paragraphs},
                                           StopCase{"delivery", LetterStage::Delivering}),
                         [](const ::testing::TestParamInfo<StopCase>& caseInfo) {
                             std::string name = caseInfo.param.step;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace vexaline
