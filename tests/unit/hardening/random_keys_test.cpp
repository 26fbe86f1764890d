// Whole runs of the letter workflow on the model screen, driven by random key
// sequences. Whatever a user types (PgUp back through the screens and into a
// finished letter, F1 and Ctrl-G for the help among them), every run must
// end, stay on the screen, keep every list within its size, yield a letter of
// at most 57 lines and never lose a composed letter.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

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
    for (KeyCode key : {Key::Backspace, Key::Enter, Key::Esc, Key::F1,   Key::F2,   Key::F9,
                        Key::F10,       Key::F11,   Key::F12, Key::Home, Key::Up,   Key::PgUp,
                        Key::Left,      Key::Right, Key::End, Key::Down, Key::PgDn, Key::Insert,
                        Key::Delete,    Key::CtrlG, -15,      -30,       -150}) {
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

// Notes, at each wait, whether the help window is up and whether a guided
// paragraph is written again after a destination prompt; the random keys
// must reach both, or the test proves little of them. At the first prompt
// for a next destination it can type keys of its own first: PgUp, into the
// letter, then random keys there.
class Observer final : public Keyboard {
  public:
    Observer(Keyboard& keys, const TextScreen& screen, std::deque<KeyCode> atNextDestination)
        : keys_(keys), screen_(screen), atNextDestination_(std::move(atNextDestination)) {}

    KeyCode WaitForKeyPress() override {
        Look();
        if (destinationAsked_ && !atNextDestination_.empty()) {
            KeyCode key = atNextDestination_.front();
            atNextDestination_.pop_front();
            return key;
        }
        return keys_.WaitForKeyPress();
    }
    std::optional<KeyCode> ReadKeyIfAny() override { return keys_.ReadKeyIfAny(); }
    std::optional<KeyCode> WaitForKeyPressUntil(double deadline) override {
        Look();
        return keys_.WaitForKeyPressUntil(deadline);
    }

    bool helpShown = false;
    bool revised = false;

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
    std::deque<KeyCode> atNextDestination_;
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
                t.keyboard.Key(pool[pick(random)]);
            }
        }
        AppendFinishingKeys(t.keyboard);
        // Every other run revises its letter at the first next destination.
        std::deque<KeyCode> revision;
        if (run % 2 == 0) {
            revision.push_back(Key::PgUp);
            for (int i = 0; i < 40; ++i) {
                revision.push_back(pool[pick(random)]);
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
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::Range(0, kRuns / kRunsPerShard),
                         [](const auto& shardInfo) {
                             return "Shard" + std::to_string(shardInfo.param);
                         });

}  // namespace
}  // namespace vexaline
