// The delivery loop: the letter to the destination in OutputName, then the
// box of next destinations and the prompt, again and again until "END".
#include "workflow/delivery/delivery.h"

#include <algorithm>
#include <optional>

#include "platform/errors/platform_error.h"
#include "widgets/help_bar.h"
#include "widgets/help_window.h"
#include "widgets/palette.h"
#include "widgets/wait_for_key.h"
#include "workflow/delivery/destination_box.h"
#include "workflow/delivery/output_name.h"
#include "workflow/letter/letter_bytes.h"
#include "workflow/screens/screen_help.h"

namespace vexaline {
namespace {

// The help bar of the prompt after each delivery, which offers END.
constexpr std::string_view kNextDestinationKeys =
    " Enter [CON] CONsole(screen), [PRN] PRiNter, <filename> File, [END] End Prog";
constexpr int kNoticeRow = 4;
constexpr int kNoticeColumn = 5;
constexpr const char* kPrintingNotice = "Printing letter ...";
constexpr const char* kFileNotice = "Data file is ";

// The screen holds a page of 20 lines between its waits: rows 3 to 22.
constexpr int kLinesPerScreenPage = 20;
constexpr int kNextPromptRow = 19;

// The spooler lists the job under the letter's heading.
constexpr const char* kDefaultPrintTitle = "Complaint Letter";

void ClearDeliveryScreen(TextScreen& screen) {
    screen.SetColour(palette::kNotice);
    screen.Clear();
}

void WriteNotice(TextScreen& screen, const std::string& outputName) {
    if (outputName == kScreenDestination) {
        return;
    }
    screen.MoveCursor(kNoticeRow, kNoticeColumn);
    screen.ShowCursor(false);
    if (outputName == kPrinterDestination) {
        screen.WriteLine(kPrintingNotice);
    } else {
        screen.WriteLine(ToText(kFileNotice) + DecodeExternalBytes(outputName));
    }
}

// "CON": the lines at the cursor as a character device would show them, with
// a wait after every full page and one after the last line.
void ShowOnScreen(Platform& platform, const LetterState& state) {
    for (int line = 1; line <= state.outputLineCount; ++line) {
        platform.screen.WriteLine(state.letterOutput[line]);
        if (line % kLinesPerScreenPage == 0) {
            WaitForKey(platform);
            ClearDeliveryScreen(platform.screen);
        }
    }
    WaitForKey(platform);
}

std::string PrintTitle(const LetterState& state) {
    Text heading = state.outputLineCount >= 1 ? state.letterOutput[1] : Text();
    heading.erase(0, heading.find_first_not_of(U' '));
    return heading.empty() ? kDefaultPrintTitle : ToUtf8(heading);
}

// Under the notice, which names the destination: the report's message and,
// when it says more, what the system said (the spooler's own words).
void ShowFailure(Platform& platform, const std::string& outputName, const PlatformError& error) {
    TextScreen& screen = platform.screen;
    screen.SetColour(palette::kNotice);
    screen.ShowCursor(false);
    screen.LineEnd();
    screen.MoveToColumn(kNoticeColumn);
    screen.WriteLine(error.Message());
    if (!error.Place().empty() && error.Place() != outputName) {
        // One row of it: a spooler may say a lot, and the box follows below.
        Text detail = DecodeExternalBytes(error.Place());
        detail.resize(std::min<std::size_t>(detail.size(), kScreenColumns - kNoticeColumn + 1));
        screen.MoveToColumn(kNoticeColumn);
        screen.WriteLine(detail);
    }
}

void SendLetter(Platform& platform, LetterState& state) {
    if (state.outputName == kScreenDestination) {
        ShowOnScreen(platform, state);
        return;
    }
    // The notice stays in view while a slow disk or spooler works.
    platform.display.ShowNow();
    // A destination that cannot be written costs the user only this attempt:
    // the message is shown and the box asks for another destination.
    try {
        if (state.outputName == kPrinterDestination) {
            platform.files.PrintLetter(PrinterBytes(state), PrintTitle(state));
            return;  // the printer goes straight on to the box
        }
        platform.files.WriteLetterFile(state.outputName, LetterFileBytes(state));
        state.letterWrittenToFile = true;  // a stop from now on has nothing to save
    } catch (const PlatformError& error) {
        ShowFailure(platform, state.outputName, error);
    }
    WaitForKey(platform);
}

// The box, the help bar and the prompt of next destinations. Returns how the
// delivery ends, or nothing when the letter goes on to the destination named.
std::optional<DeliveryEnd> PromptNextDestination(Platform& platform, LetterState& state) {
    TextScreen& screen = platform.screen;
    ShowDestinationBox(platform);
    ShowHelpBar(platform, kNextDestinationKeys);
    screen.MoveCursor(kNextPromptRow, 1);
    screen.SetColour(palette::kPrompt);
    const HelpPage help = NextDestinationHelp();
    PlatformWithHelp helped(platform, help);
    std::optional<std::string> outputName = AskOutputNameOrRevise(helped.platform);
    if (!outputName) {
        return DeliveryEnd::Revise;
    }
    state.outputName = *outputName;
    if (state.outputName == kEndDestination) {
        return DeliveryEnd::Ended;
    }
    screen.SetColour(palette::kText);
    screen.Clear();
    return std::nullopt;
}

}  // namespace

DeliveryEnd DeliverLetter(Platform& platform, LetterState& state) {
    TextScreen& screen = platform.screen;
    for (;;) {
        ClearDeliveryScreen(screen);
        WriteNotice(screen, state.outputName);
        SendLetter(platform, state);
        if (std::optional<DeliveryEnd> end = PromptNextDestination(platform, state)) {
            return *end;
        }
    }
}

DeliveryEnd AskNextDestination(Platform& platform, LetterState& state) {
    ClearDeliveryScreen(platform.screen);
    if (std::optional<DeliveryEnd> end = PromptNextDestination(platform, state)) {
        return *end;
    }
    return DeliverLetter(platform, state);
}

}  // namespace vexaline
