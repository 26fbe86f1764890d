// Records the main screens of one letter over the sample data as SVG files:
// the first information screen with the destination prompt, the form letter
// menu, the sender's address form and the delivered letter on the screen.
//   record_screenshots PROGRAM DATA_DIR OUTPUT_DIR
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pty_terminal.h"
#include "support/file_tree.h"
#include "support/screen_svg.h"

namespace vexaline {
namespace {

namespace fs = std::filesystem;
using e2e::Keys::Enter;
using e2e::Keys::F10;

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kDefaultForeground = 7;
constexpr int kDefaultBackground = 0;
constexpr int kBrightColours = 8;
constexpr std::string_view kAnyKey = " ";
constexpr std::string_view kLetterDate = "05-12-2026";

// Terminal rows and columns count from 1 and the grid's from 0, so the cell at row 25, column 80
// lands in grid[24][79]. The order of the colour steps matters: defaults first, then bold, then
// reverse.
ScreenGrid Capture(const e2e::PtyTerminal& terminal) {
    ScreenGrid grid(kRows, std::vector<ScreenCell>(kColumns));
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            e2e::CellLook look = terminal.Look(row, column);
            ScreenCell& cell = grid[row - 1][column - 1];
            cell.character = terminal.Text(row, column, 1);
            // A negative colour stands for none set. It is replaced before the bold step, so bold
            // text without a colour of its own becomes 7 + 8 = 15.
            cell.foreground = look.foreground < 0 ? kDefaultForeground : look.foreground;
            cell.background = look.background < 0 ? kDefaultBackground : look.background;
            // Only colours 0 to 7 are raised: 3 becomes 11, while 11 stays 11 instead of running
            // on to 19.
            if (look.bold && cell.foreground < kBrightColours) {
                cell.foreground += kBrightColours;  // bright shown as bold
            }
            // Swapping comes after the brightening, so a bold reversed cell in default colours
            // ends as foreground 0 on background 15. Swapped earlier, the bold step would brighten
            // the wrong colour.
            if (look.reverse) {
                std::swap(cell.foreground, cell.background);
            }
        }
    }
    return grid;
}

// Drives the terminal by waiting, typing and saving. It keeps a reference, so the terminal must
// outlive it.
class Recorder {
  public:
    Recorder(e2e::PtyTerminal& terminal, fs::path outputDirectory)
        : terminal_(terminal), outputDirectory_(std::move(outputDirectory)) {}

    // Waits for the text on the row; a screen that does not come is a failure.
    void Await(int row, std::string_view text) {
        // The error carries a dump of the screen, which shows where the run stood when the
        // expected text did not come.
        if (!terminal_.WaitForRowContaining(row, text)) {
            throw std::runtime_error("no \"" + std::string(text) + "\" on row " +
                                     std::to_string(row) + "\n" + terminal_.Dump());
        }
    }

    // Takes the screen as it is at the call, without waiting. Call Await first for text that shows
    // the wanted screen has come.
    void Save(const std::string& name, const std::string& title) {
        std::ofstream out(outputDirectory_ / (name + ".svg"), std::ios::binary);
        out << ScreenToSvg(Capture(terminal_), title);
        if (!out) {
            throw std::runtime_error("cannot write " + name + ".svg");
        }
    }

    void Type(std::string_view keys) { terminal_.Type(keys); }

    // Each field or line followed by Enter, then F10.
    void Fill(std::initializer_list<std::string_view> entries) {
        for (std::string_view entry : entries) {
            Type(entry);
            Type(Enter);
        }
        Type(F10);
    }

  private:
    e2e::PtyTerminal& terminal_;
    fs::path outputDirectory_;
};

// Plays one fixed session from the first screen to the program's exit. Each wait names text of the
// screen that must take the next keys, so a change to the program's prompts, rows or order of
// screens has to be followed here.
void RecordRun(const std::string& program, const fs::path& dataDirectory, const fs::path& home,
               const fs::path& outputDirectory) {
    // The program works on copies in home, so the files in the data directory stay as they are.
    for (const char* name : {"LETTERS", "FROM_WHO"}) {
        fs::copy_file(dataDirectory / name, home / name, fs::copy_options::overwrite_existing);
    }

    // The working directory is set to home below, so a program path given relative to the caller's
    // directory is made absolute first.
    e2e::Launch launch = e2e::LaunchOf(fs::absolute(program).string(), kRows, kColumns);
    launch.workingDirectory = home.string();
    launch.environment["HOME"] = home.string();
    e2e::PtyTerminal terminal(launch);
    Recorder recorder(terminal, outputDirectory);

    recorder.Await(20, "Create A New Letter File");
    recorder.Type("acme");
    // Waits until the typed name shows on the screen, so the picture includes it.
    recorder.Await(22, "acme");
    recorder.Save("information-screen", "The first screen and the destination prompt");
    recorder.Type(Enter);

    recorder.Await(25, "Press any key to continue...");
    recorder.Type(kAnyKey);
    recorder.Await(11, "Your Selection:");
    recorder.Save("form-letter-menu", "The form letter menu");
    recorder.Type("3");
    recorder.Await(25, "Press any key to continue...");
    recorder.Type(kAnyKey);

    // A date of its own, so the pictures do not change from day to day.
    recorder.Await(4, "Date of Letter");
    recorder.Type(kLetterDate);
    recorder.Type(Enter);
    // Row 11 reads the same on the form letter menu, so the text on row 4 is awaited first to tell
    // this menu from that one.
    recorder.Await(4, "Please make your selection from below:");
    recorder.Await(11, "Your Selection:");
    recorder.Type("1");
    recorder.Await(25, "Press any key to continue...");
    recorder.Type(kAnyKey);

    recorder.Await(4, "Your Name and Address");
    // The heading alone could be there before the fields are filled, so a field's text is awaited
    // too before the picture is taken.
    recorder.Await(6, "Margaret Holloway");
    recorder.Save("address-form", "The sender's address form");
    recorder.Type(F10);

    recorder.Await(4, "Offending Companys Name & Address");
    // Sends five texts, each with Enter, and one F10 at the end. The sender's form above needed
    // only F10, as its fields were already filled.
    recorder.Fill({"Acme Widget Company", "1 Industrial Way", "Metropolis", "NY", "10001"});
    recorder.Await(24, "Enter <name> or press ESC key to erase");
    recorder.Type("Customer Service");
    recorder.Type(Enter);

    recorder.Await(4, "My complaint is about");
    // The text stays on one line and F10 ends it without an Enter; the three parts after it go the
    // same way.
    recorder.Type("the toaster I bought on May 3, model T-100.");
    recorder.Type(F10);
    recorder.Await(4, "I don't like");
    recorder.Type("that it burns every slice on its lowest setting.");
    recorder.Type(F10);
    recorder.Await(4, "The facts are");
    recorder.Type("I returned it twice and it came back unrepaired.");
    recorder.Type(F10);
    recorder.Await(4, "This is what I want done.");
    recorder.Type("Refund the full price of $49.95 within 30 days.");
    recorder.Type(F10);

    recorder.Await(4, "Data file is");
    recorder.Await(25, "Press any key to continue...");
    recorder.Type(kAnyKey);
    recorder.Await(20, "(filename only)");
    // This answer to the file name prompt brings the letter to the screen, where the next wait
    // looks for its heading.
    recorder.Type("con");
    recorder.Type(Enter);
    recorder.Await(3, "Complaint Letter Of");
    recorder.Await(25, "Press any key to continue...");
    recorder.Save("delivered-letter", "The letter delivered to the screen");

    // Page through the rest of the letter: after each key comes either the
    // next page, waiting for a key again, or the prompt for the next destination.
    bool atPrompt = false;
    while (!atPrompt) {
        // Taken before the key is sent; taken after it, a quick page change could already be in
        // the dump and no difference would be seen.
        std::string before = terminal.Dump();
        recorder.Type(kAnyKey);
        bool moved = terminal.WaitUntil([&] {
            // Set through the reference on every check, so the value left by the last check
            // decides whether the loop goes on.
            atPrompt = terminal.RowTrimmed(20).find("(filename only)") != std::string::npos;
            // Both halves are needed. The old page already shows the key prompt, so that text
            // alone would match at once, and a changed screen alone could be a page still being
            // drawn.
            bool nextPage = terminal.Dump() != before &&
                            terminal.RowTrimmed(25).find("Press any key") != std::string::npos;
            return atPrompt || nextPage;
        });
        if (!moved) {
            throw std::runtime_error("the letter does not page on\n" + terminal.Dump());
        }
    }
    recorder.Type("end");
    recorder.Type(Enter);
    // The exit status is checked too, so a run whose program fails at the end is reported even
    // though its pictures are already written.
    if (!e2e::ExitedWith(terminal.WaitForExit(), 0)) {
        throw std::runtime_error("the program did not end normally\n" + terminal.Dump());
    }
}

}  // namespace
}  // namespace vexaline

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    // The program's own name and three arguments make 4. Wrong usage returns 2, a failed run 1.
    if (argc != 4) {
        std::cerr << "usage: record_screenshots PROGRAM DATA_DIR OUTPUT_DIR\n";
        return 2;
    }
    try {
        // The run's own directory: the letter file it writes lands there.
        vexaline::testing::FileTree home;
        fs::create_directories(argv[3]);
        // The pictures go to the caller's directory, since home is removed at the end of this
        // block, after RecordRun has let go of its terminal.
        vexaline::RecordRun(argv[1], argv[2], home.Root(), argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "record_screenshots: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
