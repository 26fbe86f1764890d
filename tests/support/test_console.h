// The model console for tests: the screen model, a scripted keyboard, a fake
// clock, a fake environment, in-memory files and a display that counts bells.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/platform_error.h"
#include "platform/stop_request.h"

namespace vexaline::testing {

class FakeClock final : public Clock {
  public:
    std::string Today() const override { return today; }
    double MonotonicSeconds() const override { return monotonic; }

    void Advance(double seconds) { monotonic += seconds; }

    std::string today = "07-14-2026";
    double monotonic = 1000.0;
};

// Plays a script of keys. Every key in the script is already typed when the
// program looks; Idle(seconds) stands for a user who types nothing for that
// long, which lets a pause run out; Stop(signal) plays a stop request;
// Paste(bytes) a paste of those bytes, as the terminal would deliver it.
class ScriptedKeyboard final : public Keyboard {
  public:
    explicit ScriptedKeyboard(FakeClock& clock) : clock_(clock) {}

    ScriptedKeyboard& Keys(std::initializer_list<KeyCode> keys);
    ScriptedKeyboard& Key(KeyCode key) { return Keys({key}); }
    ScriptedKeyboard& Type(std::string_view utf8);    // each character as its key
    ScriptedKeyboard& Play(std::string_view script);  // a key script (key_script.h)
    ScriptedKeyboard& Idle(double seconds);
    ScriptedKeyboard& Stop(int signal);
    ScriptedKeyboard& Paste(std::string_view bytes);

    KeyCode WaitForKeyPress() override;
    std::optional<KeyCode> ReadKeyIfAny() override;
    std::optional<KeyCode> WaitForKeyPressUntil(double monotonicDeadline) override;
    std::optional<KeyCode> NextKeyUntil(double monotonicDeadline) override;
    const Text& PastedText() const override { return pasted_; }

    std::size_t Remaining() const { return script_.size(); }
    int KeysRead() const { return keysRead_; }

  private:
    enum class Kind { Key, Idle, Stop };
    struct Step {
        Kind kind;
        KeyCode key = 0;
        double seconds = 0;
        Text pasted;  // the text of a Key::Paste
    };
    KeyCode Take();
    // Lets the idle steps before the next key pass, until the deadline;
    // false when the time runs out first.
    bool IdleUntil(double monotonicDeadline);

    FakeClock& clock_;
    std::deque<Step> script_;
    int keysRead_ = 0;
    Text pasted_;
};

class FakeEnvironment final : public Environment {
  public:
    std::string Variable(const std::string& name) const override {
        auto found = variables.find(name);
        return found == variables.end() ? "" : found->second;
    }
    std::map<std::string, std::string> variables;
};

// Data files by name; written letters by path; printed letters in order.
// A path in writeFailures fails with that error instead of being written.
class MemoryFiles final : public Files {
  public:
    std::unique_ptr<SequentialReader> OpenDataFile(const std::string& name) override;
    void WriteLetterFile(const std::string& path, const std::string& bytes) override;
    void PrintLetter(const std::string& bytes, const std::string& title) override;

    std::map<std::string, std::string> dataFiles;
    std::map<std::string, std::string> written;
    std::vector<std::string> printed;
    std::vector<std::string> printTitles;
    std::map<std::string, PlatformError> writeFailures;
    std::optional<PlatformError> printFailure;
};

class FakeDisplay final : public Display {
  public:
    void Bell() override { ++bells; }
    bool IsMonochrome() const override { return monochrome; }
    void ShowNow() override { ++shown; }
    int bells = 0;
    int shown = 0;
    bool monochrome = false;
};

struct TestConsole {
    TestConsole();

    TextScreen screen;
    FakeClock clock;
    ScriptedKeyboard keyboard{clock};
    FakeEnvironment environment;
    MemoryFiles files;
    FakeDisplay display;
    Console console;

    // The row's characters as UTF-8, all 80 columns or a stretch of them.
    std::string Row(int row) const;
    std::string Row(int row, int firstColumn, int length) const;
    // The characters of a row without its trailing blanks.
    std::string RowTrimmed(int row) const;
    // "fg/bg" of one cell, as in "11/5".
    std::string Colours(int row, int column) const;
    // The whole screen, one line per row, trailing blanks removed.
    std::string Dump() const;
};

}  // namespace vexaline::testing
