#include "program_info.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vexaline {
namespace {

// --help must fit one 80x24 terminal with the shell prompt still on it.
TEST(HelpText, FitsOneScreen) {
    constexpr std::size_t kScreenColumns = 80;
    constexpr int kMostLines = 23;
    std::string help = HelpText("/usr/share/vexaline");
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    std::istringstream lines(help);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_LE(line.size(), kScreenColumns) << line;
        EXPECT_EQ(line.find('\t'), std::string::npos) << line;
    }
    EXPECT_LE(count, kMostLines);
}

// The summary names what a user needs without the manual page at hand.
TEST(HelpText, NamesTheFilesTheSettingAndTheEnds) {
    std::string help = HelpText("/usr/share/vexaline");
    for (const char* needed :
         {"--help", "--version", "LETTERS", "FROM_WHO", "DF", "CON", "PRN", "END", "lp", "F10",
          "Ctrl-D", "Esc", "DEAD.VXN", "128+n", "/share/vexaline"}) {
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
    }
}

// The way back and the help, for a user who has not found them on the screens.
TEST(HelpText, NamesTheWayBackAndTheHelp) {
    std::string help = HelpText("/usr/share/vexaline");
    for (const char* needed : {"PgUp", "F1", "Ctrl-G"}) {
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
    }
}

TEST(VersionText, IsTheProgramNameAndADottedVersion) {
    std::string version = VersionText();
    ASSERT_EQ(version.rfind("vexaline ", 0), 0U) << version;
    ASSERT_EQ(version.back(), '\n');
    std::string number = version.substr(9, version.size() - 10);
    int dots = 0;
    for (char c : number) {
        dots += c == '.';
        EXPECT_TRUE(c == '.' || (c >= '0' && c <= '9')) << version;
    }
    EXPECT_EQ(dots, 2) << version;
}

}  // namespace
}  // namespace vexaline
