// PgUp while the letter is composed: each screen back to the one before with
// every value kept, then forward to a letter file that is byte for byte the
// letter of a straight run with the same final answers. And the letter
// revised from a destination prompt, and what a stop on the way keeps.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

#include "support/case_name.h"
#include "support/letter_script.h"
#include "support/screen_recorder.h"
#include "workflow/letter_bytes.h"
#include "workflow/letter_rescue.h"
#include "workflow/letter_workflow.h"
#include "workflow/save_letter_so_far.h"

namespace vexaline {
namespace {

using testing::RunStep;
using testing::ScriptedKeyboard;
using Keys = std::function<void(ScriptedKeyboard&)>;
using Changes = std::vector<std::pair<std::string, Keys>>;

const std::string kLetterFile = "SMITH.VXN";
const std::string kRevisedFile = "REV.VXN";
// A pause of the run lets this much idle time pass before the next key.
constexpr double kPauseOver = 2.0;

struct LetterRun {
    LetterRun() {
        w.t.files.dataFiles["LETTERS"] = testing::LettersFile(testing::SampleLetters());
        w.t.files.dataFiles["FROM_WHO"] = testing::SendersFile();
    }

    // The standard run with some steps' keys changed; the stop signal when
    // the keys end in a stop.
    std::optional<int> Play(const Changes& changes) {
        std::vector<RunStep> run = testing::StandardRun();
        for (const auto& [step, keys] : changes) {
            testing::SetKeys(run, step, keys);
        }
        testing::ScriptRun(w.t.keyboard, run);
        try {
            RunLetterWorkflow(w.console, state);
        } catch (const StopRequest& stop) {
            return stop.signal;
        }
        return std::nullopt;
    }

    std::string Written(const std::string& file) const {
        auto found = w.t.files.written.find(file);
        return found == w.t.files.written.end() ? "(not written)" : found->second;
    }

    // Where the n-th PgUp led: the screen and the cursor when the program
    // next waited for a key.
    std::size_t AfterBack(int n) const {
        const auto& keys = w.watcher.keys;
        for (std::size_t at = 0; at < keys.size(); ++at) {
            if (keys[at] == Key::PgUp && --n == 0) {
                return at + 1;
            }
        }
        ADD_FAILURE() << "fewer PgUp keys than asked";
        return 0;
    }
    std::string RowAfterBack(int n, int row) const {
        const TextScreen& screen = w.watcher.snapshots.at(AfterBack(n));
        std::string text;
        for (const Cell& cell : screen.Row(row)) {
            text += ToUtf8(Text(1, cell.character));
        }
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::pair<int, int> CursorAfterBack(int n) const {
        const testing::CursorAtWait& cursor = w.watcher.waits.at(AfterBack(n));
        return {cursor.row, cursor.column};
    }

    testing::WatchedConsole w;
    LetterState state;
};

// The letter file of a straight run, with the given answers.
std::string StraightLetter(const Changes& changes = {}) {
    LetterRun straight;
    EXPECT_EQ(straight.Play(changes), std::nullopt);
    return straight.Written(kLetterFile);
}

Keys TypeAndEnter(std::string text) {
    return [text](ScriptedKeyboard& k) { k.Type(text).Key(Key::Enter); };
}

struct BackCase {
    const char* name;
    Changes back;      // the run with its back moves
    Changes straight;  // the straight run with the same final answers
    // The screen PgUp led to: rows as shown, and the cursor.
    std::vector<std::pair<int, std::string>> rows;
    std::pair<int, int> cursor;
    friend void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }
};

class BackMoves : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackMoves, KeepEveryValueAndLeadToTheStraightRunsLetter) {
    const BackCase& c = GetParam();
    LetterRun run;

    ASSERT_EQ(run.Play(c.back), std::nullopt);

    for (const auto& [row, text] : c.rows) {
        EXPECT_EQ(run.RowAfterBack(1, row), text) << "row " << row;
    }
    EXPECT_EQ(run.CursorAfterBack(1), c.cursor);
    EXPECT_EQ(run.w.t.keyboard.Remaining(), 0U);
    EXPECT_EQ(run.Written(kLetterFile), StraightLetter(c.straight));
}

// A row of the address form or the attention line: from column 15.
std::string FromColumn15(const std::string& text) {
    return std::string(14, ' ') + text;
}
const std::string kCompanyName = FromColumn15("  Name............: Acme Corp");
const std::string kAnnSmith = FromColumn15("  Name............: Ann Smith");

// Pastes: three lines for paragraph 2, a company's address, and a complaint
// that flows over three lines of the typed letter.
constexpr const char* kThreeLines = "waiting.\nFor weeks.\nStill nothing.";
constexpr const char* kBetaAddress = "Beta Inc\n1 Oak St\nDayton\nOH\n45402\n937-555-0100";
constexpr const char* kLongComplaint =
    "I bought your toaster in May. It burnt my bread on the first day, and on the "
    "second day it burnt the kitchen table. Nobody answered my calls. I want my money back.";

Keys PastedThen(std::string bytes, KeyCode key) {
    return [bytes, key](ScriptedKeyboard& k) { k.Paste(bytes).Key(key); };
}

INSTANTIATE_TEST_SUITE_P(
    EachScreen, BackMoves,
    ::testing::Values(
        BackCase{"Paragraph2ToParagraph1",
                 {{"paragraph 2",
                   [](ScriptedKeyboard& k) {
                       k.Type("wait").Key(Key::PgUp).Key(Key::F10);
                       k.Key(Key::End).Type("ing.").Key(Key::F10);
                   }}},
                 {},
                 {{4, "                          My complaint is about ..."},
                  {6, "        My complaint is about the bill."}},
                 {6, 31}},
        BackCase{"Paragraph1ToTheAttentionLine",
                 {{"attention", TypeAndEnter("Mr Big")},
                  {"paragraph 1",
                   [](ScriptedKeyboard& k) {
                       k.Type("the").Key(Key::PgUp).Key(Key::Enter).Idle(kPauseOver);
                       k.Key(Key::End).Type(" bill.").Key(Key::F10);
                   }}},
                 {{"attention", TypeAndEnter("Mr Big")}},
                 {{6, kCompanyName}, {13, FromColumn15("  Attn............: Mr Big")}},
                 {13, 41}},
        // An erased entry stays erased: the whole line is the name.
        BackCase{"Paragraph1ToAnErasedAttentionLine",
                 {{"attention",
                   [](ScriptedKeyboard& k) { k.Key(Key::Esc).Type("Ms Grey").Key(Key::Enter); }},
                  {"paragraph 1",
                   [](ScriptedKeyboard& k) {
                       k.Key(Key::PgUp).Key(Key::Enter).Idle(kPauseOver);
                       k.Type("the bill.").Key(Key::F10);
                   }}},
                 {{"attention",
                   [](ScriptedKeyboard& k) { k.Key(Key::Esc).Type("Ms Grey").Key(Key::Enter); }}},
                 {{13, FromColumn15("Ms Grey")}},
                 {13, 22}},
        BackCase{"AttentionLineToTheCompanysForm",
                 {{"attention",
                   [](ScriptedKeyboard& k) {
                       k.Type("Mr").Key(Key::PgUp).Key(Key::F10).Type(" Big").Key(Key::Enter);
                   }}},
                 {{"attention", TypeAndEnter("Mr Big")}},
                 {{4, "                      Offending Companys Name & Address"},
                  {6, kCompanyName},
                  {11, FromColumn15(" Phone............: 555-0100")},
                  {13, ""}},
                 {6, 35}},
        BackCase{"CompanysFormToTheSendersForm",
                 {{"company form",
                   [](ScriptedKeyboard& k) {
                       k.Type("Acme Corp").Key(Key::Enter).Type("9 Elm Rd").Key(Key::PgUp);
                       k.Key(Key::F10).Keys({Key::Down, Key::Down});
                       k.Type("Shelbyville").Key(Key::Enter).Type("IL").Key(Key::Enter);
                       k.Type("62565").Key(Key::Enter).Type("555-0100").Key(Key::F10);
                   }}},
                 {},
                 {{4, "                            Your Name and Address"}, {6, kAnnSmith}},
                 {6, 35}},
        // The sender stays chosen: the date leads back to the form, not to
        // the menu of senders.
        BackCase{"SendersFormToTheDate",
                 {{"date", TypeAndEnter("03-15-2027")},
                  {"sender form",
                   [](ScriptedKeyboard& k) {
                       k.Key(Key::Down).Type("2").Key(Key::PgUp);
                       k.Key(Key::Enter).Idle(kPauseOver).Key(Key::F10);
                   }}},
                 {{"date", TypeAndEnter("03-15-2027")},
                  {"sender form", [](ScriptedKeyboard& k) {
                       k.Key(Key::Down).Type("2").Key(Key::F10);
                   }}},
                 {{4, "                                Date of Letter"},
                  {6, "                                  03-15-2027"},
                  {8, ""}},
                 {6, 35}},
        BackCase{"SenderMenuToTheDate",
                 {{"sender menu",
                   [](ScriptedKeyboard& k) {
                       k.Key(Key::PgUp).Key(Key::Enter).Idle(kPauseOver).Type("1");
                   }}},
                 {},
                 {{4, "                                Date of Letter"},
                  {6, "                                  07-14-2026"}},
                 {6, 35}},
        // Information screen 2 is not shown again; PgUp on the menu does
        // nothing more than any other key that is not a choice.
        BackCase{"DateToTheLetterMenu",
                 {{"date",
                   [](ScriptedKeyboard& k) {
                       k.Type("12-25-2026").Key(Key::PgUp);
                       k.Keys({Key::PgUp, '3', ' ', Key::Enter});
                   }}},
                 {{"date", TypeAndEnter("12-25-2026")}},
                 {{2, "                                Vexaline v2.0"},
                  {4, "         Please make your selection from below:"},
                  {11, "         Your Selection:"}},
                 {11, 26}},
        // The same entry again gives back the number as set.
        BackCase{"NumberToTheLetterMenu",
                 {{"letter menu", [](ScriptedKeyboard& k) { k.Type("1"); }},
                  {"letter keys",
                   [](ScriptedKeyboard& k) {
                       k.Type("12").Key(Key::PgUp).Type("1").Key(Key::Enter);
                   }},
                  {"number pause", [](ScriptedKeyboard& k) { k.Idle(kPauseOver); }},
                  {"after letter", [](ScriptedKeyboard&) {}}},
                 {{"letter menu", [](ScriptedKeyboard& k) { k.Type("1"); }},
                  {"letter keys", TypeAndEnter("12")},
                  {"number pause", [](ScriptedKeyboard& k) { k.Idle(kPauseOver); }},
                  {"after letter", [](ScriptedKeyboard&) {}}},
                 {{4, "         Please make your selection from below:"}},
                 {11, 26}},
        // The same entry again gives back the lines typed; the block counts
        // the furthest line it reached over both visits.
        BackCase{"TypedLetterToTheLetterMenu",
                 {{"letter menu", [](ScriptedKeyboard& k) { k.Type("4"); }},
                  {"letter keys",
                   [](ScriptedKeyboard& k) {
                       k.Type("I want").Key(Key::Enter).Type("my money").Key(Key::PgUp);
                       k.Type("4").Key(Key::F10);
                   }}},
                 {{"letter menu", [](ScriptedKeyboard& k) { k.Type("4"); }},
                  {"letter keys",
                   [](ScriptedKeyboard& k) {
                       k.Type("I want").Key(Key::Enter).Type("my money");
                       k.Keys({Key::Up, Key::F10});
                   }}},
                 {{4, "         Please make your selection from below:"}, {15, ""}},
                 {11, 26}},
        // Another entry replaces the body: the number of letter 1 is gone.
        BackCase{"AnotherEntryReplacesTheBody",
                 {{"letter menu", [](ScriptedKeyboard& k) { k.Type("1"); }},
                  {"letter keys",
                   [](ScriptedKeyboard& k) { k.Type("12").Key(Key::PgUp).Type("3"); }}},
                 {},
                 {{4, "         Please make your selection from below:"}},
                 {11, 26}},
        // A paste and going back: the lines a paste fills are the block's as
        // left, counted as reached, over every visit.
        BackCase{"ToAPastedParagraph",
                 {{"paragraph 2", PastedThen(kThreeLines, Key::F10)},
                  {"paragraph 3",
                   [](ScriptedKeyboard& k) {
                       k.Keys({Key::PgUp, Key::F10});
                       k.Type("these.").Key(Key::F10);
                   }}},
                 {{"paragraph 2", PastedThen(kThreeLines, Key::F10)}},
                 {{6, "        I don't like waiting."},
                  {7, "        For weeks."},
                  {8, "        Still nothing."},
                  {9, ""}},
                 {6, 22}},
        // Left on its third line by PgUp, the pasted paragraph still counts
        // three lines when F10 ends it on its first; so does the straight run
        // that goes up to its first line before F10.
        BackCase{"FromAPastedParagraph",
                 {{"paragraph 2",
                   [](ScriptedKeyboard& k) {
                       k.Paste(kThreeLines).Key(Key::PgUp);
                       k.Keys({Key::F10, Key::F10});
                   }}},
                 {{"paragraph 2",
                   [](ScriptedKeyboard& k) {
                       k.Paste(kThreeLines).Keys({Key::Up, Key::Up, Key::F10});
                   }}},
                 {{6, "        My complaint is about the bill."}},
                 {6, 31}},
        BackCase{"PastedIntoAParagraphVisitedAgain",
                 {{"paragraph 3",
                   [](ScriptedKeyboard& k) {
                       k.Keys({Key::PgUp, Key::Down});
                       k.Paste("For weeks.\nStill nothing.").Key(Key::F10);
                       k.Type("these.").Key(Key::F10);
                   }}},
                 {{"paragraph 2",
                   [](ScriptedKeyboard& k) {
                       k.Type("waiting.").Key(Key::Enter);
                       k.Paste("For weeks.\nStill nothing.").Key(Key::F10);
                   }}},
                 {{6, "        I don't like waiting."}, {7, ""}},
                 {6, 22}},
        // The company's form, visited again, takes a whole address pasted
        // over its erased Name.
        BackCase{"PastedIntoTheCompanysFormVisitedAgain",
                 {{"attention",
                   [](ScriptedKeyboard& k) {
                       k.Key(Key::PgUp).Key(Key::Esc);
                       k.Paste(kBetaAddress).Key(Key::F10).Key(Key::Enter);
                   }}},
                 {{"company form", [](ScriptedKeyboard& k) { k.Paste(kBetaAddress).Key(Key::F10); }}},
                 {{6, kCompanyName}, {11, FromColumn15(" Phone............: 555-0100")}},
                 {6, 35}},
        // The typed letter chosen again gives back the lines a paste flowed
        // over (three), counted as far as the paste reached.
        BackCase{"PastedTypedLetterChosenAgain",
                 {{"letter menu", [](ScriptedKeyboard& k) { k.Type("4"); }},
                  {"letter keys",
                   [](ScriptedKeyboard& k) {
                       k.Paste(kLongComplaint).Key(Key::PgUp).Type("4").Key(Key::F10);
                   }}},
                 {{"letter menu", [](ScriptedKeyboard& k) { k.Type("4"); }},
                  {"letter keys",
                   [](ScriptedKeyboard& k) {
                       k.Paste(kLongComplaint).Keys({Key::Up, Key::Up, Key::F10});
                   }}},
                 {{4, "         Please make your selection from below:"}, {15, ""}},
                 {11, 26}},
        // The first destination has nothing before it: PgUp ends the field's
        // edit, which starts again on the entry, as any key it does not take.
        BackCase{"NothingBeforeTheFirstDestination",
                 {{"first destination",
                   [](ScriptedKeyboard& k) {
                       k.Type("smi").Key(Key::PgUp).Key(Key::End).Type("th").Key(Key::Enter);
                   }}},
                 {},
                 {{20, "                           Create A New Letter File"},
                  {22, "                                   smi"}},
                 {22, 36}}),
    testing::ByCaseName());

// F10 on a form that lacks a field rings the bell as the form comes back;
// PgUp is not F10: it leaves the form as it stands, without the bell.
TEST(BackMoves, PgUpLeavesAnIncompleteFormWithoutTheBell) {
    struct FormCase {
        const char* name;
        Changes back;
        Changes straight;
        std::string titleAfterBack;  // of the screen PgUp led to
    };
    const Keys restOfZed = [](ScriptedKeyboard& k) {
        k.Key(Key::Down).Type("7 Fir St").Key(Key::Enter).Type("Troy").Key(Key::Enter);
        k.Type("NY").Key(Key::Enter).Type("12180").Key(Key::F10);
    };
    const Keys restOfBeta = [](ScriptedKeyboard& k) {
        k.Key(Key::Down).Type("1 Oak St").Key(Key::Enter).Type("Dayton").Key(Key::Enter);
        k.Type("OH").Key(Key::Enter).Type("45402").Key(Key::F10);
    };
    for (const FormCase& c : {
             FormCase{"the sender's form",
                      {{"sender menu", [](ScriptedKeyboard& k) { k.Type("3"); }},
                       {"sender form",
                        [&](ScriptedKeyboard& k) {
                            k.Type("Zed Zane").Keys({Key::F10, Key::PgUp});
                            k.Key(Key::Enter).Idle(kPauseOver);
                            restOfZed(k);
                        }}},
                      {{"sender menu", [](ScriptedKeyboard& k) { k.Type("3"); }},
                       {"sender form",
                        [&](ScriptedKeyboard& k) {
                            k.Type("Zed Zane");
                            restOfZed(k);
                        }}},
                      "Date of Letter"},
             FormCase{"the company's form",
                      {{"company form",
                        [&](ScriptedKeyboard& k) {
                            k.Type("Beta Inc").Keys({Key::F10, Key::PgUp, Key::F10});
                            restOfBeta(k);
                        }}},
                      {{"company form",
                        [&](ScriptedKeyboard& k) {
                            k.Type("Beta Inc");
                            restOfBeta(k);
                        }}},
                      "Your Name and Address"},
         }) {
        SCOPED_TRACE(c.name);
        LetterRun run;
        ASSERT_EQ(run.Play(c.back), std::nullopt);
        EXPECT_EQ(run.w.t.display.bells, 1) << "F10 rang once, PgUp not at all";
        EXPECT_NE(run.RowAfterBack(1, 4).find(c.titleAfterBack), std::string::npos);
        EXPECT_EQ(run.w.t.keyboard.Remaining(), 0U);
        EXPECT_EQ(run.Written(kLetterFile), StraightLetter(c.straight));
    }
}

// The number comes back as set when letter 1 is chosen again; on the screen
// the field over the loaded line shows it.
TEST(BackMoves, LetterOneChosenAgainOffersTheNumberAsSet) {
    LetterRun run;
    run.Play({{"letter menu", [](ScriptedKeyboard& k) { k.Type("1"); }},
              {"letter keys",
               [](ScriptedKeyboard& k) { k.Type("12").Key(Key::PgUp).Type("1").Key(Key::Enter); }},
              {"number pause", [](ScriptedKeyboard& k) { k.Idle(kPauseOver); }},
              {"after letter", [](ScriptedKeyboard&) {}}});

    std::size_t numberWait = run.AfterBack(1) + 1;  // the wait after "1" on the menu
    const TextScreen& screen = run.w.watcher.snapshots.at(numberWait);
    EXPECT_EQ(ToUtf8(Text{screen.At(18, 20).character, screen.At(18, 21).character}), "12");
    EXPECT_EQ(screen.At(18, 20).background, 0) << "the field in 7 on 0";
    EXPECT_EQ(run.w.watcher.waits.at(numberWait).column, 20);
}

// From a destination prompt PgUp goes back into the letter at paragraph 4;
// through paragraph 4 again the letter is made anew and the prompt returns.
struct RevisionCase {
    const char* name;
    Changes revision;
    Changes straight;         // the straight run whose SMITH.VXN the revised file must equal
    std::string firstFile;    // what the first delivery wrote, "" when none
    bool revisedFileWritten;  // REV.VXN holds the letter as revised
    bool heldByAFile;         // at the end a file holds the letter as it stands
    friend void PrintTo(const RevisionCase& c, std::ostream* out) { *out << c.name; }
};

class Revisions : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(Revisions, GiveTheStraightRunsLetterAndLeaveLettersSentAsTheyWere) {
    const RevisionCase& c = GetParam();
    LetterRun run;

    ASSERT_EQ(run.Play(c.revision), std::nullopt);

    EXPECT_EQ(run.w.t.keyboard.Remaining(), 0U);
    EXPECT_EQ(run.state.stage, LetterStage::Ended);
    const std::string straight = StraightLetter(c.straight);
    EXPECT_EQ(LetterFileBytes(run.state), straight) << "the letter as revised";
    if (!c.firstFile.empty()) {
        EXPECT_EQ(run.Written(c.firstFile), StraightLetter()) << "the letter sent first";
    }
    if (c.revisedFileWritten) {
        EXPECT_EQ(run.Written(kRevisedFile), straight);
    }
    EXPECT_EQ(run.state.letterWrittenToFile, c.heldByAFile);
}

const Keys kRefundNow = [](ScriptedKeyboard& k) { k.Type("A refund. Now.").Key(Key::F10); };
const Keys kReviseParagraph4 = [](ScriptedKeyboard& k) {
    k.Key(Key::PgUp).Key(Key::End).Type(" Now.").Key(Key::F10);
};

INSTANTIATE_TEST_SUITE_P(
    Cases, Revisions,
    ::testing::Values(
        RevisionCase{"AfterAFile",
                     {{"delivery",
                       [](ScriptedKeyboard& k) {
                           k.Key(' ');
                           kReviseParagraph4(k);
                           k.Type("rev").Key(Key::Enter).Key(' ').Type("end").Key(Key::Enter);
                       }}},
                     {{"paragraph 4", kRefundNow}},
                     kLetterFile,
                     true,
                     true},
        // A letter of 31 lines on the screen waits after line 20 and after
        // the last.
        RevisionCase{"AfterTheScreen",
                     {{"first destination", TypeAndEnter("con")},
                      {"delivery",
                       [](ScriptedKeyboard& k) {
                           k.Keys({' ', ' '});
                           kReviseParagraph4(k);
                           k.Type("rev").Key(Key::Enter).Key(' ').Type("end").Key(Key::Enter);
                       }}},
                     {{"paragraph 4", kRefundNow}},
                     "",
                     true,
                     true},
        // Back from paragraph 4 to the sender's form and forward through
        // every screen, each with its values as left.
        RevisionCase{"BackToTheSendersForm",
                     {{"delivery",
                       [](ScriptedKeyboard& k) {
                           k.Key(' ');
                           for (int screen = 0; screen < 7; ++screen) {
                               k.Key(Key::PgUp);
                           }
                           k.Key(Key::Down).Type("2").Key(Key::F10);
                           k.Keys({Key::F10, Key::Enter}).Idle(kPauseOver);
                           k.Keys({Key::F10, Key::F10, Key::F10, Key::F10});
                           k.Type("rev").Key(Key::Enter).Key(' ').Type("end").Key(Key::Enter);
                       }}},
                     {{"sender form",
                       [](ScriptedKeyboard& k) { k.Key(Key::Down).Type("2").Key(Key::F10); }}},
                     kLetterFile,
                     true,
                     true},
        // Revised and left as it was: the file still holds the letter.
        RevisionCase{"UnchangedStaysFiled",
                     {{"delivery",
                       [](ScriptedKeyboard& k) {
                           k.Key(' ').Key(Key::PgUp).Key(Key::F10);
                           k.Type("end").Key(Key::Enter);
                       }}},
                     {},
                     kLetterFile,
                     false,
                     true},
        RevisionCase{"ChangedAndShownOnly",
                     {{"delivery",
                       [](ScriptedKeyboard& k) {
                           k.Key(' ');
                           kReviseParagraph4(k);
                           k.Type("con").Key(Key::Enter).Keys({' ', ' '});
                           k.Type("end").Key(Key::Enter);
                       }}},
                     {{"paragraph 4", kRefundNow}},
                     kLetterFile,
                     false,
                     false}),
    testing::ByCaseName());

// At END a letter that no file holds is kept; one revised back to what a file
// holds is not.
TEST(Revisions, EndSavesARevisedLetterThatNoFileHolds) {
    for (bool changed : {false, true}) {
        LetterRun run;
        run.Play({{"delivery", [changed](ScriptedKeyboard& k) {
                       k.Key(' ').Key(Key::PgUp);
                       if (changed) {
                           k.Key(Key::End).Type(" Now.");
                       }
                       k.Key(Key::F10).Type("end").Key(Key::Enter);
                   }}});
        std::vector<std::string> saved;
        RescueWriter writer = [&](const std::string& directory, std::string_view bytes) {
            saved.emplace_back(bytes);
            return directory + "DEAD.VXN";
        };
        SaveUnfiledLetter(run.state, run.w.t.environment, writer);
        if (changed) {
            EXPECT_EQ(saved,
                      std::vector<std::string>{StraightLetter({{"paragraph 4", kRefundNow}})});
        } else {
            EXPECT_TRUE(saved.empty()) << "SMITH.VXN holds the letter";
        }
    }
}

// PgUp back to the company's form, its phone typed over (555-0100 becomes
// 555-0199), and a stop there.
void BackToThePhoneThenStop(ScriptedKeyboard& k, int backMoves, int signal) {
    for (int move = 0; move < backMoves; ++move) {
        k.Key(Key::PgUp);
    }
    k.Keys({Key::Up, Key::End, Key::Backspace, Key::Backspace}).Type("99").Stop(signal);
}

// A stop while going back or revising keeps every answer given, the screen
// being edited included.
TEST(StopWhileGoingBack, KeepsEveryAnswerTheValueBeingTypedIncluded) {
    const std::string withPhone =
        StraightLetter({{"company form", [](ScriptedKeyboard& k) {
                             k.Type("Acme Corp").Key(Key::Enter).Type("9 Elm Rd").Key(Key::Enter);
                             k.Type("Shelbyville").Key(Key::Enter).Type("IL").Key(Key::Enter);
                             k.Type("62565").Key(Key::Enter).Type("555-0199").Key(Key::F10);
                         }}});
    const std::size_t closingBytes =
        std::string("\r\n     Sincerely,\r\n\r\n\r\n\r\n     Ann Smith\r\n").size();

    // Back from paragraph 4 to the company's form; the phone being typed over.
    LetterRun composing;
    ASSERT_EQ(composing.Play({{"paragraph 4",
                               [](ScriptedKeyboard& k) {
                                   k.Type("A refund.");
                                   BackToThePhoneThenStop(k, 5, SIGHUP);
                               }}}),
              SIGHUP);
    // The letter so far: everything given, without the closing.
    EXPECT_EQ(LetterSoFarBytes(composing.state),
              withPhone.substr(0, withPhone.size() - closingBytes));

    // Revising: the whole letter, closing included, with the phone as typed;
    // the prompt, the paragraphs and the attention line on the way back.
    LetterRun revising;
    ASSERT_EQ(revising.Play({{"delivery",
                              [](ScriptedKeyboard& k) {
                                  k.Key(' ');
                                  BackToThePhoneThenStop(k, 6, SIGTERM);
                              }}}),
              SIGTERM);
    EXPECT_EQ(LetterSoFarBytes(revising.state), withPhone);
}

}  // namespace
}  // namespace vexaline
