// F1, or Ctrl-G, on every kind of screen that takes keys: a window of help over
// it, and once any key closes it, the screen exactly as it was (every cell,
// the colours, the cursor), the edit going on where it was, and the key that
// closed it doing nothing else.
#include <gtest/gtest.h>

#include <functional>

#include "support/case_name.h"
#include "support/letter_script.h"
#include "support/screen_recorder.h"
#include "widgets/help_window.h"
#include "workflow/letter_workflow.h"
#include "workflow/screen_help.h"

namespace vexaline {
namespace {

using testing::ScriptedKeyboard;
using Keys = std::function<void(ScriptedKeyboard&)>;

// Everything a user sees of a screen, and where the next text goes.
void ExpectSameScreen(const TextScreen& before, const TextScreen& after) {
    // Rows and columns count from 1. ASSERT stops at the first cell that differs, instead of
    // reporting a whole screen of them, but it leaves only this helper: the calling test goes on.
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            ASSERT_EQ(after.At(row, column), before.At(row, column))
                << "row " << row << ", column " << column;
        }
    }
    EXPECT_EQ(after.CursorRow(), before.CursorRow());
    EXPECT_EQ(after.CursorColumn(), before.CursorColumn());
    EXPECT_EQ(after.CursorVisible(), before.CursorVisible());
    EXPECT_EQ(after.Shape(), before.Shape());
    EXPECT_EQ(after.Foreground(), before.Foreground());
    EXPECT_EQ(after.Background(), before.Background());
    EXPECT_EQ(after.Border(), before.Border());
    EXPECT_EQ(after.WindowTop(), before.WindowTop());
    EXPECT_EQ(after.WindowBottom(), before.WindowBottom());
}

// One character for each cell, turned into UTF-8. A character outside ASCII takes several bytes,
// so a position in this string is not a column number.
std::string RowText(const TextScreen& screen, int row) {
    std::string text;
    for (const Cell& cell : screen.Row(row)) {
        text += ToUtf8(Text(1, cell.character));
    }
    return text;
}

bool ShowsTitle(const TextScreen& screen, std::string_view title) {
    for (int row = 1; row <= kScreenRows; ++row) {
        // The blanks on both sides are part of the search, so a title that touches other text, or
        // the frame itself, does not count.
        if (RowText(screen, row).find(" " + std::string(title) + " ") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// One place to ask for help in. The keys before and after must together make a complete answer to
// the step: "smi" and then "th" with Enter is the same answer as "smith" with Enter, which is what
// lets the two runs be compared.
struct HelpCase {
    const char* name;
    std::string step;  // the step of the standard run the help is asked on
    Keys before;       // that step's keys before the help key
    KeyCode helpKey;
    // Best a key that would do harm if it reached the screen below: Enter would accept the
    // half-typed "smi", and '3' would choose from the menu.
    KeyCode closingKey;
    Keys after;  // the rest of the step's keys
    std::string title;
    // Changes that bring the run to the screen wanted. They go into both runs, so that the help
    // stays the only difference.
    std::vector<std::pair<std::string, Keys>> otherSteps = {};
    std::string closingPaste = {};  // the paste's bytes, where closingKey is Key::Paste
    friend void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }
};

class HelpOnEachScreen : public ::testing::TestWithParam<HelpCase> {};

// The workflow runs twice, once with the help key and its closing key put into one step and once
// without them. The first run's snapshots show the screen before, under and after the help; the
// files and bells of the two runs show whether the closing key had any effect later on.
TEST_P(HelpOnEachScreen, ExplainsTheKeysAndGivesTheScreenBackAsItWas) {
    const HelpCase& c = GetParam();
    std::vector<testing::RunStep> steps = testing::StandardRun();
    std::vector<testing::RunStep> straightSteps = testing::StandardRun();
    for (const auto& [step, keys] : c.otherSteps) {
        testing::SetKeys(steps, step, keys);
        testing::SetKeys(straightSteps, step, keys);
    }
    testing::SetKeys(steps, c.step, [&c](ScriptedKeyboard& k) {
        c.before(k);
        k.Key(c.helpKey);
        // A paste carries bytes, which a plain key press could not give, so it is scripted by its
        // own call.
        if (c.closingKey == Key::Paste) {
            k.Paste(c.closingPaste);
        } else {
            k.Key(c.closingKey);
        }
        c.after(k);
    });
    testing::SetKeys(straightSteps, c.step, [&c](ScriptedKeyboard& k) {
        c.before(k);
        c.after(k);
    });
    testing::WatchedConsole w;
    testing::WatchedConsole straight;
    // Both runs get the same letters and senders, or the files written could not be compared.
    for (testing::WatchedConsole* console : {&w, &straight}) {
        console->t.files.dataFiles["LETTERS"] = testing::LettersFile(testing::SampleLetters());
        console->t.files.dataFiles["FROM_WHO"] = testing::SendersFile();
    }
    testing::ScriptRun(w.t.keyboard, steps);
    testing::ScriptRun(straight.t.keyboard, straightSteps);
    LetterState state;
    LetterState straightState;

    RunLetterWorkflow(w.console, state);
    RunLetterWorkflow(straight.console, straightState);

    // The recorder's keys and snapshots share their index: a snapshot is the screen as it stood
    // when that key was taken. If F1 is key 3, snapshot 3 is the screen it was asked on, 4 shows
    // the help the closing key found, and 5 the screen the next key found.
    const auto& keys = w.watcher.keys;
    auto help = std::find(keys.begin(), keys.end(), c.helpKey);
    ASSERT_NE(help, keys.end());
    const std::size_t at = static_cast<std::size_t>(help - keys.begin());
    // The screen after the help is seen only when one more key is read, so a case needs a key
    // after the closing one, in the same step or a later one.
    ASSERT_LT(at + 2, w.watcher.snapshots.size());
    const TextScreen& asked = w.watcher.snapshots[at];
    const TextScreen& shown = w.watcher.snapshots[at + 1];
    const TextScreen& closed = w.watcher.snapshots[at + 2];
    EXPECT_TRUE(ShowsTitle(shown, c.title)) << "the help of " << c.title;
    EXPECT_FALSE(shown.CursorVisible()) << "no cursor over the help";
    ExpectSameScreen(asked, closed);
    // A closing key that also acted on the screen below could send the later keys to the wrong
    // screens and leave some unread.
    EXPECT_EQ(w.t.keyboard.Remaining(), 0U);
    // The closing key did nothing else: the same letter as without the help.
    EXPECT_EQ(w.t.files.written, straight.t.files.written);
    EXPECT_EQ(w.t.display.bells, straight.t.display.bells);
}

void NoKeys(ScriptedKeyboard&) {}
Keys Typed(std::string text) {
    // The text is captured by value because the keys are played after this function has returned;
    // a reference would dangle by then.
    return [text](ScriptedKeyboard& k) { k.Type(text); };
}
Keys TypedThen(std::string text, KeyCode key) {
    return [text, key](ScriptedKeyboard& k) { k.Type(text).Key(key); };
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HelpOnEachScreen,
    ::testing::Values(
        HelpCase{"FirstDestination", "first destination", Typed("smi"), Key::F1, Key::Enter,
                 TypedThen("th", Key::Enter), "Where the letter goes"},
        HelpCase{"LetterMenu", "letter menu", NoKeys, Key::CtrlG, '3', Typed("3"),
                 "Choose a form letter"},
        // Closed with PgUp: it does not go back to the menu.
        HelpCase{"Number",
                 "letter keys",
                 Typed("4"),
                 Key::F1,
                 Key::PgUp,
                 [](ScriptedKeyboard& k) { k.Key(Key::Enter); },
                 "The number of form letter 1",
                 {{"letter menu", Typed("1")},
                  {"number pause", [](ScriptedKeyboard& k) { k.Idle(2); }},
                  {"after letter", NoKeys}}},
        // In insert mode: the block cursor comes back with the line.
        HelpCase{"TypedLetter",
                 "letter keys",
                 [](ScriptedKeyboard& k) { k.Key(Key::Insert).Type("Sir"); },
                 Key::F1,
                 Key::F10,
                 TypedThen(",", Key::F10),
                 "Your own letter",
                 {{"letter menu", Typed("4")}}},
        HelpCase{"Date", "date", Typed("12"), Key::CtrlG, Key::Esc, TypedThen("-25", Key::Enter),
                 "Date of Letter"},
        HelpCase{"SenderMenu", "sender menu", NoKeys, Key::F1, '2', Typed("1"),
                 "Choose the sender"},
        HelpCase{"SendersForm", "sender form", [](ScriptedKeyboard& k) { k.Key(Key::Down); },
                 Key::F1, Key::F10, TypedThen("2", Key::F10), "Your Name and Address"},
        HelpCase{"CompanysForm", "company form", Typed("Acme"), Key::CtrlG, Key::Up,
                 [](ScriptedKeyboard& k) {
                     // Typing goes on behind "Acme", which gives "Acme Corp". Enter moves to the
                     // next field, and F10 in the last one ends the form.
                     k.Type(" Corp").Key(Key::Enter).Type("9 Elm Rd").Key(Key::Enter);
                     k.Type("Shelbyville").Key(Key::Enter).Type("IL").Key(Key::Enter);
                     k.Type("62565").Key(Key::Enter).Type("555-0100").Key(Key::F10);
                 },
                 "The company's name and address"},
        HelpCase{"Attention", "attention", Typed("Mr"), Key::F1, Key::Esc,
                 TypedThen(" Big", Key::Enter), "Attention line"},
        HelpCase{"FirstParagraph", "paragraph 1", Typed("the"), Key::F1, Key::Home,
                 TypedThen(" bill.", Key::F10), "My complaint is about ..."},
        HelpCase{"LastParagraph", "paragraph 4", Typed("A re"), Key::CtrlG, Key::Esc,
                 TypedThen("fund.", Key::F10), "This is what I want done. ..."},
        // A paste closes the window too, and goes nowhere: not into the
        // field, nor into the fields or lines below it.
        HelpCase{"FirstDestinationClosedByAPaste",
                 "first destination",
                 Typed("smi"),
                 Key::F1,
                 Key::Paste,
                 TypedThen("th", Key::Enter),
                 "Where the letter goes",
                 {},
                 "XYZ"},
        HelpCase{"CompanysFormClosedByAPaste",
                 "company form",
                 Typed("Acme"),
                 Key::CtrlG,
                 Key::Paste,
                 [](ScriptedKeyboard& k) {
                     // The same keys as in the case above. The paste that closes the help holds a
                     // line break, so if it leaked it could reach two fields, and the letter
                     // written would differ.
                     k.Type(" Corp").Key(Key::Enter).Type("9 Elm Rd").Key(Key::Enter);
                     k.Type("Shelbyville").Key(Key::Enter).Type("IL").Key(Key::Enter);
                     k.Type("62565").Key(Key::Enter).Type("555-0100").Key(Key::F10);
                 },
                 "The company's name and address",
                 {},
                 "Beta Inc\n1 Oak St"},
        HelpCase{"ParagraphClosedByAPaste",
                 "paragraph 2",
                 Typed("wait"),
                 Key::F1,
                 Key::Paste,
                 TypedThen("ing.", Key::F10),
                 "I don't like ...",
                 {},
                 "ing for weeks\nand weeks"},
        HelpCase{"NextDestination", "delivery", [](ScriptedKeyboard& k) { k.Key(' ').Type("e"); },
                 Key::F1, Key::PgUp, TypedThen("nd", Key::Enter), "Where the letter goes next"}),
    testing::ByCaseName());

// "Press any key to continue..." and the short pauses are not screens that
// take keys: F1 there goes on, as any key does.
TEST(HelpKeys, WaitAndPausesTakeF1AsAnyKey) {
    // The standard run with F1 as the only key in two of its waits. A help window opened there
    // would take the next key to close it, and the keys after that would be out of step.
    testing::WatchedConsole w;
    w.t.files.dataFiles["LETTERS"] = testing::LettersFile(testing::SampleLetters());
    w.t.files.dataFiles["FROM_WHO"] = testing::SendersFile();
    std::vector<testing::RunStep> steps = testing::StandardRun();
    testing::SetKeys(steps, "info page", [](ScriptedKeyboard& k) { k.Key(Key::F1); });
    testing::SetKeys(steps, "date pause", [](ScriptedKeyboard& k) { k.Key(Key::F1); });
    testing::ScriptRun(w.t.keyboard, steps);
    LetterState state;

    RunLetterWorkflow(w.console, state);

    EXPECT_EQ(w.t.keyboard.Remaining(), 0U);
    // The closing line of the help window is looked for in every snapshot, since a window opened
    // at the wrong moment could turn up at any later key.
    for (const TextScreen& screen : w.watcher.snapshots) {
        for (int row = 3; row <= 23; ++row) {
            ASSERT_EQ(RowText(screen, row).find("Press any key to go back"), std::string::npos);
        }
    }
    // The letter's file shows that the run went through to its end, not only past the two waits.
    EXPECT_EQ(w.t.files.written.count("SMITH.VXN"), 1U);
}

// Every page of the letter's screens fits its window, and stands in it
// whole: the title in the frame, each line, the closing line.
TEST(HelpKeys, EveryPageFitsItsWindow) {
    std::vector<HelpPage> pages = {FirstDestinationHelp(), NextDestinationHelp(), LetterMenuHelp(),
                                   LetterNumberHelp(),     TypedLetterHelp(),     LetterDateHelp(),
                                   SenderMenuHelp(),       SenderFormHelp(),      CompanyFormHelp(),
                                   AttentionHelp()};
    // The paragraphs share one function, which takes the paragraph's number from 1 to 4.
    for (int paragraph = 1; paragraph <= 4; ++paragraph) {
        pages.push_back(ParagraphHelp(paragraph));
    }
    for (const HelpPage& page : pages) {
        testing::WatchedConsole w;
        w.t.screen.SetTextWindow(3, 24);
        // Scripted before the call, because the window waits for a key before it returns. The
        // snapshot taken at that key is the only view of the open window.
        w.t.keyboard.Key(' ');
        ASSERT_NO_THROW(ShowHelpWindow(w.console, page)) << page.title;
        const TextScreen& shown = w.watcher.snapshots.at(0);
        EXPECT_TRUE(ShowsTitle(shown, page.title)) << page.title;
        std::string screenText;
        for (int row = 3; row <= 23; ++row) {
            // The line break between rows keeps a text from being found across two of them, so
            // each help line has to stand whole on a single row.
            screenText += RowText(shown, row) + "\n";
        }
        for (const HelpLine& line : page.lines) {
            EXPECT_NE(screenText.find(std::string(line.meaning)), std::string::npos)
                << page.title << ": " << line.meaning;
        }
        EXPECT_NE(screenText.find("Press any key to go back"), std::string::npos);
        // The text window reaches down to row 24, but the help must leave that row blank.
        EXPECT_EQ(RowText(shown, 24), std::string(80, ' ')) << "the help bar's rows stay";
    }
}

TEST(HelpKeys, APageLargerThanItsWindowIsAProgrammingError) {
    testing::WatchedConsole w;
    w.t.screen.SetTextWindow(3, 24);
    // One line more than the limit, each a single character wide, so only the number of lines can
    // be the reason for the throw.
    HelpPage tooLong{"Too long", std::vector<HelpLine>(kMostHelpLines + 1, HelpLine{"", "x"})};
    EXPECT_THROW(ShowHelpWindow(w.console, tooLong), std::logic_error);
    // One character over the limit for a line with no key in front. The string has a name so that
    // it lives as long as the page built from it.
    const std::string wideLine(kHelpProseWidth + 1, 'x');
    HelpPage tooWide{"Too wide", {{"", wideLine}}};
    EXPECT_THROW(ShowHelpWindow(w.console, tooWide), std::logic_error);
    // No key was scripted in this test: both pages have to be refused without one being needed.
    EXPECT_EQ(w.t.keyboard.Remaining(), 0U);
}

}  // namespace
}  // namespace vexaline
