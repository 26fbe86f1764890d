#include "platform/terminal/terminal_keyboard.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <csignal>

#include <poll.h>

#include "platform/stop_request.h"

namespace vexaline {

namespace {

// Long enough for the rest of a character that a slow connection sends late;
// only a terminal that does not send UTF-8 makes anyone wait for it.
constexpr int kRestOfCharacterMilliseconds = 500;
// How often a program waiting in the background that nothing could stop
// looks whether it is in the foreground again (fg sends no signal then).
constexpr int kBackgroundLookMilliseconds = 250;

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
    if (keys_.empty()) {
        WaitForInput(0);
        ServiceSignals();
    }
    return TakeQueuedKey();
}

std::optional<KeyCode> TerminalKeyboard::TakeQueuedKey() {
    if (keys_.empty()) {
        return std::nullopt;
    }
    KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<KeyCode> TerminalKeyboard::WaitForKeyPressUntil(double monotonicDeadline) {
    for (;;) {
        ServiceSignals();
        if (std::optional<KeyCode> key = TakeQueuedKey()) {
            return *key;
        }
        double remaining = monotonicDeadline - clock_.MonotonicSeconds();
        if (remaining <= 0) {
            return std::nullopt;
        }
        WaitForInput(static_cast<int>(std::ceil(remaining * 1000.0)));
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
    // The first bytes of a character wait so long for the rest of it.
    bool holding = terminal_.HoldsPartOfAKey();
    bool waitForRest =
        holding && (timeoutMilliseconds < 0 || timeoutMilliseconds >= kRestOfCharacterMilliseconds);
    int timeout = waitForRest ? kRestOfCharacterMilliseconds : timeoutMilliseconds;
    if (terminal_.InBackground() && (timeout < 0 || timeout > kBackgroundLookMilliseconds)) {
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
        terminal_.ReadAvailableKeys(keys_);
    }
    // The terminal has gone, also where SIGHUP is ignored: nothing more can come.
    if (keys_.size() == keysBefore && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw StopRequest{SIGHUP};
    }
    if (!terminal_.ModelOnView()) {
        keys_.clear();  // typed blind while the notice asks for a larger terminal
    }
}

}  // namespace vexaline
