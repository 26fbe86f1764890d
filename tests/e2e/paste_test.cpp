// Pastes end to end: the program turns bracketed paste on while it runs and
// off whenever it gives the terminal back; a paste reaches a field whole or is
// refused with the bell; one whose end never comes, or that is longer than
// any letter, is dropped with the bell, and the keys after it are keys again.
// Also the bells where a typed key is lost, and keys typed ahead of a screen.
#include <string>

#include <gtest/gtest.h>

#include "fault_session.h"

namespace vexaline::e2e {
namespace {

constexpr int kFieldRow = 22;
constexpr int kFieldColumn = 36;
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

std::string Field(const PtyTerminal& t) {
    return t.Text(kFieldRow, kFieldColumn, 8);
}

class Pastes : public ::testing::Test {
  protected:
    PtyTerminal Start() {
        Launch launch = ProgramIn(directory_);
        return PtyTerminal(launch);
    }

    FaultDirectory directory_;
};

TEST_F(Pastes, GoIntoTheFieldWholeOrAreRefusedWithTheBell) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    EXPECT_TRUE(t.BracketedPaste()) << "bracketed paste is off while the program runs";

    // Longer than the field: refused whole, the field as it was.
    t.Paste("averylongname");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Bells() == 1; })) << t.Dump();
    EXPECT_EQ(Field(t), "        ");
    EXPECT_EQ(t.CursorColumn(), kFieldColumn);

    // It goes in at the cursor, the Esc and the controls in it dropped; the
    // Enter typed after it ends the field, the paste never does.
    t.Paste("sm\x1b\x01i\x07th");
    ASSERT_TRUE(t.WaitUntil([&] { return Field(t) == "smith   "; })) << t.Dump();
    EXPECT_EQ(t.CursorColumn(), kFieldColumn + 5);
    EXPECT_EQ(t.Bells(), 1);
    t.Type(Keys::Enter);
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Plain Statement."}); })) << t.Dump();

    // At "Press any key" and at a menu a paste is no key: ignored whole, its
    // digits too.
    t.Paste("2");
    t.Type("x");
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"Your Selection:"}); })) << t.Dump();
    t.Paste("1\r\n2");
    t.Type("3");
    ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, {"To the president of the company:"}); }))
        << t.Dump();
    EXPECT_EQ(t.Bells(), 1);
}

// A paste comes in as many pieces as the terminal sends, its end marker cut
// in two among them (the reader's own test cuts it everywhere).
TEST_F(Pastes, ArriveWholeOverManyWrites) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    t.Type(std::string(kPasteStart) + "sm");
    t.Type("it");
    t.Type("h\x1b[20");
    t.Type("1~x");
    ASSERT_TRUE(t.WaitUntil([&] { return Field(t) == "smithx  "; })) << t.Dump();
    EXPECT_EQ(t.Bells(), 0);
}

// A paste whose end marker never comes is given up half a second after its
// last byte; one longer than 64 KiB is read to its end. Neither is taken, the
// bell says so, and what is typed next is typed.
TEST_F(Pastes, ThatNeverEndOrAreTooLongAreDroppedWithTheBell) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    t.Type(std::string(kPasteStart) + "lost");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Bells() == 1; })) << t.Dump();
    t.Type("a");
    ASSERT_TRUE(t.WaitUntil([&] { return Field(t) == "a       "; })) << t.Dump();

    t.Paste(std::string(70 * 1024, 'z') + "\r\n");
    ASSERT_TRUE(t.WaitUntil([&] { return t.Bells() == 2; })) << t.Dump();
    t.Type("b");
    ASSERT_TRUE(t.WaitUntil([&] { return Field(t) == "ab      "; })) << t.Dump();
    EXPECT_EQ(t.Dump().find('z'), std::string::npos);
}

// Stopped with Ctrl-Z, the program gives the terminal back with the mode
// off, and takes it again when it is continued; at the end it is off.
TEST_F(Pastes, TheModeIsOffWhileStoppedAndAfterTheEnd) {
    Launch launch = ProgramIn(directory_);
    launch.underJobControl = true;
    PtyTerminal t(launch);
    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    EXPECT_TRUE(t.BracketedPaste());
    t.Type("\x1a");
    ASSERT_TRUE(t.WaitUntil([&] { return CountOf(t.Output(), kJobStopped) == 1; })) << t.Dump();
    EXPECT_FALSE(t.BracketedPaste()) << "left on while the program is stopped";
    t.Type("\r");  // the shell continues the job
    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    EXPECT_TRUE(t.BracketedPaste()) << "not on again after the program was continued";
    t.Paste("end");
    ASSERT_TRUE(t.WaitUntil([&] { return Field(t) == "end     "; })) << t.Dump();
    t.Type(Keys::Enter);
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0));
    ExpectTerminalGivenBack(t);
}

// A character pushed out of a full field in insert mode is lost: the bell.
TEST_F(Pastes, AKeyLostInInsertModeRingsTheBell) {
    PtyTerminal t = Start();
    ASSERT_TRUE(WaitForFirstPrompt(t)) << t.Dump();
    t.Type("abcdefgh");
    ASSERT_TRUE(t.WaitUntil([&] { return Field(t) == "abcdefgh"; })) << t.Dump();
    t.Type(std::string(Keys::Home) + std::string(Keys::Insert) + "X");
    ASSERT_TRUE(t.WaitUntil([&] { return Field(t) == "Xabcdefg"; })) << t.Dump();
    EXPECT_EQ(t.Bells(), 1);
    t.Type(std::string(Keys::Delete) + "Y");
    ASSERT_TRUE(t.WaitUntil([&] { return Field(t) == "XYbcdefg"; })) << t.Dump();
    EXPECT_EQ(t.Bells(), 1) << "only a blank went";
}

}  // namespace
}  // namespace vexaline::e2e
