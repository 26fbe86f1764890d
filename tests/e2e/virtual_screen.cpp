/*
 * Keeps a terminal in memory with libvterm, so that a program's output can be checked as it would
 * look on screen. Bytes enter through Feed, which notes bracketed paste and passes them on to
 * libvterm, less the alternate screen requests where these are not honoured. While parsing,
 * libvterm calls back with property changes, bells and answers; text, colours and the cursor
 * position are instead read from it on demand. Positions count from 1 here and from 0 in libvterm,
 * so each read converts.
 */
#include "virtual_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <vterm.h>

#include "platform/text.h"

namespace vexaline::e2e {

namespace {

// ANSI colour number back to the PC's: blue and red, cyan and brown swap.
int PcColour(int ansi) {
    static constexpr std::array<int, 8> kPcForAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
    // Bit 3, the bright half, passes through unchanged: ANSI 9, bright red, gives 4 + 8 = 12.
    return kPcForAnsi[static_cast<std::size_t>(ansi & 7)] + (ansi & 8);
}

}  // namespace

VirtualScreen::VirtualScreen(int rows, int columns, std::function<void(std::string_view)> reply,
                             bool alternateScreen)
    : rows_(rows),
      columns_(columns),
      reply_(std::move(reply)),
      honoursAlternateScreen_(alternateScreen) {
    vterm_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vterm_, 1);
    // libvterm keeps this pointer for its callbacks, so the object must stay at one address for as
    // long as vterm_ lives.
    vterm_output_set_callback(vterm_, &VirtualScreen::OnOutput, this);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, alternateScreen ? 1 : 0);
    // Static because libvterm stores the pointer, not a copy. The entries go by position; a null
    // one leaves that event unreported.
    static const VTermScreenCallbacks callbacks = {
        nullptr,
        nullptr,
        nullptr,
        [](VTermProp prop, VTermValue* value, void* user) {
            return OnTermProp(static_cast<int>(prop), value, user);
        },
        &VirtualScreen::OnBell,
        nullptr,
        nullptr,
        nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // Comes after the callbacks are set, so that the properties the reset establishes reach the
    // members too.
    vterm_screen_reset(screen_, 1);
}

VirtualScreen::~VirtualScreen() {
    vterm_free(vterm_);
}

int VirtualScreen::OnTermProp(int prop, void* value, void* user) {
    auto* self = static_cast<VirtualScreen*>(user);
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
    // 1 accepts the change; on 0 libvterm would not store the property's new value.
    return 1;
}

int VirtualScreen::OnBell(void* user) {
    ++static_cast<VirtualScreen*>(user)->bells_;
    return 1;
}

void VirtualScreen::OnOutput(const char* bytes, std::size_t length, void* user) {
    auto* self = static_cast<VirtualScreen*>(user);
    // An empty std::function would throw when called; without a receiver the answers are dropped.
    if (self->reply_) {
        self->reply_(std::string_view(bytes, length));
    }
}

// libvterm does not keep the mode; its requests are looked for in the bytes,
// also where a write cuts one in two.
void VirtualScreen::NoteBracketedPaste(std::string_view bytes) {
    static constexpr std::string_view kOn = "\x1b[?2004h";
    static constexpr std::string_view kOff = "\x1b[?2004l";
    std::string text = modeTail_ + std::string(bytes);
    std::size_t on = text.rfind(kOn);
    std::size_t off = text.rfind(kOff);
    if (on != std::string::npos || off != std::string::npos) {
        // The later request wins; with neither found, the mode stays as it was.
        bracketedPaste_ = off == std::string::npos || (on != std::string::npos && on > off);
    }
    // One byte less than a request: a cut one can still be completed, but a whole one is never
    // counted again with the next bytes.
    modeTail_ = text.substr(text.size() - std::min(text.size(), kOn.size() - 1));
}

void VirtualScreen::Feed(std::string_view bytes) {
    NoteBracketedPaste(bytes);
    if (honoursAlternateScreen_) {
        vterm_input_write(vterm_, bytes.data(), bytes.size());
        return;
    }
    // The private modes of the alternate screen (with the cursor saved and
    // restored around it for 1049) are dropped whole.
    static constexpr std::string_view kRequests[] = {"\x1b[?1049h", "\x1b[?1049l", "\x1b[?1047h",
                                                     "\x1b[?1047l", "\x1b[?47h",   "\x1b[?47l"};
    std::string text = unfed_ + std::string(bytes);
    unfed_.clear();
    std::string kept;
    std::size_t at = 0;
    // Example: "ab\x1b[?10" feeds "ab" and holds the rest back. If "49hc" follows, the request is
    // dropped and "c" fed; if "00h" follows, no request matches and all held bytes go through.
    while (at < text.size()) {
        std::string_view rest = std::string_view(text).substr(at);
        bool dropped = false;
        for (std::string_view request : kRequests) {
            if (rest.starts_with(request)) {
                at += request.size();
                dropped = true;
                break;
            }
            if (request.starts_with(rest)) {  // the rest may yet complete it
                unfed_ = rest;
                // Ends the outer loop as well, since the break leaves only the inner one.
                at = text.size();
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            kept.push_back(text[at]);
            ++at;
        }
    }
    vterm_input_write(vterm_, kept.data(), kept.size());
}

void VirtualScreen::Resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    vterm_set_size(vterm_, rows, columns);
}

std::string VirtualScreen::Text(int row, int column, int length) const {
    std::string text;
    // Length counts cells, not bytes, and is cut at the right edge: from column 78 of 80, a length
    // of 10 reads 3 cells.
    for (int k = 0; k < length && column + k <= columns_; ++k) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1 + k}, &cell);
        AppendUtf8(text, cell.chars[0] != 0 ? static_cast<char32_t>(cell.chars[0]) : U' ');
    }
    return text;
}

std::string VirtualScreen::RowTrimmed(int row) const {
    std::string text = Row(row);
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

CellLook VirtualScreen::Look(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    CellLook look;
    // Default and direct RGB colours both stay at -1; only a palette index is converted.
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

int VirtualScreen::CursorRow() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.row + 1;
}

int VirtualScreen::CursorColumn() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position.col + 1;
}

std::string VirtualScreen::Dump() const {
    std::string dump;
    for (int row = 1; row <= rows_; ++row) {
        // Blank rows keep their newline, so line n of the dump is row n.
        dump += RowTrimmed(row) + "\n";
    }
    return dump;
}

}  // namespace vexaline::e2e
