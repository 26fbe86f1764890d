#include "pty_terminal.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

namespace vexaline::e2e {

namespace {

// A wait looks at the program's state at least this often.
constexpr int kSliceMilliseconds = 50;

// ANSI colour number back to the PC's: blue and red, cyan and brown swap.
int PcColour(int ansi) {
    static constexpr std::array<int, 8> kPcForAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
    return kPcForAnsi[static_cast<std::size_t>(ansi & 7)] + (ansi & 8);
}

void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Characters in UTF-8 text: every byte that does not continue a sequence.
std::size_t ToCells(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

bool SameModes(const termios& a, const termios& b) {
    constexpr tcflag_t kLocal = ECHO | ICANON | ISIG | IEXTEN | ECHOE | ECHOK;
    constexpr tcflag_t kInput = ICRNL | IXON | INLCR | IGNCR;
    constexpr tcflag_t kOutput = OPOST | ONLCR;
    return (a.c_lflag & kLocal) == (b.c_lflag & kLocal) &&
           (a.c_iflag & kInput) == (b.c_iflag & kInput) &&
           (a.c_oflag & kOutput) == (b.c_oflag & kOutput) && a.c_cc[VMIN] == b.c_cc[VMIN];
}

}  // namespace

Launch LaunchOf(std::string program, int rows, int columns) {
    Launch launch;
    launch.program = std::move(program);
    launch.rows = rows;
    launch.columns = columns;
    return launch;
}

PtyTerminal::PtyTerminal(const Launch& launch) : rows_(launch.rows), columns_(launch.columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    tcgetattr(slave, &initialModes_);
    std::map<std::string, std::string> environment = {
        {"TERM", "xterm-256color"},
        {"PATH", "/usr/local/bin:/usr/bin:/bin"},
        {"HOME", std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/"},
    };
    for (const auto& [name, value] : launch.environment) {
        environment[name] = value;
    }
    child_ = fork();
    if (child_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child_ == 0) {
        close(master_);
        login_tty(slave);
        if (!launch.workingDirectory.empty() && chdir(launch.workingDirectory.c_str()) != 0) {
            _exit(126);
        }
        clearenv();
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(launch.program.c_str()));
        for (const std::string& argument : launch.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(launch.program.c_str(), argv.data());
        _exit(127);
    }
    close(slave);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    vterm_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PtyTerminal::OnOutput, this);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    static const VTermScreenCallbacks callbacks = {
        nullptr,
        nullptr,
        nullptr,
        [](VTermProp prop, VTermValue* value, void* user) {
            return OnTermProp(static_cast<int>(prop), value, user);
        },
        &PtyTerminal::OnBell,
        nullptr,
        nullptr,
        nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
    if (!ended_ && child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
    if (vterm_ != nullptr) {
        vterm_free(vterm_);
    }
}

int PtyTerminal::OnTermProp(int prop, void* value, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    auto* termValue = static_cast<VTermValue*>(value);
    switch (static_cast<VTermProp>(prop)) {
        case VTERM_PROP_CURSORVISIBLE:
            self->cursorVisible_ = termValue->boolean != 0;
            break;
        case VTERM_PROP_ALTSCREEN:
            self->alternateScreen_ = termValue->boolean != 0;
            break;
        case VTERM_PROP_CURSORSHAPE:
            self->cursorShape_ = termValue->number;
            break;
        default:
            break;
    }
    return 1;
}

int PtyTerminal::OnBell(void* user) {
    ++static_cast<PtyTerminal*>(user)->bells_;
    return 1;
}

void PtyTerminal::OnOutput(const char* bytes, std::size_t length, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    if (self->master_ >= 0) {
        ssize_t ignored = write(self->master_, bytes, length);
        (void)ignored;
    }
}

void PtyTerminal::Type(std::string_view bytes) {
    while (!bytes.empty() && master_ >= 0) {
        ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
            ReadOnce(kSliceMilliseconds);  // the program is busy writing; take its output
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool PtyTerminal::ReadOnce(int timeoutMilliseconds) {
    if (master_ < 0 || outputClosed_) {
        return false;
    }
    pollfd watched{master_, POLLIN, 0};
    int ready = poll(&watched, 1, timeoutMilliseconds);
    if (ready <= 0) {
        return false;
    }
    std::array<char, 8192> buffer{};
    bool any = false;
    for (;;) {
        ssize_t count = read(master_, buffer.data(), buffer.size());
        if (count > 0) {
            output_.append(buffer.data(), static_cast<std::size_t>(count));
            vterm_input_write(vterm_, buffer.data(), static_cast<std::size_t>(count));
            any = true;
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count == 0 || (count < 0 && errno != EAGAIN)) {
            outputClosed_ = true;  // every holder of the slave side is gone
        }
        break;
    }
    return any;
}

bool PtyTerminal::WaitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    double deadline = Now() + timeoutSeconds;
    for (;;) {
        if (condition()) {
            return true;
        }
        double remaining = deadline - Now();
        if (remaining <= 0 || outputClosed_) {
            return condition();
        }
        ReadOnce(std::min(kSliceMilliseconds, static_cast<int>(remaining * 1000) + 1));
    }
}

bool PtyTerminal::WaitForText(int row, int column, std::string_view text, double timeoutSeconds) {
    return WaitUntil([&] { return Text(row, column, static_cast<int>(ToCells(text))) == text; },
                     timeoutSeconds);
}

bool PtyTerminal::WaitForRowContaining(int row, std::string_view text, double timeoutSeconds) {
    return WaitUntil([&] { return Row(row).find(text) != std::string::npos; }, timeoutSeconds);
}

void PtyTerminal::Drain(double quietSeconds) {
    while (ReadOnce(static_cast<int>(quietSeconds * 1000))) {
    }
}

std::string PtyTerminal::Text(int row, int column, int length) const {
    std::string text;
    for (int k = 0; k < length && column + k <= columns_; ++k) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1 + k}, &cell);
        AppendUtf8(text, cell.chars[0] != 0 ? cell.chars[0] : U' ');
    }
    return text;
}

std::string PtyTerminal::Row(int row) const {
    return Text(row, 1, columns_);
}

std::string PtyTerminal::RowTrimmed(int row) const {
    return TrimRight(Row(row));
}

CellLook PtyTerminal::Look(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    CellLook look;
    if (VTERM_COLOR_IS_INDEXED(&cell.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) {
        look.foreground = PcColour(cell.fg.indexed.idx);
    }
    if (VTERM_COLOR_IS_INDEXED(&cell.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) {
        look.background = PcColour(cell.bg.indexed.idx);
    }
    look.bold = cell.attrs.bold != 0;
    look.reverse = cell.attrs.reverse != 0;
    return look;
}

int PtyTerminal::CursorRow() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.row + 1;
}

int PtyTerminal::CursorColumn() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.col + 1;
}

std::string PtyTerminal::Dump() const {
    std::string dump;
    for (int row = 1; row <= rows_; ++row) {
        dump += RowTrimmed(row) + "\n";
    }
    return dump;
}

void PtyTerminal::Resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vterm_, rows, columns);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

void PtyTerminal::SendSignal(int signal) {
    kill(child_, signal);
}

void PtyTerminal::CloseMaster() {
    close(master_);
    master_ = -1;
    outputClosed_ = true;
}

int PtyTerminal::WaitForExit(double timeoutSeconds) {
    double deadline = Now() + timeoutSeconds;
    while (!ended_) {
        int status = 0;
        pid_t done = waitpid(child_, &status, WNOHANG);
        if (done == child_) {
            ended_ = true;
            status_ = status;
            break;
        }
        if (Now() > deadline) {
            return -1;
        }
        if (!ReadOnce(kSliceMilliseconds) && outputClosed_) {
            // No output left to take: wait for the status alone, still within the deadline.
            pollfd none{-1, 0, 0};
            poll(&none, 0, kSliceMilliseconds);
        }
    }
    while (ReadOnce(0)) {
    }
    if (master_ >= 0) {
        haveFinalModes_ = tcgetattr(master_, &finalModes_) == 0;
    }
    return status_;
}

bool PtyTerminal::ModesRestored() const {
    return haveFinalModes_ && SameModes(initialModes_, finalModes_);
}

bool ExitedWith(int waitStatus, int code) {
    return waitStatus >= 0 && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == code;
}

bool KilledBy(int waitStatus, int signal) {
    return waitStatus >= 0 && WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == signal;
}

}  // namespace vexaline::e2e
