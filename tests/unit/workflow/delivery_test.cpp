// The delivery loop on the model screen: the notice, the bytes each
// destination gets, the screen's pages, the box and the next prompt, and a
// failed destination that leads back to the box instead of ending the run.
#include "workflow/delivery.h"

#include <gtest/gtest.h>

#include "platform/file_system_files.h"
#include "platform/platform_error.h"
#include "support/case_name.h"
#include "support/file_tree.h"
#include "support/screen_recorder.h"
#include "support/test_console.h"

namespace vexaline {
namespace {

using testing::CellColours;
using testing::RowCells;
using testing::RowText;
using testing::ScreenRecorder;
using testing::TestConsole;
using testing::WatchedConsole;

// Five lines, each closed by CR LF. The second and the fifth are blank, so the bytes end in a bare
// CR LF that the file and the printer must both receive.
const std::string kLetterBytes =
    "     Complaint Letter Of July 14, 2026\r\n"
    "\r\n"
    "     From:\r\n"
    "     Jürgen Müller\r\n"
    "\r\n";

LetterState ShortLetter(std::string outputName) {
    LetterState state;
    state.letterOutput[1] = ToText("     Complaint Letter Of July 14, 2026");
    state.letterOutput[3] = ToText("     From:");
    state.letterOutput[4] = ToText("     Jürgen Müller");
    // One more than the last line filled: the count, not the last text, decides where the letter
    // ends, which gives the closing blank line.
    state.outputLineCount = 5;
    state.outputName = std::move(outputName);
    return state;
}

// Each line carries its own number, so a row of the screen tells which letter line landed there.
LetterState NumberedLetter(int lines) {
    LetterState state;
    for (int line = 1; line <= lines; ++line) {
        state.letterOutput[line] = ToText("     line " + std::to_string(line));
    }
    state.outputLineCount = lines;
    state.outputName = "CON";
    return state;
}

// The model as the program leaves it after information screen 1.
void PrepareScreen(TestConsole& t) {
    // The window ends at row 24, which keeps row 25 out of it for the key prompt. The colours 11
    // on 5 differ from the 15 on 0 of a delivery screen, so a blank cell still shows which of the
    // two cleared it last.
    t.screen.SetTextWindow(3, 24);
    t.screen.SetColour(11, 5, 1);
    t.screen.Clear();
}

bool IsWaitingForAKey(const TextScreen& screen) {
    return RowText(screen, 25) == "    Press any key to continue...";
}

// Looks only at the box's own columns and at the prompt rows. It therefore holds both after a wait
// has cleared the screen and when the printer's notice is still on row 4; callers check row 4
// themselves.
void ExpectBoxAndPrompt(const TextScreen& screen) {
    const char* texts[] = {
        " You may send data to...            ", "   A new file, add a new file name. ",
        "   The screen, enter CON.           ", "   The printer, enter PRN.          ",
        "   Or, end the program, enter END.  "};
    EXPECT_EQ(RowText(screen, 5, 22, 36), "");
    for (int row = 6; row <= 10; ++row) {
        // RowCells keeps the trailing blanks that RowText drops, so the padding of each text to
        // the full 36 columns is checked too.
        EXPECT_EQ(RowCells(screen, row, 22, 36), texts[row - 6]) << "row " << row;
    }
    EXPECT_EQ(RowText(screen, 11, 22, 36), "");
    // The top, middle and bottom rows at both edges of the box: it starts at column 22 and is 36
    // wide, so its last column is 22 + 36 - 1 = 57.
    for (int row : {5, 8, 11}) {
        EXPECT_EQ(CellColours(screen, row, 22), "7/0");
        EXPECT_EQ(CellColours(screen, row, 57), "7/0");
    }
    EXPECT_EQ(RowText(screen, 24),
              " Enter [CON] CONsole(screen), [PRN] PRiNter, <filename> File, [END] End Prog");
    EXPECT_EQ(RowText(screen, 19, 28, 24), "Create A New Letter File");
    EXPECT_EQ(CellColours(screen, 19, 28), "14/5");
    EXPECT_EQ(RowText(screen, 20, 32, 15), "(filename only)");
    // The entry field starts in the box's colours, and the cursor stands on its first cell.
    EXPECT_EQ(CellColours(screen, 21, 36), "7/0");
    EXPECT_TRUE(screen.CursorVisible());
    EXPECT_EQ(screen.CursorRow(), 21);
    EXPECT_EQ(screen.CursorColumn(), 36);
}

TEST(DeliverLetter, WritesTheFileWholeNamesItAndWaitsBeforeTheBox) {
    WatchedConsole w;
    TestConsole& t = w.t;
    ScreenRecorder& recorder = w.watcher;
    PrepareScreen(t);
    // Path bytes that are not UTF-8 are shown as code page 437 characters.
    LetterState state = ShortLetter(
        "/mail/\x81"
        "ber/SMITH.VXN");
    // The x answers the wait after the file; without it the wait would swallow the e of "end". The
    // lower-case entry must still end the loop and be stored as END.
    t.keyboard.Key('x').Type("end").Key(Key::Enter);

    DeliverLetter(w.console, state);

    // The file keeps the raw byte 0x81 in its name although the notice shows it as ü. The literal
    // is split after \x81 because b and e are hex digits and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(t.files.written, (std::map<std::string, std::string>{{"/mail/\x81"
                                                                    "ber/SMITH.VXN",
                                                                    kLetterBytes}}));
    EXPECT_EQ(state.outputName, "END");
    // The recorder takes one snapshot for each key awaited: 0 is the wait after the file, 1 the
    // prompt before the first letter of "end".
    ASSERT_GE(recorder.snapshots.size(), 2u);

    const TextScreen& written = recorder.snapshots[0];
    EXPECT_EQ(RowText(written, 4), "    Data file is /mail/über/SMITH.VXN");
    EXPECT_EQ(CellColours(written, 4, 5), "15/0");
    // A cell far from any text: the whole screen took the delivery colours, not just the notice
    // row.
    EXPECT_EQ(CellColours(written, 12, 40), "15/0");
    EXPECT_FALSE(written.CursorVisible());
    EXPECT_TRUE(IsWaitingForAKey(written));

    const TextScreen& box = recorder.snapshots[1];
    ExpectBoxAndPrompt(box);
    EXPECT_EQ(RowText(box, 4), "") << "the wait cleared the notice";
    // Column 21 lies just left of the box, so it shows the background that the wait's clearing
    // left.
    EXPECT_EQ(CellColours(box, 5, 21), "11/5");
}

TEST(DeliverLetter, PrintsWithAFormFeedAndGoesStraightOnToTheBox) {
    WatchedConsole w;
    TestConsole& t = w.t;
    ScreenRecorder& recorder = w.watcher;
    PrepareScreen(t);
    LetterState state = ShortLetter("PRN");
    // No key is queued for a wait, so the first snapshot is already the prompt.
    t.keyboard.Type("end").Key(Key::Enter);

    DeliverLetter(w.console, state);

    EXPECT_EQ(t.files.printed, std::vector<std::string>{kLetterBytes + "\f"});
    // The print title is the letter's first line without its five leading spaces.
    EXPECT_EQ(t.files.printTitles, std::vector<std::string>{"Complaint Letter Of July 14, 2026"});
    EXPECT_TRUE(t.files.written.empty());

    const TextScreen& box = recorder.snapshots[0];
    EXPECT_EQ(RowText(box, 4), "    Printing letter ...");
    EXPECT_EQ(CellColours(box, 4, 5), "15/0");
    EXPECT_EQ(CellColours(box, 5, 21), "15/0") << "no wait cleared the delivery screen";
    ExpectBoxAndPrompt(box);
}

// Notes, at the moment a destination is written, whether the display was
// brought up to date and what its notice row said.
class NoticeWatchingFiles final : public Files {
  public:
    explicit NoticeWatchingFiles(TestConsole& t) : t_(t) {}
    std::unique_ptr<SequentialReader> OpenDataFile(const std::string& name) override {
        return t_.files.OpenDataFile(name);
    }
    // Noting comes before forwarding; the other way round, a notice shown only after the write
    // could pass unseen.
    void WriteLetterFile(const std::string& path, const std::string& bytes) override {
        Note();
        t_.files.WriteLetterFile(path, bytes);
    }
    void PrintLetter(const std::string& bytes, const std::string& title) override {
        Note();
        t_.files.PrintLetter(bytes, title);
    }
    std::vector<std::string> seen;

  private:
    // An entry is the display's update count, a space and row 4. A count still at 0 would mean the
    // notice was on the model screen but had not reached the display.
    void Note() { seen.push_back(std::to_string(t_.display.shown) + " " + RowText(t_.screen, 4)); }
    // Held by reference, so the TestConsole must outlive this object.
    TestConsole& t_;
};

// A slow disk or spooler must not leave the last screen of the letter in
// view: the notice is shown before the destination is written.
TEST(DeliverLetter, ShowsTheNoticeBeforeWritingTheDestination) {
    WatchedConsole w;
    TestConsole& t = w.t;
    NoticeWatchingFiles files(t);
    Console console = w.ConsoleWith(files);
    PrepareScreen(t);
    LetterState state = ShortLetter("SMITH.VXN");
    t.keyboard.Key('x').Type("prn").Key(Key::Enter).Type("end").Key(Key::Enter);

    DeliverLetter(console, state);

    // Five spaces follow each count: the separator and the notice's own indent of four. The count
    // rises by just one between the two destinations, although keys are read in between.
    EXPECT_EQ(files.seen, (std::vector<std::string>{"1     Data file is SMITH.VXN",
                                                    "2     Printing letter ..."}));
}

// A page of {0, 0} stands for a wait on an empty screen.
struct PagingCase {
    int lines;
    std::vector<std::pair<int, int>> pages;  // first and last line shown at each wait
};

void PrintTo(const PagingCase& paging, std::ostream* out) {
    *out << paging.lines << " lines";
}

class ScreenPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ScreenPaging, WaitsAfterEveryTwentyLinesAndAfterTheLast) {
    const PagingCase& paging = GetParam();
    WatchedConsole w;
    TestConsole& t = w.t;
    ScreenRecorder& recorder = w.watcher;
    PrepareScreen(t);
    LetterState state = NumberedLetter(paging.lines);
    // One key for each expected wait. An extra wait would take the first letter of "end" instead.
    for (std::size_t page = 0; page < paging.pages.size(); ++page) {
        t.keyboard.Key('x');
    }
    t.keyboard.Type("end").Key(Key::Enter);

    DeliverLetter(w.console, state);

    // Strictly greater, because the snapshot after the last page, the prompt's, is read below as
    // well.
    ASSERT_GT(recorder.snapshots.size(), paging.pages.size());
    for (std::size_t page = 0; page < paging.pages.size(); ++page) {
        const TextScreen& screen = recorder.snapshots[page];
        ASSERT_TRUE(IsWaitingForAKey(screen)) << "wait " << page + 1;
        auto [first, last] = paging.pages[page];
        for (int row = 3; row <= 23; ++row) {
            int line = first + row - 3;
            std::string expected =
                first != 0 && line <= last ? "     line " + std::to_string(line) : "";
            EXPECT_EQ(RowText(screen, row), expected) << "wait " << page + 1 << ", row " << row;
        }
        if (first != 0) {
            EXPECT_EQ(CellColours(screen, 3, 6), "15/0");
        }
    }
    EXPECT_FALSE(IsWaitingForAKey(recorder.snapshots[paging.pages.size()])) << "one wait too many";
    EXPECT_TRUE(t.files.written.empty());
    EXPECT_TRUE(t.files.printed.empty());
}

// A letter that exactly fills its pages waits once more on an empty screen: 20 lines give two
// waits and 40 give three, while 19 give one and 21 give two.
INSTANTIATE_TEST_SUITE_P(Table, ScreenPaging,
                         ::testing::Values(PagingCase{19, {{1, 19}}},
                                           PagingCase{20, {{1, 20}, {0, 0}}},
                                           PagingCase{21, {{1, 20}, {21, 21}}},
                                           PagingCase{40, {{1, 20}, {21, 40}, {0, 0}}}),
                         [](const auto& caseInfo) {
                             return std::to_string(caseInfo.param.lines) + "Lines";
                         });

TEST(DeliverLetter, GoesOnToEachDestinationNamedUntilEnd) {
    WatchedConsole w;
    TestConsole& t = w.t;
    ScreenRecorder& recorder = w.watcher;
    PrepareScreen(t);
    LetterState state = ShortLetter("CON");
    // The directory for a bare name: "memo" becomes /mail/MEMO.VXN, in capitals and with the
    // extension added.
    t.environment.variables["DF"] = "/mail";
    t.keyboard
        .Key('x')  // the screen's wait
        .Type("memo")
        .Key(Key::Enter)  // a file
        .Key('x')         // its wait
        .Type("prn")
        .Key(Key::Enter)  // the printer, no wait
        .Type("End")
        .Key(Key::Enter);

    DeliverLetter(w.console, state);

    EXPECT_EQ(t.files.written,
              (std::map<std::string, std::string>{{"/mail/MEMO.VXN", kLetterBytes}}));
    EXPECT_EQ(t.files.printed.size(), 1u);
    // All keys used up shows that the waits fell where the script expects them, with none after
    // the printer.
    EXPECT_EQ(t.keyboard.Remaining(), 0u);
    EXPECT_EQ(state.outputName, "END");

    const TextScreen& onScreen = recorder.snapshots[0];
    EXPECT_EQ(RowText(onScreen, 3), "     Complaint Letter Of July 14, 2026");
    EXPECT_EQ(RowText(onScreen, 6), "     Jürgen Müller");
    // Snapshot 0 is the screen's wait, 1 to 5 are the four letters of "memo" and Enter, so 6 is
    // the wait after the file.
    const TextScreen& fileRound = recorder.snapshots[6];
    EXPECT_EQ(RowText(fileRound, 4), "    Data file is /mail/MEMO.VXN");
    EXPECT_EQ(RowText(fileRound, 8), "") << "the box of the round before is cleared";
    EXPECT_EQ(RowText(fileRound, 19), "");
}

struct FailureCase {
    std::string name;
    std::string destination;
    std::string message;
    // For a file this is the path, which the notice already names, so the detail row stays blank;
    // for the printer it is the text the detail row shows.
    std::string codePlace;
    std::string notice;
    std::string detail;  // the row under the message
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class DeliveryFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DeliveryFailures, AreShownAndTheBoxAsksForAnotherDestination) {
    const FailureCase& failure = GetParam();
    WatchedConsole w;
    TestConsole& t = w.t;
    ScreenRecorder& recorder = w.watcher;
    PrepareScreen(t);
    PlatformError error(failure.message, failure.codePlace);
    // A file failure is tied to its path, so the later write to GOOD.VXN succeeds.
    if (failure.destination == "PRN") {
        t.files.printFailure = error;
    } else {
        t.files.writeFailures.emplace(failure.destination, error);
    }
    LetterState state = ShortLetter(failure.destination);
    // The first x answers the wait under the failure message, the second the wait after the good
    // file.
    t.keyboard.Key('x').Type("good").Key(Key::Enter).Key('x').Type("end").Key(Key::Enter);

    DeliverLetter(w.console, state);

    const TextScreen& shown = recorder.snapshots[0];
    EXPECT_EQ(RowText(shown, 4), failure.notice);
    EXPECT_EQ(RowText(shown, 5), "");
    EXPECT_EQ(RowText(shown, 6), "    " + failure.message);
    EXPECT_EQ(CellColours(shown, 6, 5), "15/0");
    // The long spooler text is cut at 80 columns: four of indent, four of "lp: " and 72 of the 100
    // letters. Row 8 must be blank, so the rest does not run on.
    EXPECT_EQ(RowText(shown, 7), failure.detail);
    EXPECT_EQ(RowText(shown, 8), "");
    EXPECT_TRUE(IsWaitingForAKey(shown));
    ExpectBoxAndPrompt(recorder.snapshots[1]);

    // The failed destination left nothing behind, and the letter itself went whole to the next
    // one.
    EXPECT_EQ(t.files.written, (std::map<std::string, std::string>{{"GOOD.VXN", kLetterBytes}}));
    EXPECT_EQ(state.outputName, "END");
}

FailureCase FileFailure(std::string name, std::string message) {
    return {std::move(name),
            "/mail/SMITH.VXN",
            std::move(message),
            "/mail/SMITH.VXN",
            "    Data file is /mail/SMITH.VXN",
            ""};
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryFailures,
    ::testing::Values(
        FileFailure("MissingDirectory", "Path not found"),
        FileFailure("RefusedName", "Bad file name"), FileFailure("ReadOnly", "Permission denied"),
        FileFailure("FullDisk", "Disk full"), FileFailure("BrokenDisk", "Device I/O error"),
        FileFailure("Directory", "Path/File access error"),
        FailureCase{"NoPrinter", "PRN", "Device fault",
                    "lp: lp: The printer or class does not exist.", "    Printing letter ...",
                    "    lp: lp: The printer or class does not exist."},
        // A long complaint of the spooler is cut to its row.
        FailureCase{"LongSpoolerMessage", "PRN", "Device fault", "lp: " + std::string(100, 'e'),
                    "    Printing letter ...", "    lp: " + std::string(72, 'e')}),
    testing::ByCaseName());

TEST(DeliverLetter, LeavesTheFilesOnDiskAsTheyWereAfterAFailure) {
    testing::FileTree tree;
    tree.WriteFile("OLD.VXN", "the letter written before\r\n", 0644);
    WatchedConsole w;
    TestConsole& t = w.t;
    // The real file system takes the place of the recording files here, so the failure comes from
    // the disk itself.
    FileSystemFiles files;
    Console console = w.ConsoleWith(files);
    PrepareScreen(t);
    t.environment.variables["DF"] = tree.Root();
    // The tree has no NOWHERE directory, which makes the first write fail; "smith" then goes to
    // the tree's root through DF.
    LetterState state = ShortLetter(tree.PathOf("NOWHERE/SMITH.VXN"));
    t.keyboard.Key('x').Type("smith").Key(Key::Enter).Key('x').Type("end").Key(Key::Enter);

    DeliverLetter(console, state);

    EXPECT_EQ(RowText(w.watcher.snapshots[0], 6), "    Path not found");
    // Comparing the whole tree also catches a stray partial file, besides proving that OLD.VXN is
    // unchanged.
    EXPECT_EQ(tree.Snapshot(),
              (std::map<std::string, std::string>{{"OLD.VXN", "the letter written before\r\n"},
                                                  {"SMITH.VXN", kLetterBytes}}));
}

}  // namespace
}  // namespace vexaline
