// Whole runs of the letter workflow on the model screen, driven by random key
// sequences. Whatever a user types or pastes (PgUp back through the screens
// and into a finished letter, F1 and Ctrl-G for the help, pastes of every
// kind among them), every run must end, stay on the screen, keep every list
// within its size, yield a letter of at most 57 lines and never lose a
// composed letter.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "platform/pasted_text.h"
#include "platform/platform_error.h"
#include "support/finishing_keys.h"
#include "support/test_console.h"
#include "workflow/letter_bytes.h"
#include "workflow/letter_state.h"
#include "workflow/letter_workflow.h"
#include "workflow/save_letter_so_far.h"

namespace vexaline {
namespace {

constexpr const char* kLetters =
    "0, 3\r\nPlain\r\n\"Computer, to computer\"\r\nBig shots\r\n"
    "1, 3\r\n\"Dear Sir,\"\r\n\"\"\r\n\"This is my 1 letter to you.\"\r\n"
    "2, 2\r\n\"To whom it may concern:\"\r\n\"Your computer erred.\"\r\n"
    "3, 1\r\n\"Dear President,\"\r\n";
constexpr const char* kFromWho =
    "0, 2\r\nAnna\r\nBert\r\n"
    "1, 6\r\n\"Anna Example\"\r\n\"1 Main St\"\r\n\"Springfield\"\r\n\"IL\"\r\n\"62701\"\r\n"
    "\"555-0100\"\r\n"
    "2, 6\r\n\"Bert Example\"\r\n\"2 Side "
    "St\"\r\n\"Shelbyville\"\r\n\"IL\"\r\n\"62565\"\r\n\"\"\r\n";

// The keys a user can press: characters of every kind, every key the screens
// act on, control codes and other extended keys.
std::vector<KeyCode> KeyPool() {
    std::vector<KeyCode> pool;
    for (KeyCode c = 32; c < 127; ++c) {
        pool.push_back(c);
    }
    for (KeyCode c = 1; c < 32; ++c) {
        pool.push_back(c);
    }
    for (KeyCode c : {127, 160, 0xFC, 0xFF, 0x4E2D, 0x0301, 0x1F600}) {
        pool.push_back(c);
    }
    for (KeyCode key : {Key::Backspace, Key::Enter, Key::Esc,   Key::F1,   Key::F2,   Key::F9,
                        Key::F10,       Key::F11,   Key::F12,   Key::Home, Key::Up,   Key::PgUp,
                        Key::Left,      Key::Right, Key::End,   Key::Down, Key::PgDn, Key::Insert,
                        Key::Delete,    Key::CtrlG, Key::Paste, -15,       -30,       -150}) {
        // The keys the screens act on come up more often than any single character.
        for (int weight = 0; weight < 6; ++weight) {
            pool.push_back(key);
        }
    }
    for (KeyCode digit = '1'; digit <= '9'; ++digit) {
        pool.push_back(digit);
        pool.push_back(digit);
    }
    return pool;
}

// What the pastes among the random keys hold: a word, a line too long for
// any field, an address, more lines than a paragraph has, sentences that
// flow over lines, controls and the bytes of F1 and PgUp, a character wider
// than a cell, a composed accent, and nothing at all.
constexpr std::array<std::string_view, 9> kPastes = {
    "Acme",
    "This line is longer than every field and every line of a letter, so it never fits "
    "anywhere at all.",
    "Beta Inc\r\n1 Oak St\r\nDayton\r\nOH\r\n45402\r\n937-555-0100",
    "one\ntwo\nthree\nfour\nfive\nsix\nseven",
    "It broke on the first day. It broke again on the second. Nobody called back.",
    "a\tb\x1b[Dc\x07\x1bOP\x1b[5~d",
    "\xe4\xb8\xad",
    "e\xcc\x81",
    "",
};

// A random key for the script: a paste brings one of the texts above.
void PressRandomKey(testing::ScriptedKeyboard& keyboard, KeyCode key, std::mt19937& random) {
    if (key == Key::Paste) {
        keyboard.Paste(kPastes[random() % kPastes.size()]);
    } else {
        keyboard.Key(key);
    }
}

// Notes, at each wait, whether the help window is up, whether a guided
// paragraph is written again after a destination prompt and whether a paste
// was read; the random keys must reach all three, or the test proves little
// of them. At the first prompt
// for a next destination it can type keys of its own first: PgUp, into the
// letter, then random keys there.
class Observer final : public Keyboard {
  public:
    // The keys for the first next destination: a key, or a paste and its bytes.
    using OwnKeys = std::deque<std::pair<KeyCode, std::string_view>>;

    Observer(Keyboard& keys, const TextScreen& screen, OwnKeys atNextDestination)
        : keys_(keys), screen_(screen), atNextDestination_(std::move(atNextDestination)) {}

    KeyCode WaitForKeyPress() override {
        Look();
        KeyCode key = 0;
        if (destinationAsked_ && !atNextDestination_.empty()) {
            key = atNextDestination_.front().first;
            if (key == Key::Paste) {
                ownPaste_ = vexaline::PastedText(atNextDestination_.front().second);
            }
            atNextDestination_.pop_front();
        } else {
            key = keys_.WaitForKeyPress();
            if (key == Key::Paste) {
                ownPaste_.reset();
            }
        }
        pasteRead = pasteRead || key == Key::Paste;
        return key;
    }
    std::optional<KeyCode> ReadKeyIfAny() override { return keys_.ReadKeyIfAny(); }
    std::optional<KeyCode> WaitForKeyPressUntil(double deadline) override {
        Look();
        return keys_.WaitForKeyPressUntil(deadline);
    }
    std::optional<KeyCode> NextKeyUntil(double deadline) override {
        Look();
        return keys_.NextKeyUntil(deadline);
    }
    const Text& PastedText() const override { return ownPaste_ ? *ownPaste_ : keys_.PastedText(); }

    bool helpShown = false;
    bool revised = false;
    bool pasteRead = false;

  private:
    bool RowHas(int row, std::u32string_view text) const {
        Text characters;
        for (const Cell& cell : screen_.Row(row)) {
            characters.push_back(cell.character);
        }
        return characters.find(text) != Text::npos;
    }
    void Look() {
        for (int row = 3; row <= 23 && !helpShown; ++row) {
            helpShown = RowHas(row, U"Press any key to go back");
        }
        destinationAsked_ = destinationAsked_ || RowHas(19, U"Create A New Letter File");
        revised = revised || (destinationAsked_ && RowHas(24, U"ENTER/DOWN=next line."));
    }

    Keyboard& keys_;
    const TextScreen& screen_;
    OwnKeys atNextDestination_;
    std::optional<Text> ownPaste_;  // the text of the last paste from atNextDestination_
    bool destinationAsked_ = false;
};

// Rounds of keys that finish any screen bring every run to its end.
void AppendFinishingKeys(testing::ScriptedKeyboard& keyboard) {
    for (int round = 0; round < 60; ++round) {
        testing::AppendFinishingRound(keyboard);
    }
}

// 1,500 seeded runs in shards of 250, so that each shard is a test of its own
// that the test runner can run beside the others.
constexpr int kRuns = 1500;
constexpr int kRunsPerShard = 250;

class RandomKeys : public ::testing::TestWithParam<int> {};

TEST_P(RandomKeys, EveryRunEndsOnTheScreenWithinItsLists) {
    const std::vector<KeyCode> pool = KeyPool();
    const int firstRun = GetParam() * kRunsPerShard;
    int composed = 0;
    int helped = 0;
    int revised = 0;
    int pasted = 0;
    for (int run = firstRun; run < firstRun + kRunsPerShard; ++run) {
        std::mt19937 random(static_cast<unsigned>(run));
        testing::TestConsole t;
        t.files.dataFiles["LETTERS"] = kLetters;
        t.files.dataFiles["FROM_WHO"] = kFromWho;
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        std::uniform_int_distribution<int> length(0, 400);
        int keyCount = length(random);
        // Most runs name a letter file first, so that the random keys reach the
        // composing screens instead of ending at the first prompt.
        if (run % 4 != 0) {
            t.keyboard.Type("LETTER").Key(Key::Enter);
        }
        for (int i = 0; i < keyCount; ++i) {
            if (random() % 40 == 0) {
                t.keyboard.Idle(0.25 * static_cast<double>(random() % 8));
            } else {
                PressRandomKey(t.keyboard, pool[pick(random)], random);
            }
        }
        AppendFinishingKeys(t.keyboard);
        // Every other run revises its letter at the first next destination.
        Observer::OwnKeys revision;
        if (run % 2 == 0) {
            revision.emplace_back(Key::PgUp, "");
            for (int i = 0; i < 40; ++i) {
                revision.emplace_back(pool[pick(random)], kPastes[random() % kPastes.size()]);
            }
        }

        Observer observer(t.keyboard, t.screen, std::move(revision));
        Console console{t.screen, observer, t.clock, t.environment, t.files, t.display};
        LetterState state;
        try {
            RunLetterWorkflow(console, state);
        } catch (const PlatformError& error) {
            FAIL() << "run " << run << ": " << error.Message() << " at " << error.CodePlace();
        } catch (const std::exception& error) {
            FAIL() << "run " << run << " (seed " << run << "): " << error.what() << "\n"
                   << t.Dump();
        }
        ASSERT_LE(state.outputLineCount, 57) << "run " << run;
        composed += state.outputLineCount > 0 ? 1 : 0;
        helped += observer.helpShown ? 1 : 0;
        revised += observer.revised ? 1 : 0;
        pasted += observer.pasteRead ? 1 : 0;
        // At END the letter as it stands is in a file, or kept as the program ends.
        if (state.outputLineCount > 0) {
            bool filed = false;
            for (const auto& [path, bytes] : t.files.written) {
                filed = filed || bytes == LetterFileBytes(state);
            }
            bool kept = false;
            SaveUnfiledLetter(state, t.environment, [&](const std::string&, std::string_view) {
                kept = true;
                return std::string("DEAD.VXN");
            });
            ASSERT_TRUE(filed || kept) << "run " << run << ": a composed letter lost";
        }
        ASSERT_GE(state.outputLineCount, 0) << "run " << run;
        // The run ended the program: the whole screen is the window again.
        ASSERT_EQ(t.screen.WindowTop(), 1) << "run " << run;
        ASSERT_EQ(t.screen.WindowBottom(), 25) << "run " << run;
    }
    // The random keys must reach the composing screens, or the test proves little.
    EXPECT_GT(composed, kRunsPerShard / 2);
    EXPECT_GT(helped, kRunsPerShard / 4);
    EXPECT_GT(revised, kRunsPerShard / 5);
    EXPECT_GT(pasted, kRunsPerShard / 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::Range(0, kRuns / kRunsPerShard),
                         [](const auto& shardInfo) {
                             return "Shard" + std::to_string(shardInfo.param);
                         });

}  // namespace
}  // namespace vexaline
