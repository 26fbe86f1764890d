// The delivery loop: the letter to the destination in OutputName, then the
// box of next destinations and the prompt, again and again until "END".
#include "workflow/delivery.h"

#include <algorithm>
#include <optional>

#include "platform/platform_error.h"
#include "widgets/help_bar.h"
#include "widgets/help_window.h"
#include "widgets/palette.h"
#include "widgets/wait_for_key.h"
#include "workflow/destination_box.h"
#include "workflow/letter_bytes.h"
#include "workflow/output_name.h"
#include "workflow/screen_help.h"

namespace vexaline {
namespace {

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
void ShowOnScreen(Console& console, const LetterState& state) {
    for (int line = 1; line <= state.outputLineCount; ++line) {
        console.screen.WriteLine(state.letterOutput[line]);
        if (line % kLinesPerScreenPage == 0) {
            WaitForKey(console);
            ClearDeliveryScreen(console.screen);
        }
    }
    WaitForKey(console);
}

std::string PrintTitle(const LetterState& state) {
    Text heading = state.outputLineCount >= 1 ? state.letterOutput[1] : Text();
    heading.erase(0, heading.find_first_not_of(U' '));
    return heading.empty() ? kDefaultPrintTitle : ToUtf8(heading);
}

// Under the notice, which names the destination: the report's message and,
// when it says more, what the system said (the spooler's own words).
void ShowFailure(Console& console, const std::string& outputName, const PlatformError& error) {
    TextScreen& screen = console.screen;
    screen.SetColour(palette::kNotice);
    screen.ShowCursor(false);
    screen.LineEnd();
    screen.MoveToColumn(kNoticeColumn);
    screen.WriteLine(error.Message());
    if (!error.CodePlace().empty() && error.CodePlace() != outputName) {
        // One row of it: a spooler may say a lot, and the box follows below.
        Text detail = DecodeExternalBytes(error.CodePlace());
        detail.resize(std::min<std::size_t>(detail.size(), kScreenColumns - kNoticeColumn + 1));
        screen.MoveToColumn(kNoticeColumn);
        screen.WriteLine(detail);
    }
}

void SendLetter(Console& console, LetterState& state) {
    if (state.outputName == kScreenDestination) {
        ShowOnScreen(console, state);
        return;
    }
    // The notice stays in view while a slow disk or spooler works.
    console.display.ShowNow();
    // A destination that cannot be written costs the user only this attempt:
    // the message is shown and the box asks for another destination.
    try {
        if (state.outputName == kPrinterDestination) {
            console.files.PrintLetter(PrinterBytes(state), PrintTitle(state));
            return;  // the printer goes straight on to the box
        }
        console.files.WriteLetterFile(state.outputName, LetterFileBytes(state));
        state.letterWrittenToFile = true;  // a stop from now on has nothing to save
    } catch (const PlatformError& error) {
        ShowFailure(console, state.outputName, error);
    }
    WaitForKey(console);
}

// The box, the help bar and the prompt of next destinations. Returns how the
// delivery ends, or nothing when the letter goes on to the destination named.
std::optional<DeliveryEnd> PromptNextDestination(Console& console, LetterState& state) {
    TextScreen& screen = console.screen;
    ShowDestinationBox(console);
    ShowHelpBar(console, HelpBarMode::NextDestination);
    screen.MoveCursor(kNextPromptRow, 1);
    screen.SetColour(palette::kPrompt);
    const HelpPage help = NextDestinationHelp();
    ConsoleWithHelp helped(console, help);
    std::optional<std::string> outputName = AskOutputNameOrRevise(helped.console);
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

DeliveryEnd DeliverLetter(Console& console, LetterState& state) {
    TextScreen& screen = console.screen;
    for (;;) {
        ClearDeliveryScreen(screen);
        WriteNotice(screen, state.outputName);
        SendLetter(console, state);
        if (std::optional<DeliveryEnd> end = PromptNextDestination(console, state)) {
            return *end;
        }
    }
}

DeliveryEnd AskNextDestination(Console& console, LetterState& state) {
    ClearDeliveryScreen(console.screen);
    if (std::optional<DeliveryEnd> end = PromptNextDestination(console, state)) {
        return *end;
    }
    return DeliverLetter(console, state);
}

}  // namespace vexaline
