// Terminal sizes as the system reports them, up to the largest a pseudo-
// terminal can be given (stty rows 65535 cols 65535): the presenter shows the
// screen or the notice and never fails for want of memory.
#include <gtest/gtest.h>

#include "support/terminal_test_capabilities.h"
#include "terminal/output/presenter.h"

namespace vexaline {
namespace {

struct CollectingSink final : OutputSink {
    void Write(std::string_view bytes) override { all += bytes; }
    std::string all;
};

struct SizeCase {
    int rows;
    int columns;
    bool showsScreen;  // false: the notice asking for a larger terminal
};

class TerminalSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TerminalSizes, ShowTheScreenOrTheNotice) {
    const SizeCase& size = GetParam();
    TextScreen screen;
    screen.MoveCursor(12, 30);
    screen.Write("Complaint Letter");
    CollectingSink sink;
    Presenter presenter(testing::XtermLikeCapabilities(), ColourMode::Sixteen, sink);

    presenter.Resize(size.rows, size.columns);
    presenter.Present(screen);

    EXPECT_EQ(presenter.Fits(), size.showsScreen);
    EXPECT_NE(sink.all.find(size.showsScreen ? "Complaint Letter" : "80x25"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, TerminalSizes,
                         ::testing::Values(SizeCase{65535, 65535, true}, SizeCase{25, 65535, true},
                                           SizeCase{65535, 80, true}, SizeCase{65535, 79, false}),
                         [](const auto& caseInfo) {
                             return std::to_string(caseInfo.param.columns) + "x" +
                                    std::to_string(caseInfo.param.rows);
                         });

}  // namespace
}  // namespace vexaline
