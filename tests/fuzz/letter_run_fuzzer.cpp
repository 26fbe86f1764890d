// libFuzzer target over whole letters on the model console: the run from the
// first prompt to its end, over fuzzed data files, DF, keys, pauses and stop
// requests, pastes among the keys. The input is a settings byte, then
// LETTERS, FROM_WHO, DF and the key script, parted by kSectionBreak (see
// DecodeKeys for the key bytes). After the script, keys that finish any
// screen are typed; a run that reads them all without ending never ends.
// Whatever the input, the run ends (or stops, or fails with a data file's
// report), the cursor stays on the screen, no list is indexed outside its
// size, the letter has at most 57 lines, letters and the rescue are written
// only in the letter directory or HOME, and a composed letter, revised or
// not, is never lost: at END a letter file holds it or it is kept as a
// rescue, and a stop keeps it as it stands. PgUp (back, and into the letter
// from a destination prompt), F1 and Ctrl-G (the help window) and pastes are
// keys like any other here.
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_finding.h"
#include "platform/platform_error.h"
#include "platform/stop_request.h"
#include "support/finishing_keys.h"
#include "support/test_console.h"
#include "workflow/letter_assembly.h"
#include "workflow/letter_bytes.h"
#include "workflow/letter_state.h"
#include "workflow/letter_workflow.h"
#include "workflow/output_name.h"
#include "workflow/save_letter_so_far.h"

namespace vexaline {
namespace {

constexpr std::string_view kSectionBreak = "\xff\xff|";
constexpr int kMostLetterLines = 57;
constexpr std::size_t kMostNameCharacters = 8;
constexpr std::string_view kLetterExtension = ".VXN";
constexpr const char* kHome = "/home/fuzz";
// Rounds of finishing keys; each round ends at least one screen, and a whole
// run has fewer than 30 of them.
constexpr int kFinishingRounds = 40;

// The settings byte.
constexpr unsigned kLettersMissing = 1U << 0;
constexpr unsigned kSendersMissing = 1U << 1;
constexpr unsigned kDirectorySet = 1U << 2;
constexpr unsigned kHomeUnset = 1U << 3;
constexpr unsigned kFirstWriteFails = 1U << 4;
constexpr unsigned kLaterWritesFail = 1U << 5;
constexpr unsigned kPrintFails = 1U << 6;
constexpr unsigned kMonochrome = 1U << 7;

// Key bytes: 0x80 to 0x9F stand for these keys.
constexpr std::array<KeyCode, 32> kExtendedKeys = {
    Key::F10,    Key::Home, Key::Up,   Key::Left, Key::Right, Key::End, Key::Down, Key::Insert,
    Key::Delete, Key::PgUp, Key::PgDn, Key::F1,   Key::F2,    Key::F3,  Key::F4,   Key::F5,
    Key::F6,     Key::F7,   Key::F8,   Key::F9,   Key::F11,   Key::F12, -15,       -30,
    -16,         -115,      -116,      -117,      -119,       -132,     -150,      -255};
constexpr std::array<int, 6> kStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM};
constexpr unsigned char kIdleByte = 0x00;
constexpr unsigned char kStopByte = 0xF0;
constexpr unsigned char kCodePointByte = 0xF1;
constexpr unsigned char kScanCodeByte = 0xF2;
// After kScanCodeByte, in place of scan code 0, which no key has: a paste.
// Every key keeps the share of the inputs it had before pastes came.
constexpr unsigned char kPasteScanCode = 0x00;
constexpr double kIdleStep = 0.1;

using fuzzing::Finding;
using fuzzing::Require;

// Require, naming what broke the rule.
void Require(bool condition, const char* what, const std::string& about) {
    if (!condition) {
        Finding(std::string(what) + ": " + about);
    }
}

struct Input {
    unsigned settings = 0;
    std::string letters;
    std::string senders;
    std::string directory;
    std::string_view keys;
};

Input Decode(std::string_view bytes) {
    Input input;
    if (bytes.empty()) {
        return input;
    }
    input.settings = static_cast<unsigned char>(bytes[0]);
    bytes.remove_prefix(1);
    std::array<std::string*, 3> sections = {&input.letters, &input.senders, &input.directory};
    for (std::string* section : sections) {
        std::size_t end = bytes.find(kSectionBreak);
        *section = std::string(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size()
                                                          : end + kSectionBreak.size());
    }
    input.keys = bytes;
    return input;
}

// 0x00 n: idle for n tenths of a second. 0x01 to 0x7F and 0xA0 to 0xEF: the
// key of that code (Enter 13, Esc 27, Backspace 8 among them). 0x80 to 0x9F:
// kExtendedKeys. 0xF0 n: a stop request. 0xF1 a b c: the character U+abc.
// 0xF2 n: the extended key of scan code n, but 0xF2 0x00 a b: a paste of the
// next 256a + b bytes (or of those left), as the terminal would deliver it.
// 0xF3 to 0xFF: the key of that code.
void DecodeKeys(std::string_view keys, testing::ScriptedKeyboard& keyboard) {
    auto next = [&](std::size_t& at) -> unsigned {
        return at < keys.size() ? static_cast<unsigned char>(keys[at++]) : 0U;
    };
    for (std::size_t at = 0; at < keys.size();) {
        unsigned byte = next(at);
        if (byte == kIdleByte) {
            keyboard.Idle(kIdleStep * next(at));
        } else if (byte >= 0x80 && byte <= 0x9F) {
            keyboard.Key(kExtendedKeys[byte - 0x80]);
        } else if (byte == kStopByte) {
            keyboard.Stop(kStopSignals[next(at) % kStopSignals.size()]);
        } else if (byte == kCodePointByte) {
            unsigned high = next(at);
            unsigned middle = next(at);
            unsigned low = next(at);
            keyboard.Key(static_cast<KeyCode>(((high << 16) | (middle << 8) | low) % 0x110000));
        } else if (byte == kScanCodeByte) {
            unsigned scanCode = next(at);
            if (scanCode != kPasteScanCode) {
                keyboard.Key(-static_cast<KeyCode>(scanCode));
                continue;
            }
            unsigned high = next(at);
            std::size_t length = (high << 8) | next(at);
            std::size_t start = std::min(at, keys.size());
            keyboard.Paste(keys.substr(start, length));
            at = start + std::min(length, keys.size() - start);
        } else {
            keyboard.Key(static_cast<KeyCode>(byte));
        }
    }
}

// The scripted keys, then rounds of finishing keys: the first one typed after
// the script, so that the script ends in keys and not in a pause, the others
// as they are needed; after the last round the keyboard runs out. At each
// read the screen is checked: the cursor and the text window stay on it, the
// colours in range.
class CheckedKeyboard final : public Keyboard {
  public:
    CheckedKeyboard(testing::ScriptedKeyboard& keys, const TextScreen& screen)
        : keys_(keys), screen_(screen) {
        testing::AppendFinishingRound(keys_);
    }

    KeyCode WaitForKeyPress() override {
        BeforeRead();
        return keys_.WaitForKeyPress();
    }
    std::optional<KeyCode> ReadKeyIfAny() override {
        BeforeRead();
        return keys_.ReadKeyIfAny();
    }
    std::optional<KeyCode> WaitForKeyPressUntil(double deadline) override {
        BeforeRead();
        return keys_.WaitForKeyPressUntil(deadline);
    }
    std::optional<KeyCode> NextKeyUntil(double deadline) override {
        BeforeRead();
        return keys_.NextKeyUntil(deadline);
    }
    const Text& PastedText() const override { return keys_.PastedText(); }

  private:
    void BeforeRead() {
        if (keys_.Remaining() == 0 && finishingRounds_ < kFinishingRounds) {
            testing::AppendFinishingRound(keys_);
            ++finishingRounds_;
        }
        const TextScreen& s = screen_;
        Require(s.WindowTop() >= 1 && s.WindowTop() <= s.WindowBottom() &&
                    s.WindowBottom() <= kScreenRows,
                "the text window left the screen");
        Require(s.CursorRow() >= 1 && s.CursorRow() <= kScreenRows && s.CursorColumn() >= 1 &&
                    s.CursorColumn() <= kScreenColumns,
                "the cursor left the screen");
        Require(s.Foreground() >= 0 && s.Foreground() <= 15 && s.Background() >= 0 &&
                    s.Background() <= 7 && s.Border() >= 0 && s.Border() <= 15,
                "a colour outside its range");
    }

    testing::ScriptedKeyboard& keys_;
    const TextScreen& screen_;
    int finishingRounds_ = 1;
};

std::size_t LineCount(std::string_view bytes) {
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos;
         at = bytes.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

// Letter files as delivery writes them: every one in the letter directory,
// named by at most eight characters and the extension; the failures the
// settings ask for.
class CheckedFiles final : public Files {
  public:
    CheckedFiles(Files& data, std::string directory, unsigned settings)
        : data_(data), directory_(std::move(directory)), settings_(settings) {}

    std::unique_ptr<SequentialReader> OpenDataFile(const std::string& name) override {
        return data_.OpenDataFile(name);
    }

    void WriteLetterFile(const std::string& path, const std::string& bytes) override {
        Require(path.starts_with(directory_) && path.ends_with(kLetterExtension),
                "a letter file outside the letter directory", path);
        std::string_view name(path);
        name.remove_prefix(directory_.size());
        name.remove_suffix(kLetterExtension.size());
        Require(name.find('/') == std::string_view::npos, "a letter file in another directory",
                path);
        Require(!name.empty() && DecodeExternalBytes(name).size() <= kMostNameCharacters,
                "a letter file name that is empty or too long", path);
        Require(LineCount(bytes) <= kMostLetterLines, "a letter file of more than 57 lines");
        bool fails = (writes_ == 0 && (settings_ & kFirstWriteFails) != 0) ||
                     (writes_ > 0 && (settings_ & kLaterWritesFail) != 0);
        ++writes_;
        if (fails) {
            throw PlatformError(ErrorMessage::DiskFull, path);
        }
        filed_.push_back(bytes);
    }

    // Whether a letter file was written with exactly these bytes.
    bool Filed(const std::string& bytes) const {
        return std::find(filed_.begin(), filed_.end(), bytes) != filed_.end();
    }

    void PrintLetter(const std::string& bytes, const std::string& /*title*/) override {
        Require(bytes.ends_with(kFormFeed) && LineCount(bytes) <= kMostLetterLines,
                "a printed letter of more than 57 lines or without its form feed");
        if ((settings_ & kPrintFails) != 0) {
            throw PlatformError(ErrorMessage::DeviceFault, "lp: fuzzed failure");
        }
    }

  private:
    Files& data_;
    std::string directory_;
    unsigned settings_;
    int writes_ = 0;
    std::vector<std::string> filed_;
};

// A report that a data file may legitimately end the run with: a missing file,
// or one of the reader's, placed in the file.
bool IsDataFileReport(const PlatformError& error) {
    const std::string& place = error.CodePlace();
    bool inDataFile = place.starts_with("LETTERS") || place.starts_with("FROM_WHO");
    return inDataFile && (error.Message() == ErrorMessage::FileNotFound ||
                          error.Message() == ErrorMessage::InputPastEndOfFile ||
                          error.Message() == ErrorMessage::Overflow ||
                          error.Message() == ErrorMessage::IllegalFunctionCall);
}

// Where the program keeps a letter that no file holds: a rescue file in the
// letter directory or in HOME, of at most 57 lines like any letter.
class CheckedRescue {
  public:
    CheckedRescue(const Environment& environment, std::string letterDirectory)
        : letterDirectory_(std::move(letterDirectory)), home_(environment.Variable("HOME")) {
        if (!home_.empty() && !home_.ends_with('/')) {
            home_ += '/';
        }
    }

    RescueWriter Writer() {
        return [this](const std::string& directory, std::string_view bytes) {
            Require(directory == letterDirectory_ || (!home_.empty() && directory == home_),
                    "the rescue outside the letter directory and HOME", directory);
            Require(LineCount(bytes) <= kMostLetterLines, "a rescued letter of more than 57 lines");
            saved_ = std::string(bytes);
            return directory + "DEAD.VXN";
        };
    }

    const std::optional<std::string>& Saved() const { return saved_; }

  private:
    std::string letterDirectory_;
    std::string home_;
    std::optional<std::string> saved_;
};

void RunLetter(const Input& input) {
    testing::TestConsole t;
    if ((input.settings & kLettersMissing) == 0) {
        t.files.dataFiles["LETTERS"] = input.letters;
    }
    if ((input.settings & kSendersMissing) == 0) {
        t.files.dataFiles["FROM_WHO"] = input.senders;
    }
    if ((input.settings & kDirectorySet) != 0) {
        t.environment.variables["DF"] = input.directory;
    }
    if ((input.settings & kHomeUnset) == 0) {
        t.environment.variables["HOME"] = kHome;
    }
    t.display.monochrome = (input.settings & kMonochrome) != 0;
    DecodeKeys(input.keys, t.keyboard);

    const std::string letterDirectory = OutputDirectory(t.environment);
    CheckedKeyboard keyboard(t.keyboard, t.screen);
    CheckedFiles files(t.files, letterDirectory, input.settings);
    Console console{t.screen, keyboard, t.clock, t.environment, files, t.display};
    CheckedRescue rescue(t.environment, letterDirectory);
    LetterState state;
    try {
        RunLetterWorkflow(console, state);
        Require(state.stage == LetterStage::Ended, "the run returned before its end");
        Require(t.screen.WindowTop() == 1 && t.screen.WindowBottom() == kScreenRows,
                "the run ended without giving the whole screen back");
        // As the program ends: a composed letter that no file holds is kept whole.
        SaveUnfiledLetter(state, t.environment, rescue.Writer());
        if (state.outputLineCount > 0) {
            std::string letter = LetterFileBytes(state);
            Require(files.Filed(letter) || rescue.Saved() == letter,
                    "a composed letter that no file holds was not kept");
        }
    } catch (const StopRequest&) {
        SaveLetterSoFar(state, t.environment, rescue.Writer());
        // Once composed, the letter as it stands (revised or not) is kept by
        // the rescue or held by a file.
        if (state.outputLineCount > 0) {
            std::string soFar = LetterFileBytes(AssembleLetter(state.answers));
            Require(rescue.Saved() == soFar || files.Filed(soFar),
                    "a composed letter lost to a stop");
        }
    } catch (const PlatformError& error) {
        if (!IsDataFileReport(error)) {
            Finding("an error report that no data file caused: " + error.Message() + " at " +
                    error.CodePlace());
        }
        SaveLetterSoFar(state, t.environment, rescue.Writer());
    } catch (const std::exception& error) {
        // The scripted keyboard running out of keys means the run never ends;
        // an index outside a list and a widget given a place off the screen
        // are programming errors.
        Finding(error.what());
    }
    if (state.outputLineCount < 0 || state.outputLineCount > kMostLetterLines) {
        Finding("a letter of " + std::to_string(state.outputLineCount) + " lines");
    }
}

}  // namespace
}  // namespace vexaline

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexaline;
    RunLetter(Decode(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
