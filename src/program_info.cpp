// The texts of --help and --version. The help is a summary of the manual page
// that fits one 80x24 terminal screen with the shell prompt below it.
#include "program_info.h"

#include "program_version.h"

namespace vexaline {

namespace {

// Only VersionText uses this; the help texts spell the name out themselves, so a rename must
// change them too.
constexpr const char* kProgramName = "vexaline";

// Ends in eight blanks and no line end, so the directory continues that line, aligned with the
// text above it.
constexpr const char* kHelpBeforeDataDirectory =
    "Usage: vexaline [--help | --version]\n"
    "Leads you screen by screen through a letter of complaint to a company, then\n"
    "delivers it as plain text to a file, to the screen or to the printer.\n"
    "\n"
    "Files   LETTERS (form letters) and FROM_WHO (senders) in the current directory,\n"
    "        plain text with CR LF line ends; copy the samples from\n"
    "        ";

// The leading line end closes the directory's line. The help makes 7 + 16 = 23 lines, leaving the
// 24th for the prompt: a line added here, or a directory of more than 72 characters, which wraps,
// uses that up.
constexpr const char* kHelpAfterDataDirectory =
    "\n"
    "Keys    fields: Left Right Home End move, Insert toggles insert, Delete and\n"
    "        Backspace erase; forms and blocks: Enter or Down next, Up previous,\n"
    "        Esc erases, F10 or Ctrl-D done; menus: the digit of the entry; PgUp\n"
    "        back one screen (and into the letter at a destination prompt); F1 or\n"
    "        Ctrl-G help (where the terminal keeps F10 or F1: Ctrl-D, Ctrl-G)\n"
    "Output  at the prompt: a name of up to 8 characters writes NAME.VXN into the\n"
    "        directory $DF (the current directory when DF is unset or empty);\n"
    "        CON shows the letter, PRN prints it with lp, END ends the program\n"
    "Rescue  a letter cut short, or left by END in no file, is saved as DEAD.VXN\n"
    "        (DEAD1.VXN ... when taken) in the letter directory, else in your home\n"
    "Exit    0 normal end, 1 error report, 2 wrong argument or no terminal,\n"
    "        128+n ended by signal n\n"
    "\n"
    "  --help     show this summary and exit\n"
    "  --version  show the version and exit\n"
    "The manual page vexaline(1) tells the whole story.\n";

}  // namespace

std::string HelpText(const std::string& sampleDataDirectory) {
    // The directory goes in unchecked and unwrapped; being a std::string, it also lets + join the
    // two character pointers.
    return kHelpBeforeDataDirectory + sampleDataDirectory + kHelpAfterDataDirectory;
}

std::string VersionText() {
    // Without the std::string the first + would have two pointers to add, which does not compile.
    return std::string(kProgramName) + " " + kProgramVersion + "\n";
}

}  // namespace vexaline
