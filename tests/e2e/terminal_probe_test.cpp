// The terminal layer end to end, through the probe program: what it shows at
// each size, how keys decode, and how the terminal is left at every end.
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "pty_terminal.h"
#include "support/case_name.h"
#include "terminal_given_back.h"

namespace vexaline::e2e {
namespace {

// Rows of the probe's 25-row model, counted from 1. Where the model is shown shifted, the tests
// add or take off the shift: row 10 is row 9 on a 24-row terminal and row 11 on one of 27 rows.
constexpr int kKeyRow = 10;
constexpr int kCountRow = 11;
constexpr int kPauseRow = 12;

// The probe running and its fixed screen on view.
struct Probe {
    // PtyTerminal takes a finished Launch, so the lambda sets the environment before the member is
    // built.
    explicit Probe(int rows = 25, int columns = 80,
                   std::map<std::string, std::string> environment = {})
        : terminal([&] {
              Launch launch = LaunchOf(TERMINAL_PROBE, rows, columns);
              launch.environment = std::move(environment);
              return launch;
          }()) {}

    // Types one key and waits until the probe has shown it as the count-th key.
    std::string Press(std::string_view bytes) {
        // Counted before typing, so the first key waits for "count: 1". Keys sent with
        // terminal.Type are not counted here, and a Press after one that the probe did count would
        // wait for a number already passed.
        ++keys;
        terminal.Type(bytes);
        std::string count = "count: " + std::to_string(keys);
        // The space after the number keeps "count: 1" from matching the start of "count: 10".
        if (!terminal.WaitForText(kCountRow, 1, count + " ")) {
            // The failure comes back as text, so that a caller's EXPECT_EQ prints the screen
            // beside the key it expected.
            return "no key shown; screen:\n" + terminal.Dump();
        }
        // Read only after the count has moved on, so that the text of the key before is not taken
        // for this one.
        return terminal.RowTrimmed(kKeyRow);
    }

    PtyTerminal terminal;
    int keys = 0;
};

TEST(TerminalProbe, ShowsTheModelAt80x25WithItsColours) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    // The bottom row is waited for because the checks below read the rows above it at once,
    // without waiting.
    ASSERT_TRUE(t.WaitForText(25, 1, "PROBE BOTTOM ROW")) << t.Dump();
    EXPECT_EQ(t.Text(1, 1, 17), "PROBE FAMILY LINE");
    EXPECT_TRUE(t.AlternateScreen());
    CellLook title = t.Look(1, 1);
    // Colours are compared as PC numbers. ANSI colour 11 reads back as 14 (3 maps to 6, plus 8)
    // and ANSI 1 as 4. Bold must be off: the brightness has to come from the colour number itself.
    EXPECT_EQ(title.foreground, 14);
    EXPECT_EQ(title.background, 4);
    EXPECT_FALSE(title.bold);
    // Code 16 shows as its glyph; a character beyond ASCII as itself.
    EXPECT_EQ(t.Text(3, 1, 9), "glyph ► ü");
    for (int colour = 0; colour < 16; ++colour) {
        // The samples stand in every second column: colour 0 in column 1, colour 15 in column 31.
        CellLook look = t.Look(5, 1 + colour * 2);
        EXPECT_EQ(look.foreground, colour) << "colour " << colour;
        // Colours 0 and 8 are expected on background 7, the other fourteen on 0.
        EXPECT_EQ(look.background, colour % 8 == 0 ? 7 : 0) << "colour " << colour;
    }
    // The present is one write, but the terminal may hand it over in pieces.
    EXPECT_TRUE(t.WaitUntil(
        [&] { return t.CursorRow() == kKeyRow && t.CursorColumn() == 5 && t.CursorVisible(); }));
}

TEST(TerminalProbe, ShowsRows2To25On80x24) {
    Probe probe(24, 80);
    PtyTerminal& t = probe.terminal;
    // With one row too few the model loses its first row: model row 25 is on terminal row 24, and
    // model row 2, the title, on row 1.
    ASSERT_TRUE(t.WaitForText(24, 1, "PROBE BOTTOM ROW")) << t.Dump();
    EXPECT_TRUE(t.WaitForText(1, 1, "PROBE TITLE LINE")) << t.Dump();
    // The cursor moves up with the model, from row 10 to row 9.
    EXPECT_TRUE(t.WaitUntil([&] { return t.CursorRow() == kKeyRow - 1; }));
}

TEST(TerminalProbe, CentresTheModelInALargerTerminalWithTheBorderAround) {
    // The spare space is halved: (30 - 25) / 2 gives 2 rows above and (100 - 80) / 2 gives 10
    // columns to the left, so the model's first cell is at row 3, column 11, and its last row at
    // 27.
    Probe probe(30, 100);
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(3, 11, "PROBE FAMILY LINE")) << t.Dump();
    // A present may reach the terminal in several reads: wait for its last row.
    EXPECT_TRUE(t.WaitForText(27, 11, "PROBE BOTTOM ROW")) << t.Dump();
    auto borderPainted = [&] {
        // Two outer corners, the cells just left and right of the model's columns 11 to 90, and
        // one just below its last row.
        for (auto [row, column] : {std::pair{1, 1}, {3, 10}, {3, 91}, {28, 50}, {30, 100}}) {
            if (t.Look(row, column).background != 1) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(t.WaitUntil(borderPainted));
    // The model's first cell keeps its own background, so the border ends exactly at column 10.
    EXPECT_EQ(t.Look(3, 11).background, 4);
}

TEST(TerminalProbe, ASmallTerminalShowsTheNoticeUntilItIsLargeEnough) {
    // Too small both ways. The notice is known by the size it names, wherever on the screen it
    // stands.
    Probe probe(20, 70);
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Dump().find("80x25") != std::string::npos; }))
        << t.Dump();
    t.Resize(25, 80);
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE")) << t.Dump();
    // The notice must be wiped, not just partly painted over by the model.
    EXPECT_EQ(t.Dump().find("80x25"), std::string::npos);
    // The probe goes on where it was: the next key is its first.
    EXPECT_EQ(probe.Press("x"), "key: 120");
}

// Keys typed while the notice shows wait, in order, for the model to be back.
TEST(TerminalProbe, KeysTypedWhileTheTerminalIsTooSmallAreKept) {
    Probe probe(20, 70);
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Dump().find("80x25") != std::string::npos; }))
        << t.Dump();
    t.Type("xy");
    t.Resize(25, 80);
    ASSERT_TRUE(t.WaitForText(kCountRow, 1, "count: 2 ")) << t.Dump();
    EXPECT_EQ(t.RowTrimmed(kKeyRow), "key: 121");
}

// Esc is told from a key's sequence after 100 ms: an arrow key whose bytes a
// slow link parts by a few tens of milliseconds is still the arrow, not an Esc
// (which erases a field) and "OA". The pause between the writes stands for
// the link's.
TEST(TerminalProbe, AKeyWhoseBytesComeApartIsStillOneKey) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    t.Type("\x1bO");
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(probe.Press("A"), "key: -72");
}

// ESCDELAY still sets the delay: at 5 ms the bytes of Right parted so are
// Alt+O and C.
TEST(TerminalProbe, EscdelaySetsTheDelay) {
    Probe probe(25, 80, {{"ESCDELAY", "5"}});
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    EXPECT_EQ(probe.Press("\x1bO"), "key: -24");
    EXPECT_EQ(probe.Press("C"), "key: 67");
}

TEST(TerminalProbe, ResizingRedrawsInTheNewPlace) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    // A key is shown before the resize, so that the redraw has something to keep that is not part
    // of the fixed screen.
    EXPECT_EQ(probe.Press("k"), "key: 107");
    // Now 1 row and 5 columns lie before the model, from (27 - 25) / 2 and (90 - 80) / 2: its
    // first cell moves to row 2, column 6, and the key row from 10 to 11.
    t.Resize(27, 90);
    ASSERT_TRUE(t.WaitForText(2, 6, "PROBE FAMILY LINE")) << t.Dump();
    // The key is still shown though none was typed since: the redraw keeps the content.
    EXPECT_EQ(t.Text(11, 6, 8), "key: 107");
    t.Resize(24, 80);
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE TITLE LINE")) << t.Dump();
}

// One key as a terminal sends it and the code the probe must show: positive for a character,
// negative for an extended key, such as -72 for Up.
struct KeyCase {
    const char* terminalType;
    // Where a letter or digit follows Esc directly, the literal is written with \033: an octal
    // escape ends after three digits, while \x1b would take a following "a" or "2" as more hex
    // digits.
    std::string_view bytes;
    int code;
};

// GoogleTest finds this by its name and prints a case as terminal type and code, without the raw
// escape bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.terminalType << " " << c.code;
}

// The parameter is a whole list, so each terminal type is one test with one start of the probe.
class KeyDecoding : public ::testing::TestWithParam<std::vector<KeyCase>> {};

// Each terminal type's keys, typed in one run of the probe.
TEST_P(KeyDecoding, GivesThePcCodes) {
    const std::vector<KeyCase>& cases = GetParam();
    // TERM is taken from the first case for the whole run, so a list must not be empty and must
    // hold a single terminal type.
    Probe probe(25, 80, {{"TERM", cases.front().terminalType}});
    ASSERT_TRUE(probe.terminal.WaitForText(1, 1, "PROBE FAMILY LINE")) << probe.terminal.Dump();
    // Each sequence must arrive as exactly one key, or the probe's count and Press's part ways for
    // the rest of the list. Press also keeps neighbours apart: a lone Esc is shown as 27 before
    // the next sequence is typed, so the two cannot run together.
    for (const KeyCase& c : cases) {
        // EXPECT and not ASSERT, so that one wrong key does not hide the results of those after
        // it.
        EXPECT_EQ(probe.Press(c.bytes), "key: " + std::to_string(c.code))
            << c.terminalType << " bytes " << ::testing::PrintToString(std::string(c.bytes));
    }
}

// A table laid out by hand, a terminal's keys side by side.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Terminals, KeyDecoding,
    ::testing::Values(
        std::vector<KeyCase>{
            {"xterm-256color", "a", 97},         {"xterm-256color", "\x7f", 8},
            {"xterm-256color", "\b", 8},         {"xterm-256color", "\r", 13},
            {"xterm-256color", "\n", 13},        {"xterm-256color", "\x1bOM", 13},
            {"xterm-256color", "\t", 9},         {"xterm-256color", "\x1b", 27},
            {"xterm-256color", "\x1bOA", -72},   {"xterm-256color", "\x1b[B", -80},
            {"xterm-256color", "\x1bOD", -75},   {"xterm-256color", "\x1b[C", -77},
            {"xterm-256color", "\x1bOH", -71},   {"xterm-256color", "\x1bOF", -79},
            {"xterm-256color", "\x1b[H", -71},   {"xterm-256color", "\x1b[F", -79},
            {"xterm-256color", "\x1b[1~", -71},  {"xterm-256color", "\x1b[4~", -79},
            {"xterm-256color", "\x1b[2~", -82},  {"xterm-256color", "\x1b[3~", -83},
            {"xterm-256color", "\x1b[5~", -73},  {"xterm-256color", "\x1b[6~", -81},
            {"xterm-256color", "\x1bOP", -59},   {"xterm-256color", "\x1b[15~", -63},
            {"xterm-256color", "\x1b[21~", -68}, {"xterm-256color", "\x1b[24~", -134},
            {"xterm-256color", "\xc3\xbc", 252}, {"xterm-256color", "\x1b", 27},
            // Ctrl-S and Ctrl-Q are keys, as on the PC, not flow control that
            // would freeze the screen.
            {"xterm-256color", "\x13", 19},     {"xterm-256color", "\x11", 17},
            // Ctrl-D is a second F10; Esc with what came along is one key.
            {"xterm-256color", "\x04", -68},    {"xterm-256color", "\0332", -121},
            {"xterm-256color", "\033a", -30},   {"xterm-256color", "\x1b[99~", -255}},
        std::vector<KeyCase>{{"screen", "\x1b[1~", -71},
                             {"screen", "\x1b[4~", -79},
                             {"screen", "\x1bOA", -72},
                             {"screen", "\x1b[3~", -83},
                             {"screen", "\x1b[21~", -68},
                             {"screen", "\x7f", 8}},
        // rxvt and rxvt-unicode: Home and End as ESC [7~ and ESC [8~, the
        // function keys as ESC [11~ on, arrows in normal cursor mode.
        std::vector<KeyCase>{{"rxvt", "\x1b[7~", -71},   {"rxvt", "\x1b[8~", -79},
                             {"rxvt", "\x1b[A", -72},    {"rxvt", "\x1b[D", -75},
                             {"rxvt", "\x1b[2~", -82},   {"rxvt", "\x1b[3~", -83},
                             {"rxvt", "\x1b[11~", -59},  {"rxvt", "\x1b[14~", -62},
                             {"rxvt", "\x1b[21~", -68},  {"rxvt", "\x1bOM", 13},
                             {"rxvt", "\x7f", 8}},
        std::vector<KeyCase>{{"rxvt-unicode", "\x1b[7~", -71},  {"rxvt-unicode", "\x1b[8~", -79},
                             {"rxvt-unicode", "\x1b[B", -80},   {"rxvt-unicode", "\x1b[C", -77},
                             {"rxvt-unicode", "\x1bOA", -72},   {"rxvt-unicode", "\x1b[5~", -73},
                             {"rxvt-unicode", "\x1b[6~", -81},  {"rxvt-unicode", "\x1b[12~", -60},
                             {"rxvt-unicode", "\x1b[21~", -68}, {"rxvt-unicode", "\x1b[24~", -134},
                             {"rxvt-unicode", "\x7f", 8}},
        // tmux inside: Home and End as ESC [1~ and ESC [4~, arrows in
        // application mode, F1 as ESC OP.
        std::vector<KeyCase>{{"tmux-256color", "\x1b[1~", -71},  {"tmux-256color", "\x1b[4~", -79},
                             {"tmux-256color", "\x1bOA", -72},   {"tmux-256color", "\x1bOD", -75},
                             {"tmux-256color", "\x1b[A", -72},   {"tmux-256color", "\x1b[2~", -82},
                             {"tmux-256color", "\x1b[3~", -83},  {"tmux-256color", "\x1bOP", -59},
                             {"tmux-256color", "\x1b[21~", -68}, {"tmux-256color", "\x7f", 8},
                             {"tmux-256color", "\r", 13}},
        std::vector<KeyCase>{{"screen-256color", "\x1b[1~", -71},  {"screen-256color", "\x1b[4~", -79},
                             {"screen-256color", "\x1bOB", -80},   {"screen-256color", "\x1bOC", -77},
                             {"screen-256color", "\x1b[2~", -82},  {"screen-256color", "\x1bOP", -59},
                             {"screen-256color", "\x1b[15~", -63}, {"screen-256color", "\x1b[21~", -68},
                             {"screen-256color", "\x7f", 8}},
        std::vector<KeyCase>{{"linux", "\x1b[[A", -59},
                             {"linux", "\x1b[[E", -63},
                             {"linux", "\x1b[1~", -71},
                             {"linux", "\x1b[4~", -79},
                             {"linux", "\x1b[2~", -82},
                             {"linux", "\x1b[21~", -68}}),
    [](const auto& terminalInfo) {
        return testing::TestNameOf(terminalInfo.param.front().terminalType);
    });
// clang-format on

TEST(TerminalProbe, APauseEndsByItsDeadlineOrByAKey) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    // No key follows, so this pause can end only by its deadline.
    probe.Press("P");
    ASSERT_TRUE(t.WaitForText(kPauseRow, 1, "pause over")) << t.Dump();
    // The x is sent along with P, so that it is there before the deadline. Type is used because
    // the pause takes the x, and its code shows on the pause row.
    t.Type("Px");
    ASSERT_TRUE(t.WaitForText(kPauseRow, 1, "pause key: 120")) << t.Dump();
}

TEST(TerminalProbe, CursorShapeAndBellReachTheTerminal) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    // The virtual screen starts with the block shape, so an underline shows that the probe asked
    // for it.
    EXPECT_TRUE(t.WaitUntil([&] { return t.CursorShape() == 2; }));  // libvterm's underline
    probe.Press("I");
    // Waited for even after Press, since the shape request may arrive in another read than the
    // key's text.
    EXPECT_TRUE(t.WaitUntil([&] { return t.CursorShape() == 1; }));  // block
    probe.Press("O");
    EXPECT_TRUE(t.WaitUntil([&] { return t.CursorShape() == 2; }));
    probe.Press("B");
    // Exactly one: no bell rang at the start or for the keys before.
    EXPECT_TRUE(t.WaitUntil([&] { return t.Bells() == 1; }));
    probe.Press("Z");
    EXPECT_TRUE(t.WaitUntil([&] { return !t.CursorVisible(); }));
}

TEST(TerminalProbe, MonochromeWithNoColourUsesReverseAndBold) {
    // NO_COLOR is the common convention by which a user asks programs for output without colours.
    Probe probe(25, 80, {{"NO_COLOR", "1"}});
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    CellLook title = t.Look(1, 1);
    EXPECT_TRUE(title.reverse);
    EXPECT_TRUE(title.bold);
    // -1 is the terminal's own default, so the title, 14 on 4 in the colour test, must set no
    // colour at all here.
    EXPECT_EQ(title.foreground, -1);
    EXPECT_EQ(title.background, -1);
    // An ordinary cell has neither attribute, which shows that they mark the title and not the
    // whole screen.
    CellLook plain = t.Look(kKeyRow, 1);
    EXPECT_FALSE(plain.reverse);
    EXPECT_FALSE(plain.bold);
}

TEST(TerminalProbe, ANormalEndRestoresTheTerminal) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    probe.Press("I");  // the cursor shape changed: it must be given back
    // Typed without Press, which would wait for a count that a probe on its way out need not show.
    t.Type("Q");
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0));
    ExpectTerminalGivenBack(t);
    EXPECT_NE(t.Output().rfind("\x1b[2 q"), std::string::npos);
}

TEST(TerminalProbe, AnErrorReportStaysInViewAfterTheTerminalIsRestored) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    t.Type("E");
    ASSERT_TRUE(t.WaitUntil([&] {
        return t.Dump().find("Hit any key to return to system") != std::string::npos;
    })) << t.Dump();
    // The two spaces before "at" are part of the expected text.
    EXPECT_NE(t.Dump().find("Device fault in module VEXALIN  at address probe"), std::string::npos);
    // Any key will do. The exit status is then 1, where a normal end gives 0.
    t.Type(" ");
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 1));
    ExpectTerminalGivenBack(t);
    // Looked for again after the exit, because a report drawn only on the alternate screen would
    // be gone once that is left.
    EXPECT_NE(t.Dump().find("Device fault in module VEXALIN  at address probe"), std::string::npos)
        << t.Dump();
}

// An exception that is no PlatformError (a fault of the program's own, here
// std::out_of_range) ends the run as a failed operation does: the rescue,
// then the report, and the report again on standard error.
TEST(TerminalProbe, AFaultOfTheProgramsOwnEndsWithTheRescueAndTheReport) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    t.Type("L");
    const std::string report = "Illegal function call in module VEXALIN  at address probe range";
    ASSERT_TRUE(t.WaitUntil([&] {
        return t.Dump().find("Hit any key to return to system") != std::string::npos;
    })) << t.Dump();
    EXPECT_NE(t.Dump().find(report), std::string::npos) << t.Dump();
    EXPECT_EQ(t.Text(13, 1, 13), "PROBE RESCUED") << "rescued before the report waits";
    t.Type(" ");
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 1));
    ExpectTerminalGivenBack(t);
    EXPECT_NE(t.Dump().find(report), std::string::npos) << t.Dump();
}

struct SignalCase {
    int signal;
    // True for the signals that end the probe without its own stop handling, so that "probe
    // stopped" must not appear.
    bool crash;
};

class EndingBySignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingBySignal, RestoresTheTerminalAndEndsByTheSignal) {
    const SignalCase& c = GetParam();
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    t.SendSignal(c.signal);
    // The wait status must name the signal itself: an ordinary exit after the clean-up would not
    // pass.
    EXPECT_TRUE(KilledBy(t.WaitForExit(), c.signal));
    ExpectTerminalGivenBack(t);
    // A stop signal unwinds to the program's own stop handling; a crash does not.
    EXPECT_EQ(t.Dump().find("probe stopped") != std::string::npos, !c.crash) << t.Dump();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingBySignal,
                         ::testing::Values(SignalCase{SIGTERM, false}, SignalCase{SIGINT, false},
                                           SignalCase{SIGHUP, false}, SignalCase{SIGQUIT, false},
                                           SignalCase{SIGSEGV, true}, SignalCase{SIGBUS, true},
                                           SignalCase{SIGFPE, true}),
                         [](const auto& signalInfo) {
                             return std::string(sigabbrev_np(signalInfo.param.signal));
                         });

TEST(TerminalProbe, AnAbortOrAnUncaughtExceptionRestoresTheTerminal) {
    // A aborts and T throws. Each ends the process, so each needs a probe of its own.
    for (std::string_view key : {"A", "T"}) {
        SCOPED_TRACE(std::string(key));
        Probe probe;
        PtyTerminal& t = probe.terminal;
        ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
        t.Type(key);
        // The same signal for both keys: an uncaught exception reaches std::terminate, which
        // aborts by default.
        EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGABRT));
        ExpectTerminalGivenBack(t);
        // What was thrown is said where the user can read it.
        EXPECT_EQ(t.Dump().find("probe exception") != std::string::npos, key == "T") << t.Dump();
    }
}

TEST(TerminalProbe, CtrlCEndsLikeSigint) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    // Ctrl-C as the byte a terminal sends. The end must look to the parent like a SIGINT sent from
    // outside.
    t.Type("\x03");
    EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGINT));
    ExpectTerminalGivenBack(t);
}

TEST(TerminalProbe, AHangupEndsTheProgram) {
    Probe probe;
    PtyTerminal& t = probe.terminal;
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    // Closing the master side hangs up the terminal. No screen is left to read afterwards, so only
    // the way the process ended is checked.
    t.CloseMaster();
    EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGHUP));
}

// Where no SIGHUP reaches the program, the terminal's end still ends it.
TEST(TerminalProbe, AHangupEndsTheProgramAlsoWhenSighupIsHeldBack) {
    Launch launch = LaunchOf(TERMINAL_PROBE);
    // With SIGHUP blocked, the program has to notice the hangup by the terminal itself. The
    // expected end is still death by SIGHUP, which a process can only die of once the signal is
    // unblocked.
    launch.blockedSignals = {SIGHUP};
    // Built without Probe, whose constructor offers only the size and the environment.
    PtyTerminal t(launch);
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE"));
    t.CloseMaster();
    EXPECT_TRUE(KilledBy(t.WaitForExit(), SIGHUP));
}

TEST(TerminalProbe, CtrlZStopsWithTheTerminalRestoredAndResumeBringsTheScreenBack) {
    Launch launch = LaunchOf(TERMINAL_PROBE);
    // Stopping and continuing need a shell that owns the job: it reports the stop and takes the
    // Enter typed below.
    launch.underJobControl = true;
    PtyTerminal t(launch);
    ASSERT_TRUE(t.WaitForText(1, 1, "PROBE FAMILY LINE")) << t.Dump();
    for (int round = 1; round <= 2; ++round) {  // the second finds the handler in place again
        SCOPED_TRACE(round);
        // Output keeps what came before, so in the second round the first stop message is still in
        // it. Only a higher count proves a new stop.
        std::size_t stopsBefore = CountOf(t.Output(), kJobStopped);
        t.Type("\x1a");
        ASSERT_TRUE(t.WaitUntil([&] { return CountOf(t.Output(), kJobStopped) > stopsBefore; }))
            << t.Dump();
        // While the job is stopped the terminal belongs to the shell: main screen, visible cursor
        // and the modes from before the probe started.
        EXPECT_FALSE(t.AlternateScreen());
        EXPECT_TRUE(t.CursorVisible());
        EXPECT_TRUE(t.ModesAsAtStart());
        t.Type("\r");  // the shell continues the job
        // First row, last row and cursor together, so that a half-drawn screen does not pass.
        ASSERT_TRUE(t.WaitUntil([&] {
            return t.AlternateScreen() && t.Text(1, 1, 17) == "PROBE FAMILY LINE" &&
                   t.Text(25, 1, 16) == "PROBE BOTTOM ROW" && t.CursorVisible();
        })) << t.Dump();
        // The probe must have set its own modes again, or its keys would come through the line
        // editing of the terminal.
        EXPECT_FALSE(t.ModesAsAtStart());
    }
    // Proves that keys are still read and decoded after two stops.
    t.Type("x");
    EXPECT_TRUE(t.WaitForText(kKeyRow, 1, "key: 120")) << t.Dump();
    t.Type("Q");
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0));
    ExpectTerminalGivenBack(t);
}

}  // namespace
}  // namespace vexaline::e2e
