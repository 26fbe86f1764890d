// Keys typed ahead through the short pauses (after the letter's number, the
// date and the attention line): a character or a paste is the first key of
// the screen after the pause; PgUp, F1 and Ctrl-G only end the pause, so they
// neither go back nor open the help window there.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "support/case_name.h"
#include "support/letter_script.h"
#include "support/screen_recorder.h"
#include "workflow/letter_workflow.h"

namespace vexaline {
namespace {

using testing::ScriptedKeyboard;
using Keys = std::function<void(ScriptedKeyboard&)>;
using Changes = std::vector<std::pair<std::string, Keys>>;

constexpr double kPauseOver = 2.0;

void NoKeys(ScriptedKeyboard&) {}
Keys Pressed(KeyCode key) {
    return [key](ScriptedKeyboard& k) { k.Key(key); };
}
Keys Typed(std::string text) {
    return [text](ScriptedKeyboard& k) { k.Type(text); };
}
Keys TypedThen(std::string text, KeyCode key) {
    return [text, key](ScriptedKeyboard& k) { k.Type(text).Key(key); };
}

// Form letter 1 with its number accepted as offered: the pause after it.
const Changes kNumberedLetter = {{"letter menu", Typed("1")},
                                 {"letter keys", Pressed(Key::Enter)},
                                 {"number pause", [](ScriptedKeyboard& k) { k.Idle(kPauseOver); }},
                                 {"after letter", NoKeys}};

Changes With(Changes base, const Changes& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

struct LetterRun {
    explicit LetterRun(const Changes& changes) {
        w.t.files.dataFiles["LETTERS"] = testing::LettersFile(testing::SampleLetters());
        w.t.files.dataFiles["FROM_WHO"] = testing::SendersFile();
        std::vector<testing::RunStep> steps = testing::StandardRun();
        for (const auto& [step, keys] : changes) {
            testing::SetKeys(steps, step, keys);
        }
        testing::ScriptRun(w.t.keyboard, steps);
        RunLetterWorkflow(w.console, state);
    }

    bool HelpShown() const {
        for (const TextScreen& screen : w.watcher.snapshots) {
            for (int row = 3; row <= 23; ++row) {
                Text text;
                for (const Cell& cell : screen.Row(row)) {
                    text.push_back(cell.character);
                }
                if (text.find(U"Press any key to go back") != Text::npos) {
                    return true;
                }
            }
        }
        return false;
    }

    testing::WatchedConsole w;
    LetterState state;
};

struct TypedAheadCase {
    const char* name;
    Changes typedAhead;  // keys typed into a pause
    Changes straight;    // the run that lets the pause run out
    friend void PrintTo(const TypedAheadCase& c, std::ostream* out) { *out << c.name; }
};

class TypedAhead : public ::testing::TestWithParam<TypedAheadCase> {};

TEST_P(TypedAhead, GivesTheLetterOfTheRunThatWaited) {
    const TypedAheadCase& c = GetParam();
    LetterRun typedAhead(c.typedAhead);
    LetterRun straight(c.straight);

    // A PgUp kept for the screen after the pause would go back, and every
    // key after it would land on another screen than the one it was meant for.
    EXPECT_EQ(typedAhead.w.t.keyboard.Remaining(), 0U);
    EXPECT_FALSE(typedAhead.HelpShown());
    EXPECT_EQ(typedAhead.w.t.files.written, straight.w.t.files.written);
    EXPECT_EQ(typedAhead.w.t.display.bells, straight.w.t.display.bells);
    EXPECT_EQ(typedAhead.w.t.files.written.count("SMITH.VXN"), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, TypedAhead,
    ::testing::Values(
        TypedAheadCase{"PgUpEndsTheNumberPause",
                       With(kNumberedLetter, {{"number pause", Pressed(Key::PgUp)}}),
                       kNumberedLetter},
        TypedAheadCase{"F1EndsTheNumberPause",
                       With(kNumberedLetter, {{"number pause", Pressed(Key::F1)}}),
                       kNumberedLetter},
        TypedAheadCase{"PgUpEndsTheDatePause", {{"date pause", Pressed(Key::PgUp)}}, {}},
        TypedAheadCase{"CtrlGEndsTheDatePause", {{"date pause", Pressed(Key::CtrlG)}}, {}},
        TypedAheadCase{"PgUpEndsTheAttentionPause", {{"attention pause", Pressed(Key::PgUp)}}, {}},
        TypedAheadCase{"F1EndsTheAttentionPause", {{"attention pause", Pressed(Key::F1)}}, {}},
        // The date typed over the one offered, from the pause before it on.
        TypedAheadCase{"CharactersInTheNumberPauseGoToTheDate",
                       With(kNumberedLetter,
                            {{"number pause", Typed("12-25-2026")}, {"date", Pressed(Key::Enter)}}),
                       With(kNumberedLetter, {{"date", TypedThen("12-25-2026", Key::Enter)}})},
        // PgUp goes; the characters after it start the first paragraph.
        TypedAheadCase{
            "PgUpThenCharactersInTheAttentionPause",
            {{"attention pause", [](ScriptedKeyboard& k) { k.Key(Key::PgUp).Type("the bill."); }},
             {"paragraph 1", Pressed(Key::F10)}},
            {}},
        TypedAheadCase{"APasteInTheAttentionPauseGoesToTheFirstParagraph",
                       {{"attention pause", [](ScriptedKeyboard& k) { k.Paste("the bill."); }},
                        {"paragraph 1", Pressed(Key::F10)}},
                       {}},
        // Left for the menu of senders, which takes no paste: no "2" chosen.
        TypedAheadCase{"APasteInTheDatePauseIsIgnoredByTheMenu",
                       {{"date pause", [](ScriptedKeyboard& k) { k.Paste("2"); }}},
                       {}}),
    testing::ByCaseName());

}  // namespace
}  // namespace vexaline
