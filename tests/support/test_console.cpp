/*
 * Plays a queue of steps to the program in place of a user, and keeps files and printed letters in
 * memory. Keys, idle times and stop requests share the queue, so their order in the script is the
 * order in which the program meets them. Idle steps move the fake clock instead of sleeping, so
 * timed pauses run out at once and repeatably. Each key leaves the queue through Take.
 */
#include "support/test_console.h"

#include <stdexcept>

#include "platform/pasted_text.h"
#include "platform/platform_error.h"
#include "support/key_script.h"
#include "support/screen_text.h"

namespace vexaline::testing {

ScriptedKeyboard& ScriptedKeyboard::Keys(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) {
        script_.push_back({Kind::Key, key, 0, {}});
    }
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Type(std::string_view utf8) {
    for (char32_t character : ToText(utf8)) {
        script_.push_back({Kind::Key, static_cast<KeyCode>(character), 0, {}});
    }
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Play(std::string_view script) {
    // The whole script is parsed before the first key is queued, so a malformed one throws and
    // adds nothing.
    for (const ScriptKey& key : ParseScript(script)) {
        // Tests whether there is a paste, not whether it has text: an empty paste is still queued
        // as one.
        if (key.pasted) {
            Paste(*key.pasted);
        } else {
            Key(key.key);
        }
    }
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Idle(double seconds) {
    script_.push_back({Kind::Idle, 0, seconds, {}});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Stop(int signal) {
    script_.push_back({Kind::Stop, signal, 0, {}});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Paste(std::string_view bytes) {
    // The qualified name is needed because the member function PastedText hides the free one.
    script_.push_back({Kind::Key, Key::Paste, 0, vexaline::PastedText(bytes)});
    return *this;
}

// Removes the front step, so the queue must not be empty and idle steps must have been passed. A
// stop request is used up as well, but is thrown and not counted as a key.
KeyCode ScriptedKeyboard::Take() {
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.kind == Kind::Stop) {
        throw StopRequest{step.key};
    }
    ++keysRead_;
    if (step.key == Key::Paste) {
        // The text changes only when the paste key is taken, so a key merely peeked at leaves the
        // previous paste in place.
        pasted_ = std::move(step.pasted);
    }
    return step.key;
}

KeyCode ScriptedKeyboard::WaitForKeyPress() {
    while (!script_.empty() && script_.front().kind == Kind::Idle) {
        clock_.Advance(script_.front().seconds);
        script_.pop_front();
    }
    // Throws where a real keyboard would block for ever. After three keys read, the message names
    // key 4.
    if (script_.empty()) {
        throw std::runtime_error("the scripted keyboard ran out of keys: the program waits for " +
                                 std::to_string(keysRead_ + 1) + ". key");
    }
    return Take();
}

std::optional<KeyCode> ScriptedKeyboard::ReadKeyIfAny() {
    // An idle step hides the keys behind it, and polling does not move the clock; only a wait gets
    // past it.
    if (script_.empty() || script_.front().kind == Kind::Idle) {
        return std::nullopt;
    }
    return Take();
}

bool ScriptedKeyboard::IdleUntil(double monotonicDeadline) {
    while (!script_.empty() && script_.front().kind == Kind::Idle) {
        double left = monotonicDeadline - clock_.monotonic;
        Step& idle = script_.front();
        // With the clock at 1000, a deadline of 1002 and 5 idle seconds, 2 are spent, 3 stay
        // queued and the wait times out. An idle time of exactly 2 is used up, and the next key
        // still arrives. A deadline already past counts as 0 seconds left, so the clock never runs
        // backwards.
        if (idle.seconds > left) {
            // The user is still idle when the time runs out.
            idle.seconds -= std::max(left, 0.0);
            clock_.Advance(std::max(left, 0.0));
            return false;
        }
        clock_.Advance(idle.seconds);
        script_.pop_front();
    }
    if (script_.empty()) {
        // An empty script means a user who types nothing more, so the time runs out without an
        // error.
        clock_.Advance(std::max(monotonicDeadline - clock_.monotonic, 0.0));
        return false;
    }
    return true;
}

std::optional<KeyCode> ScriptedKeyboard::WaitForKeyPressUntil(double monotonicDeadline) {
    if (!IdleUntil(monotonicDeadline)) {
        return std::nullopt;
    }
    return Take();
}

std::optional<KeyCode> ScriptedKeyboard::NextKeyUntil(double monotonicDeadline) {
    if (!IdleUntil(monotonicDeadline)) {
        return std::nullopt;
    }
    if (script_.front().kind == Kind::Stop) {
        return Take();  // a stop request comes as it would to any wait
    }
    // The key stays in the queue for the next read, and keysRead_ does not change.
    return script_.front().key;
}

std::unique_ptr<SequentialReader> MemoryFiles::OpenDataFile(const std::string& name) {
    auto found = dataFiles.find(name);
    if (found == dataFiles.end()) {
        throw PlatformError(ErrorMessage::FileNotFound, name);
    }
    return std::make_unique<SequentialReader>(std::make_unique<MemoryByteSource>(found->second),
                                              name);
}

void MemoryFiles::WriteLetterFile(const std::string& path, const std::string& bytes) {
    auto failure = writeFailures.find(path);
    // Checked before the write, so a failing path leaves no entry in written.
    if (failure != writeFailures.end()) {
        throw failure->second;
    }
    written[path] = bytes;
}

void MemoryFiles::PrintLetter(const std::string& bytes, const std::string& title) {
    if (printFailure) {
        throw *printFailure;
    }
    // Both lists grow together, so a letter and its title share an index.
    printed.push_back(bytes);
    printTitles.push_back(title);
}

TestConsole::TestConsole() : console{screen, keyboard, clock, environment, files, display} {}

std::string TestConsole::Row(int row, int firstColumn, int length) const {
    return RowCells(screen, row, firstColumn, length);
}

std::string TestConsole::Row(int row) const {
    return RowCells(screen, row);
}

std::string TestConsole::RowTrimmed(int row) const {
    return RowText(screen, row);
}

std::string TestConsole::Colours(int row, int column) const {
    return CellColours(screen, row, column);
}

std::string TestConsole::Dump() const {
    std::string dump;
    // Screen rows count from 1, so the last one is included.
    for (int row = 1; row <= kScreenRows; ++row) {
        dump += RowTrimmed(row) + "\n";
    }
    return dump;
}

}  // namespace vexaline::testing
