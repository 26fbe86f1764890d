// The sample LETTERS and FROM_WHO as an editor may save them: with Unix line
// ends, with a UTF-8 byte order mark, or both. Each gives the same menus,
// the same loaded entries and the same letter as the CR LF sample.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fault_session.h"
#include "support/case_name.h"
#include "support/selection_files.h"
#include "test_files.h"

namespace vexaline::e2e {
namespace {

struct Variant {
    const char* name;
    bool lineFeedEnds;
    bool byteOrderMark;
};

void PrintTo(const Variant& variant, std::ostream* out) {
    *out << variant.name;
}

// What a user sees of the data files and the letter that comes of them.
struct Outcome {
    std::vector<std::string> screens;  // both menus and both entries shown
    std::string letter;
};

// A screen of the run: the texts it shows, whether it is one to compare, and
// the keys it gets.
struct Step {
    std::vector<std::string> shows;
    bool compared;
    std::string keys;
};

Outcome ComposeWith(const Variant& variant) {
    FaultDirectory directory;
    for (const char* name : {"LETTERS", "FROM_WHO"}) {
        std::string bytes = ReadWholeFile(std::filesystem::path(VEXALINE_DATA_DIR) / name);
        if (variant.lineFeedEnds) {
            bytes = testing::WithLineFeedEnds(bytes);
        }
        directory.WriteFile(name, (variant.byteOrderMark ? "\xEF\xBB\xBF" : "") + bytes);
    }
    const std::string f10(Keys::F10);
    const std::string endThePause(kEndThePause);
    const std::vector<Step> steps = {
        {{"Create A New Letter File", "Enter: [CON]"}, false, "lines\r"},
        {{"Plain Statement."}, false, " "},
        {{"..... To The Big Shots", "Your Selection:"}, true, "2"},
        {{"Dear Computer:", "problem described below", "Press any key to continue..."}, true, " "},
        {{"Date of Letter"}, false, "\r" + endThePause},
        {{"..... Rosa Lindqvist", "Your Selection:"}, true, "1"},
        {{"(217) 555-0142", "Press any key to continue..."}, true, " "},
        {{"Your Name and Address", "14 Elm Street"}, false, f10},
        {{"Offending Companys Name & Address"},
         false,
         "Acme Corp\r9 Elm Rd\rShelbyville\rIL\r62565\r" + f10},
        {{"Attn............:", "press F10 when done"}, false, "\r" + endThePause},
        {{"My complaint is about ..."}, false, "the bill." + f10},
        {{"I don't like ..."}, false, "waiting." + f10},
        {{"The facts are ..."}, false, "these." + f10},
        {{"This is what I want done.  ..."}, false, "A refund." + f10},
        {{"Data file is", "Press any key to continue..."}, false, "\r"},
        {{"Create A New Letter File"}, false, "end\r"},
    };
    Outcome outcome;
    PtyTerminal t(ProgramIn(directory));
    for (const Step& step : steps) {
        EXPECT_TRUE(t.WaitUntil([&] { return ScreenShows(t, step.shows); }))
            << "waiting for " << step.shows.front() << "\n"
            << t.Dump();
        if (step.compared) {
            outcome.screens.push_back(t.Dump());
        }
        t.Type(step.keys);
    }
    EXPECT_TRUE(ExitedWith(t.WaitForExit(), 0)) << t.Dump();
    outcome.letter = directory.ReadFile("LINES.VXN");
    return outcome;
}

class SavedDataFiles : public ::testing::TestWithParam<Variant> {};

TEST_P(SavedDataFiles, GiveTheMenusAndTheLetterOfTheCrLfSample) {
    Outcome sample = ComposeWith({"CrLf", false, false});
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the CR LF sample itself did not get through";
    ASSERT_EQ(sample.screens.size(), 4u);
    ASSERT_FALSE(sample.letter.empty());

    Outcome saved = ComposeWith(GetParam());
    ASSERT_EQ(saved.screens.size(), sample.screens.size());
    for (std::size_t i = 0; i < sample.screens.size(); ++i) {
        EXPECT_EQ(saved.screens[i], sample.screens[i]) << "screen " << i + 1;
    }
    EXPECT_EQ(saved.letter, sample.letter);
}

INSTANTIATE_TEST_SUITE_P(Variants, SavedDataFiles,
                         ::testing::Values(Variant{"LineFeedEnds", true, false},
                                           Variant{"ByteOrderMark", false, true},
                                           Variant{"ByteOrderMarkAndLineFeedEnds", true, true}),
                         testing::ByCaseName());

}  // namespace
}  // namespace vexaline::e2e
