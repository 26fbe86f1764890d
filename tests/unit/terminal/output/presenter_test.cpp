#include "terminal/output/presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "support/case_name.h"
#include "support/terminal_test_capabilities.h"

namespace vexaline {
namespace {

struct RecordingSink final : OutputSink {
    void Write(std::string_view bytes) override { writes.emplace_back(bytes); }
    // What the last present sent, and forget it.
    std::string Take() {
        std::string all;
        for (const std::string& write : writes) {
            all += write;
        }
        writes.clear();
        return all;
    }
    std::vector<std::string> writes;
};

// A screen, the presenter that shows it and the bytes it sent. The presenter
// is started on the tests' xterm-like terminal unless a test says otherwise.
class PresenterFixture : public ::testing::Test {
  protected:
    void Start(TerminalCapabilities caps = testing::XtermLikeCapabilities(),
               ColourMode mode = ColourMode::Sixteen) {
        presenter_.emplace(std::move(caps), mode, sink);
    }
    Presenter& presenter() {
        if (!presenter_) {
            Start();
        }
        return *presenter_;
    }
    // Presents the screen; what was sent.
    std::string Present() {
        presenter().Present(screen);
        return sink.Take();
    }

    TextScreen screen;
    RecordingSink sink;

  private:
    std::optional<Presenter> presenter_;
};

class PresenterOutput : public PresenterFixture {
  protected:
    // A field of 10 cells at row 5, column 10, in 7 on 0, then a help bar in
    // other colours, the cursor on the field's start.
    void ShowField() {
        screen.SetColour(11, 5);
        screen.Clear();
        screen.SetColour(7, 0);
        screen.MoveCursor(5, 10);
        screen.WriteBlanks(10);
        screen.MoveCursor(25, 1);
        screen.SetColour(0, 3);
        screen.Write("F1 Help");
        screen.SetColour(7, 0);  // the field's, for what is typed
        screen.MoveCursor(5, 10);
        screen.ShowCursor(true);
        Present();
    }
};

TEST_F(PresenterOutput, AnUnchangedScreenSendsNothing) {
    ShowField();
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "");
    // A change undone before the next present leaves nothing to send either.
    screen.Write("x");
    screen.MoveCursor(5, 10);
    screen.SetColour(7, 0);
    screen.WriteBlanks(1);
    screen.MoveCursor(5, 10);
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "");
}

TEST_F(PresenterOutput, AKeyEchoedInOverwriteModeCostsOneByte) {
    ShowField();
    // The field's colours were left in force after the help bar, for the first key too.
    screen.Write("a");
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "a");
    screen.Write("b");
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "b");
    screen.Write("c");
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "c");
}

TEST_F(PresenterOutput, AKeyOnTheFieldsLastCellCostsTwoBytes) {
    ShowField();
    screen.Write("a");
    presenter().Present(screen);
    sink.Take();
    // The editor keeps the cursor on the last cell: the character, then one step back.
    screen.MoveCursor(5, 19);
    presenter().Present(screen);
    sink.Take();
    screen.Write("z");
    screen.MoveCursor(5, 19);
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "z\b");
}

TEST_F(PresenterOutput, EachPresentIsOneWrite) {
    ShowField();
    screen.MoveCursor(3, 1);
    screen.SetColour(14, 4);
    screen.Write("Heading");
    screen.MoveCursor(20, 70);
    screen.Write("Far away");
    presenter().Present(screen);
    EXPECT_EQ(sink.writes.size(), 1U);
}

TEST_F(PresenterOutput, ARepaintComesOnlyAfterAResizeOrAResume) {
    ShowField();
    screen.Write("a");
    presenter().Present(screen);
    EXPECT_EQ(sink.Take().find("\033[2J"), std::string::npos);
    presenter().Resize(25, 80);
    presenter().Present(screen);
    std::string repaint = sink.Take();
    EXPECT_NE(repaint.find("\033[2J"), std::string::npos);
    EXPECT_NE(repaint.find('a'), std::string::npos);
    presenter().Invalidate();
    presenter().Present(screen);
    EXPECT_NE(sink.Take().find("\033[2J"), std::string::npos);
}

TEST_F(PresenterOutput, ControlRangeCharactersShowAsTheirGlyphs) {
    ShowField();
    screen.Write(Text{char32_t{16}, char32_t{1}, char32_t{127}});
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "\u25BA\u263A\u2302");
    // A character that would take two columns, or none, or join the one
    // before it (a Hangul vowel), would shift the row.
    screen.Write(Text{U'\u4E2D', U'\u0301', U'\u1161'});
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "\uFFFD\uFFFD\uFFFD");
}

TEST_F(PresenterOutput, CursorShapeFollowsTheScanLines) {
    ShowField();
    screen.SetCursorShape(3, 7);  // insert: a half block
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "\033[1 q");
    screen.SetCursorShape(6, 7);  // overwrite: a thin underline
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "\033[3 q");
    screen.ShowCursor(false);
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "\033[?25l");
}

// The presenter looks again only at the rows changed since it last looked: a
// screen put back as it was kept (a help window closed) has changed in every
// row that differs from what the terminal shows.
TEST_F(PresenterOutput, AScreenPutBackAsKeptIsShownAgain) {
    ShowField();
    TextScreen kept = screen;
    screen.MoveCursor(3, 1);
    screen.Write("A help window over the screen");
    EXPECT_NE(Present().find("A help window"), std::string::npos);
    screen.RestoreFrom(kept);
    std::string restored = Present();
    EXPECT_EQ(restored, "\033[1G\033[K\033[5;10H\033[37;40m");  // row 3 erased, back to the field
    EXPECT_EQ(Present(), "");
}

// A screen of text in the window's colours, every row written.
void FillWithText(TextScreen& screen) {
    screen.SetColour(11, 5);
    screen.Clear();
    for (int row = 1; row <= kScreenRows; ++row) {
        screen.MoveCursor(row, 3);
        screen.Write("Some text on row " + std::to_string(row));
    }
}

class PresenterClear : public PresenterFixture {};

// Rows that become blank down to the bottom are one clear to the end of the
// screen, not an erase for each row.
TEST_F(PresenterClear, RowsBlankToTheBottomAreClearedAtOnce) {
    FillWithText(screen);
    presenter().Present(screen);
    sink.Take();
    screen.SetTextWindow(10, 24);
    screen.Clear();  // rows 10 to 25
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "\033[10;1H\033[J");
}

// Where nearly every row changes and most of the new screen is blank, one
// clear and the new text cost less than changing each row.
TEST_F(PresenterClear, AScreenThatChangesThroughoutIsClearedOnce) {
    FillWithText(screen);
    screen.SetColour(14, 4);
    screen.MoveCursor(25, 1);
    screen.Write("Help bar");
    presenter().Present(screen);
    sink.Take();
    screen.SetColour(11, 5);
    screen.Clear();
    screen.MoveCursor(12, 30);
    screen.Write("New text");
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "\033[H\033[2J\033[12;30HNew text");
}

struct AttributeChangeCase {
    ColourMode mode;
    int fromForeground, fromBackground;
    int toForeground, toBackground;
    std::string expected;  // what is sent between the two characters
};

void PrintTo(const AttributeChangeCase& c, std::ostream* out) {
    *out << testing::ColourModeName(c.mode) << ": " << c.fromForeground << "/" << c.fromBackground
         << " to " << c.toForeground << "/" << c.toBackground;
}

class AttributeChange : public PresenterFixture,
                        public ::testing::WithParamInterface<AttributeChangeCase> {};

// Two neighbouring cells: after the first, only what differs for the second is sent.
TEST_P(AttributeChange, SendsOnlyTheNeededChanges) {
    const AttributeChangeCase& c = GetParam();
    Start(testing::XtermLikeCapabilities(c.mode == ColourMode::Eight ? 8 : 256), c.mode);
    presenter().Present(screen);
    sink.Take();
    screen.SetColour(c.fromForeground, c.fromBackground);
    screen.MoveCursor(10, 10);
    screen.Write("x");
    presenter().Present(screen);
    sink.Take();
    screen.SetColour(c.toForeground, c.toBackground);
    screen.Write("y");
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), c.expected + "y");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AttributeChange,
    ::testing::Values(AttributeChangeCase{ColourMode::Sixteen, 7, 0, 7, 0, ""},
                      AttributeChangeCase{ColourMode::Sixteen, 7, 0, 14, 0, "\033[93m"},
                      AttributeChangeCase{ColourMode::Sixteen, 7, 0, 7, 4, "\033[41m"},
                      AttributeChangeCase{ColourMode::Sixteen, 11, 5, 14, 4, "\033[93;41m"},
                      AttributeChangeCase{ColourMode::Eight, 7, 0, 14, 0, "\033[1;33m"},
                      // Bold goes off only with a reset, after which both colours are set again.
                      AttributeChangeCase{ColourMode::Eight, 14, 0, 6, 0, "\033[0;33;40m"},
                      AttributeChangeCase{ColourMode::Monochrome, 7, 0, 7, 4, "\033[7m"},
                      AttributeChangeCase{ColourMode::Monochrome, 7, 4, 15, 4, "\033[1m"},
                      AttributeChangeCase{ColourMode::Monochrome, 15, 1, 7, 0, "\033[m"}),
    [](const auto& caseInfo) {
        const AttributeChangeCase& c = caseInfo.param;
        return testing::ColourModeName(c.mode) + "_" + std::to_string(c.fromForeground) + "On" +
               std::to_string(c.fromBackground) + "_To" + std::to_string(c.toForeground) + "On" +
               std::to_string(c.toBackground);
    });

struct EraseCase {
    const char* name;
    bool backColourErase;
    ColourMode mode;
    int foreground, background;
    int firstBlank, count;  // blanked over the 26 letters at row 10
    std::string expected;
};

void PrintTo(const EraseCase& c, std::ostream* out) {
    *out << c.name;
}

class Erase : public PresenterFixture, public ::testing::WithParamInterface<EraseCase> {};

// Runs of blanks are erased where the terminal paints the erased cells as the
// model has them, and where erasing is shorter than writing the blanks.
TEST_P(Erase, BlanksAreErasedOnlyWhereTheTerminalShowsThemRight) {
    const EraseCase& c = GetParam();
    TerminalCapabilities caps =
        testing::XtermLikeCapabilities(c.mode == ColourMode::Eight ? 8 : 256);
    caps.backColourErase = c.backColourErase;
    Start(caps, c.mode);
    screen.SetColour(c.foreground, c.background);
    screen.MoveCursor(10, 1);
    screen.Write("abcdefghijklmnopqrstuvwxyz");
    presenter().Present(screen);
    sink.Take();
    screen.MoveCursor(10, c.firstBlank);
    screen.WriteBlanks(c.count);
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Erase,
    ::testing::Values(
        EraseCase{"whole row", true, ColourMode::Sixteen, 7, 0, 1, 26, "\033[1G\033[K"},
        EraseCase{"to the row's end", true, ColourMode::Sixteen, 7, 0, 4, 23, "\033[4G\033[K"},
        EraseCase{"within the row", true, ColourMode::Sixteen, 7, 0, 4, 20, "\033[4G\033[20X"},
        EraseCase{"short run", true, ColourMode::Sixteen, 7, 0, 4, 5, "\033[4G     "},
        // Without bce an erase would leave the terminal's own background.
        EraseCase{"colours, no bce", false, ColourMode::Sixteen, 7, 0, 1, 26,
                  "\033[10;1H" + std::string(26, ' ')},
        EraseCase{"plain, no bce", false, ColourMode::Monochrome, 7, 0, 1, 26, "\033[1G\033[K"},
        // Bold shows on nothing a blank has: blanks drawn bold are erased as well.
        EraseCase{"bold", true, ColourMode::Eight, 14, 0, 1, 26, "\033[1G\033[26X"},
        // Reverse video shows the foreground: those blanks are written.
        EraseCase{"reverse", true, ColourMode::Monochrome, 7, 4, 1, 26,
                  "\033[1G" + std::string(26, ' ')}),
    testing::ByCaseName());

class PresenterRepaint : public PresenterFixture {
  protected:
    PresenterRepaint() { Start(testing::XtermLikeCapabilities(), ColourMode::Monochrome); }
};

// Clearing paints only the background colour, never reverse video: a screen
// of reverse-video blanks (7 on 0 off a magenta ground, without colours) must
// be sent cell by cell, or it shows as plain blanks like the ground.
TEST_F(PresenterRepaint, MonochromeBlanksAreSentAfterAPlainClear) {
    screen.SetColour(11, 5);
    screen.Clear();
    screen.SetColour(7, 0);
    for (int row = 1; row <= kScreenRows; ++row) {
        screen.MoveCursor(row, 1);
        screen.WriteBlanks(kScreenColumns);
    }
    presenter().Present(screen);
    std::string sent = sink.Take();
    EXPECT_TRUE(sent.starts_with("\033[m\033[H\033[2J\033[7m")) << sent.substr(0, 20);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ' '), kScreenRows * kScreenColumns);
}

// Without colours the ground (the background of the last clear) shows plain.
// A clear in another colour changes how the rows it leaves alone look: the
// title bar above the window must be sent again.
TEST_F(PresenterRepaint, MonochromeRowsOutsideAClearFollowTheNewClearedBackground) {
    screen.SetColour(11, 5);
    screen.Clear();
    screen.MoveCursor(1, 1);
    screen.Write("Title");
    screen.SetTextWindow(3, 24);
    presenter().Present(screen);
    sink.Take();
    screen.SetColour(7, 0);
    screen.Clear();
    presenter().Present(screen);
    std::string sent = sink.Take();
    // "Title" stood on the ground and was plain; now it is off the ground.
    std::size_t title = sent.find("Title");
    ASSERT_NE(title, std::string::npos) << sent;
    EXPECT_NE(sent.rfind("7m", title), std::string::npos) << sent;
}

class PresenterLastScreen : public PresenterFixture {};

// A run ends on a clear: that blank screen is shown over the whole terminal,
// the border too, with the cursor at the top left; any other last screen is
// presented as usual.
TEST_F(PresenterLastScreen, ABlankScreenFillsTheTerminalWithTheCursorAtTheTop) {
    presenter().Resize(30, 100);
    screen.SetColour(11, 5, 1);
    screen.Clear();
    presenter().Present(screen);
    sink.Take();
    screen.MoveCursor(10, 10);
    screen.Write("text");
    presenter().PresentLastScreen(screen);
    EXPECT_NE(sink.Take().find("text"), std::string::npos) << "not blank: presented as usual";
    screen.SetWholeScreenWindow();
    screen.SetColour(7, 0);
    screen.Clear();
    presenter().PresentLastScreen(screen);
    EXPECT_EQ(sink.Take(), "\033[0;37;40m\033[H\033[2J");
}

class PresenterLayout : public PresenterFixture {};

TEST_F(PresenterLayout, ATooSmallTerminalShowsTheNoticeAndTheModelComesBack) {
    screen.MoveCursor(1, 1);
    screen.Write("Title");
    presenter().Resize(20, 70);
    presenter().Present(screen);
    std::string notice = sink.Take();
    EXPECT_NE(notice.find("80x25"), std::string::npos);
    EXPECT_EQ(notice.find("Title"), std::string::npos);
    presenter().Resize(25, 80);
    presenter().Present(screen);
    EXPECT_NE(sink.Take().find("Title"), std::string::npos);
}

TEST_F(PresenterLayout, ThePcBottomRightCellIsSkippedWhereWritingItWouldScroll) {
    TerminalCapabilities caps = testing::XtermLikeCapabilities();
    caps.eatsNewline = false;
    Start(caps);
    presenter().Present(screen);
    sink.Take();
    screen.MoveCursor(25, 79);
    screen.Write("ab");
    presenter().Present(screen);
    EXPECT_EQ(sink.Take(), "\033[25;79Ha");
}

}  // namespace
}  // namespace vexaline
