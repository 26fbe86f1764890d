// The main sequence: the first destination, the letter composed once, the
// deliveries, the end. The stage is kept in the state as the run goes.
#include "workflow/letter_workflow.h"

#include <algorithm>

#include "selection/info_screen.h"
#include "selection/selection_menu.h"
#include "widgets/address_form.h"
#include "widgets/block_editor.h"
#include "widgets/help_bar.h"
#include "widgets/palette.h"
#include "widgets/pause_or_key.h"
#include "widgets/wait_for_key.h"
#include "workflow/attention.h"
#include "workflow/delivery.h"
#include "workflow/guided_paragraphs.h"
#include "workflow/letter_assembly.h"
#include "workflow/letter_date.h"
#include "workflow/letter_number.h"
#include "workflow/output_name.h"

namespace vexaline {

namespace {

const Text kComputerQualifier = U" the computer of";
const Text kSenderFormTitle = U"Your Name and Address";
// "Companys" without the apostrophe: the form's title as it has always read.
const Text kCompanyFormTitle = U"Offending Companys Name & Address";
const Text kTypedLetterLead = U"Dear ";

constexpr int kFirstPromptRow = 20;

constexpr int kNumberedLetter = 1;
constexpr int kComputerLetter = 2;
constexpr int kTypedLetter = 0;
constexpr int kTypedLetterColumn = 5;
constexpr int kTypedLetterWidth = 70;
// Where a typed letter goes when its ten lines would not fit below the menu.
constexpr int kTypedLetterFallbackRow = 6;

constexpr float kNumberPause = 1.0F;
constexpr float kDatePause = 1.5F;
constexpr float kAttentionPause = 0.5F;

void AskFirstDestination(Console& console, LetterState& state) {
    ShowFirstInfoScreen(console);
    ShowHelpBar(console, HelpBarMode::FirstDestination);
    console.screen.MoveCursor(kFirstPromptRow, 1);
    console.screen.SetColour(palette::kPrompt);
    state.outputName = AskOutputName(console);
}

// The typed letter starts on the row below the cursor, where the menu's message
// leaves it, unless its lines would run below the screen.
void TypeLetter(Console& console, LetterState& state) {
    TextScreen& screen = console.screen;
    int row = std::min(screen.CursorRow() + 1, kScreenRows);
    if (row + kLetterBodyLines - 1 > kScreenRows) {
        screen.SetColour(palette::kText);
        screen.Clear();
        row = kTypedLetterFallbackRow;
    }
    screen.MoveCursor(row, kTypedLetterColumn);
    Text leadText = kTypedLetterLead;
    EditBlock(console, state.letterBody, leadText, state.bodyLineCount, kTypedLetterWidth,
              kLetterBodyLines);
    WaitForKey(console);
}

void ChooseLetterBody(Console& console, LetterState& state) {
    console.screen.SetColour(palette::kText);
    console.screen.Clear();
    ShowSecondInfoScreen(console);
    const FileChoice chosen = ChooseFromFile(console, kLettersFile, state.letterBody);
    state.letterChoice = chosen.choice;
    state.bodyLineCount = chosen.lineCount;
    if (state.letterChoice == kNumberedLetter) {
        EditLetterNumber(console, state.letterBody, state.bodyLineCount);
        PauseOrKey(console, kNumberPause);
        console.screen.Clear();
    } else if (state.letterChoice == kTypedLetter) {
        TypeLetter(console, state);
    } else {
        WaitForKey(console);
    }
}

void DateLetter(Console& console, LetterState& state) {
    Text today = ToText(console.clock.Today());
    state.letterDate = AskLetterDate(console, today, state.dateField);
    AppendHeading(state);
}

bool AddressComplete(const TextList& fields) {
    for (int field = AddressField::Name; field <= AddressField::Zip; ++field) {
        if (fields[field].empty()) {
            return false;
        }
    }
    return true;
}

// The form comes back, with what was entered, until Name to Zip are filled;
// the bell says that F10 did not end it.
void CompleteAddress(Console& console, LetterState& state, const Text& title) {
    for (;;) {
        EditAddressForm(console, state.addressFields, title);
        if (AddressComplete(state.addressFields)) {
            return;
        }
        console.display.Bell();
    }
}

// The sender menu's own line count and choice are not used: the form that
// follows shows what was loaded.
void ChooseSender(Console& console, LetterState& state) {
    state.labelQualifier = state.letterChoice == kComputerLetter ? kComputerQualifier : Text();
    ChooseFromFile(console, kSendersFile, state.addressFields);
    WaitForKey(console);
}

// Each stage is set where the step before it has finished adding its lines,
// so that a stop at any moment finds LetterOutput as the stage describes it.
void ComposeLetter(Console& console, LetterState& state) {
    state.stage = LetterStage::ChoosingLetter;
    ChooseLetterBody(console, state);

    state.stage = LetterStage::Dating;
    DateLetter(console, state);

    state.stage = LetterStage::SenderForm;
    PauseOrKey(console, kDatePause);
    console.screen.Clear();
    ChooseSender(console, state);
    CompleteAddress(console, state, kSenderFormTitle);
    state.signatureName = state.addressFields[AddressField::Name];
    AppendAddressBlock(state, 1);

    state.stage = LetterStage::CompanyForm;
    CompleteAddress(console, state, kCompanyFormTitle);
    AppendAddressBlock(state, 2);

    state.stage = LetterStage::Attention;
    AskAttention(console, state.attention);
    AppendAttention(state);

    state.stage = LetterStage::Body;
    PauseOrKey(console, kAttentionPause);
    AppendBody(state);

    state.runningLine = state.outputLineCount;
    state.paragraphStartLine = state.runningLine;
    state.stage = LetterStage::Paragraphs;
    WriteGuidedParagraphs(console, state);
    AppendClosing(state);

    state.stage = LetterStage::Delivering;
}

void EndRun(Console& console) {
    console.screen.SetWholeScreenWindow();
    console.screen.SetColour(palette::kClosing);
    console.screen.Clear();
}

}  // namespace

void RunLetterWorkflow(Console& console, LetterState& state) {
    state.stage = LetterStage::FirstDestination;
    AskFirstDestination(console, state);
    if (state.outputName != kEndDestination) {
        ComposeLetter(console, state);
        DeliverLetter(console, state);
    }
    EndRun(console);
    state.stage = LetterStage::Ended;
}

}  // namespace vexaline
