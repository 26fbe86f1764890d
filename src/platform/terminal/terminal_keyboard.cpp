#include "platform/terminal/terminal_keyboard.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <csignal>

#include <poll.h>

#include "platform/stop_request.h"

namespace vexaline {

namespace {

// Long enough for the rest of a character that a slow connection sends late,
// and for the rest of a paste; only a terminal that does not send UTF-8, or
// one that lost a paste's end, makes anyone wait for it.
constexpr double kRestOfInputSeconds = 0.5;

// How often a program waiting in the background that nothing could stop
// looks whether it is in the foreground again (fg sends no signal then).
constexpr int kBackgroundLookMilliseconds = 250;

int Milliseconds(double seconds) {
    return static_cast<int>(std::ceil(seconds * 1000.0));
}

}  // namespace

KeyCode TerminalKeyboard::WaitForKeyPress() {
    for (;;) {
        ServiceSignals();
        if (std::optional<KeyCode> key = TakeQueuedKey()) {
            return *key;
        }
        WaitForInput(-1);
    }
}

std::optional<KeyCode> TerminalKeyboard::ReadKeyIfAny() {
    ServiceSignals();
    if (!QueuedKey()) {
        WaitForInput(0);
        ServiceSignals();
    }
    return TakeQueuedKey();
}

std::optional<KeyCode> TerminalKeyboard::QueuedKey() const {
    if (keys_.empty() || !terminal_.ModelOnView()) {
        return std::nullopt;  // typed blind, for when the screen is back
    }
    return keys_.front();
}

std::optional<KeyCode> TerminalKeyboard::TakeQueuedKey() {
    std::optional<KeyCode> key = QueuedKey();
    if (key) {
        keys_.pop_front();
        if (*key == Key::Paste) {
            pasted_ = std::move(pastes_.front());
            pastes_.pop_front();
        }
    }
    return key;
}

std::optional<KeyCode> TerminalKeyboard::WaitForKeyPressUntil(double monotonicDeadline) {
    return KeyUntil(monotonicDeadline, true);
}

std::optional<KeyCode> TerminalKeyboard::NextKeyUntil(double monotonicDeadline) {
    return KeyUntil(monotonicDeadline, false);
}

std::optional<KeyCode> TerminalKeyboard::KeyUntil(double monotonicDeadline, bool take) {
    // What came already is looked at before the clock, so a key typed ahead
    // is found even by a wait whose time is over.
    ServiceSignals();
    if (!QueuedKey()) {
        WaitForInput(0);
    }
    for (;;) {
        ServiceSignals();
        if (std::optional<KeyCode> key = take ? TakeQueuedKey() : QueuedKey()) {
            return key;
        }
        double remaining = monotonicDeadline - clock_.MonotonicSeconds();
        if (remaining <= 0) {
            return std::nullopt;
        }
        WaitForInput(Milliseconds(remaining));
    }
}

void TerminalKeyboard::ServiceSignals() {
    if (int stopSignal = terminal_.ServiceSignals(); stopSignal != 0) {
        throw StopRequest{stopSignal};
    }
}

void TerminalKeyboard::WaitForInput(int timeoutMilliseconds) {
    terminal_.Present();
    std::array<pollfd, 2> watched{{
        {terminal_.InputDescriptor(), POLLIN, 0},
        {terminal_.WakeDescriptor(), POLLIN, 0},
    }};
    // The first bytes of a character, or of a paste, wait so long for the
    // rest after the last byte came.
    bool holding = terminal_.HoldsPartOfAKey();
    int restLeft = holding ? std::max(0, Milliseconds(lastInputAt_ + kRestOfInputSeconds -
                                                      clock_.MonotonicSeconds()))
                           : 0;
    bool waitForRest = holding && (timeoutMilliseconds < 0 || timeoutMilliseconds >= restLeft);
    int timeout = waitForRest ? restLeft : timeoutMilliseconds;
    if (!waitForRest && terminal_.InBackground() &&
        (timeout < 0 || timeout > kBackgroundLookMilliseconds)) {
        timeout = kBackgroundLookMilliseconds;
    }
    int ready = poll(watched.data(), watched.size(), timeout);
    if (ready == 0 && waitForRest) {
        terminal_.ReleaseHeldKey(keys_);
    }
    if (ready <= 0) {
        return;  // time over, or a signal: the caller looks again
    }
    std::size_t keysBefore = keys_.size();
    if ((watched[0].revents & POLLIN) != 0) {
        terminal_.ReadAvailableKeys(keys_, pastes_);
        lastInputAt_ = clock_.MonotonicSeconds();
    }
    // The terminal has gone, also where SIGHUP is ignored: nothing more can come.
    if (keys_.size() == keysBefore && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw StopRequest{SIGHUP};
    }
}

}  // namespace vexaline
