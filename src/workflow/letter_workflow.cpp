// The main sequence: the first destination, the letter composed screen by
// screen over the user's answers, the deliveries, the end. PgUp goes back one
// screen while the letter is composed, and from the prompt of next
// destinations back into the finished letter; every screen comes with its
// answers as left.
#include "workflow/letter_workflow.h"

#include <algorithm>

#include "selection/selection_menu.h"
#include "widgets/address_form.h"
#include "widgets/block_editor.h"
#include "widgets/help_bar.h"
#include "widgets/help_window.h"
#include "widgets/palette.h"
#include "widgets/pause_or_key.h"
#include "widgets/wait_for_key.h"
#include "workflow/delivery/delivery.h"
#include "workflow/delivery/output_name.h"
#include "workflow/letter/letter_assembly.h"
#include "workflow/letter/letter_bytes.h"
#include "workflow/screens/attention.h"
#include "workflow/screens/guided_paragraphs.h"
#include "workflow/screens/info_screen.h"
#include "workflow/screens/letter_date.h"
#include "workflow/screens/letter_number.h"
#include "workflow/screens/screen_help.h"

namespace vexaline {

namespace {

// The help bar of the first destination prompt ("CONsole(screen),  [PRN]"
// with two blanks, as it has always read).
constexpr std::string_view kFirstDestinationKeys =
    " Enter: [CON] for CONsole(screen),  [PRN] for PRiNter, <filename> for a file.";
const Text kSenderFormTitle = U"Your Name and Address";
// "Companys" without the apostrophe: the form's title as it has always read.
const Text kCompanyFormTitle = U"Offending Companys Name & Address";
const Text kTypedLetterLead = U"Dear ";

constexpr int kFirstPromptRow = 20;

constexpr int kNumberedLetter = 1;
constexpr int kTypedLetter = 0;
constexpr int kTypedLetterColumn = 5;
constexpr int kTypedLetterWidth = 70;
// Where a typed letter goes when its ten lines would not fit below the menu.
constexpr int kTypedLetterFallbackRow = 6;

constexpr float kNumberPause = 1.0F;
constexpr float kDatePause = 1.5F;
constexpr float kAttentionPause = 0.5F;

// The screens of the letter in their order; PgUp leads from each to the one
// before it, as each screen's step says.
enum class Screen {
    LetterMenu,
    Date,
    SenderMenu,
    SenderForm,
    CompanyForm,
    Attention,
    Paragraph1,
    Paragraph2,
    Paragraph3,
    Paragraph4,
    Composed,
};

Screen ParagraphScreen(int paragraph) {
    return static_cast<Screen>(static_cast<int>(Screen::Paragraph1) + paragraph - 1);
}

int ParagraphOf(Screen screen) {
    return static_cast<int>(screen) - static_cast<int>(Screen::Paragraph1) + 1;
}

void AskFirstDestination(Platform& platform, LetterState& state) {
    ShowFirstInfoScreen(platform);
    ShowHelpBar(platform, kFirstDestinationKeys);
    platform.screen.MoveCursor(kFirstPromptRow, 1);
    platform.screen.SetColour(palette::kPrompt);
    const HelpPage help = FirstDestinationHelp();
    PlatformWithHelp helped(platform, help);
    state.outputName = AskOutputName(helped.platform);
}

bool AddressComplete(const TextList& fields) {
    for (int field = AddressField::Name; field <= AddressField::Zip; ++field) {
        if (fields[field].empty()) {
            return false;
        }
    }
    return true;
}

// The composition of one letter: each step runs one screen over the answers
// and names the screen that comes next.
class Composer {
  public:
    Composer(Platform& platform, LetterState& state)
        : platform_(platform), screen_(platform.screen), state_(state), answers_(state.answers) {}

    // Runs the screens from the one given until the letter is complete, then
    // makes the letter from the answers.
    void ComposeFrom(Screen screen) {
        cameBack_ = false;
        while (screen != Screen::Composed) {
            Screen next = Run(screen);
            if (next <= screen) {
                // Going back: the screen before starts on a cleared window.
                screen_.SetColour(palette::kText, palette::kLetterBorder);
                screen_.Clear();
            }
            cameBack_ = next < screen;
            screen = next;
        }
        EnterStage(LetterStage::Delivering);
        StoreLetter();
    }

  private:
    Screen Run(Screen screen) {
        switch (screen) {
            case Screen::LetterMenu:
                return ChooseLetter();
            case Screen::Date:
                return DateLetter();
            case Screen::SenderMenu:
                return ChooseSender();
            case Screen::SenderForm:
                return CompleteSender();
            case Screen::CompanyForm:
                return CompleteCompany();
            case Screen::Attention:
                return AskAttentionLine();
            case Screen::Composed:
                break;
            default:
                return WriteParagraph(ParagraphOf(screen));
        }
        return Screen::Composed;
    }

    void EnterStage(LetterStage stage) {
        state_.stage = stage;
        answers_.Reach(stage);
    }

    // The menu of form letters, then the number of letter 1 or the letter
    // typed in; PgUp on those comes back to the menu. Choosing the entry chosen
    // before keeps what was written for it; another entry replaces the body.
    Screen ChooseLetter() {
        const bool firstVisit = answers_.reached < LetterStage::ChoosingLetter;
        EnterStage(LetterStage::ChoosingLetter);
        if (firstVisit) {
            screen_.SetColour(palette::kText);
            screen_.Clear();
            ShowSecondInfoScreen(platform_);
        }
        TextList loaded(kLetterBodyLines);
        FileChoice chosen;
        {
            const HelpPage help = LetterMenuHelp();
            PlatformWithHelp helped(platform_, help);
            chosen = ChooseFromFile(helped.platform, kLettersFile, loaded);
        }
        TakeLetterChoice(chosen, loaded);
        KeyCode endKey = Key::Enter;
        if (chosen.choice == kNumberedLetter) {
            endKey = AskLetterNumber();
        } else if (chosen.choice == kTypedLetter) {
            endKey = TypeLetter();
        } else {
            WaitForKey(platform_);
        }
        return endKey == Key::PgUp ? Screen::LetterMenu : Screen::Date;
    }

    void TakeLetterChoice(const FileChoice& chosen, const TextList& loaded) {
        const bool sameEntry = answers_.letterChosen && chosen.choice == answers_.letterChoice;
        answers_.letterChosen = true;
        answers_.letterChoice = chosen.choice;
        if (sameEntry && chosen.choice == kTypedLetter) {
            return;  // the lines typed before come back
        }
        if (!sameEntry) {
            answers_.letterNumber.reset();
        }
        answers_.body = LineBlock(kLetterBodyLines);
        answers_.body.lines = loaded;
        answers_.body.linesReached = chosen.lineCount;
    }

    KeyCode AskLetterNumber() {
        const HelpPage help = LetterNumberHelp();
        PlatformWithHelp helped(platform_, help);
        KeyCode endKey = EditLetterNumber(helped.platform, answers_.body.lines,
                                          answers_.body.LinesCounted(), answers_.letterNumber);
        if (endKey != Key::PgUp) {
            PauseOrKey(platform_, kNumberPause);
            screen_.Clear();
        }
        return endKey;
    }

    // The typed letter starts on the row below the cursor, where the menu's
    // message leaves it, unless its lines would run below the screen.
    KeyCode TypeLetter() {
        int row = std::min(screen_.CursorRow() + 1, kScreenRows);
        if (row + kLetterBodyLines - 1 > kScreenRows) {
            screen_.SetColour(palette::kText);
            screen_.Clear();
            row = kTypedLetterFallbackRow;
        }
        screen_.MoveCursor(row, kTypedLetterColumn);
        LineBlock& body = answers_.body;
        ShowBlockLines(screen_, body.lines, kTypedLetterWidth, kLetterBodyLines);
        Text leadText = kTypedLetterLead;
        KeyCode endKey = Key::F10;
        {
            const HelpPage help = TypedLetterHelp();
            PlatformWithHelp helped(platform_, help);
            endKey = EditBlock(helped.platform, body.lines, leadText, body.visitLinesReached,
                               kTypedLetterWidth, kLetterBodyLines);
        }
        body.EndVisit();
        if (endKey != Key::PgUp) {
            WaitForKey(platform_);
        }
        return endKey;
    }

    // The date as last given is offered again when the screen comes back.
    Screen DateLetter() {
        const bool firstVisit = answers_.reached < LetterStage::Dating;
        EnterStage(LetterStage::Dating);
        if (firstVisit) {
            answers_.dateField = ToText(platform_.clock.Today());
        }
        answers_.letterDate.reset();
        DateAnswer date;
        {
            const HelpPage help = LetterDateHelp();
            PlatformWithHelp helped(platform_, help);
            date = EditLetterDate(helped.platform, answers_.dateField);
        }
        if (date.endKey == Key::PgUp) {
            return Screen::LetterMenu;
        }
        answers_.letterDate = date.spelledOut;
        EnterStage(LetterStage::SenderForm);
        PauseOrKey(platform_, kDatePause);
        screen_.Clear();
        return answers_.senderChosen ? Screen::SenderForm : Screen::SenderMenu;
    }

    // The menu's own line count and choice are not used: the form that
    // follows shows what was loaded.
    Screen ChooseSender() {
        FileChoice chosen;
        {
            const HelpPage help = SenderMenuHelp();
            PlatformWithHelp helped(platform_, help);
            chosen =
                ChooseFromFile(helped.platform, kSendersFile, answers_.sender, MenuPgUp::GoesBack);
        }
        if (chosen.back) {
            return Screen::Date;
        }
        answers_.senderChosen = true;
        WaitForKey(platform_);
        return Screen::SenderForm;
    }

    // The form comes back, with what was entered, until Name to Zip are
    // filled; the bell says that F10 did not end it. PgUp leaves the form as
    // it stands, complete or not, without the bell. True when it was completed.
    bool CompleteAddress(TextList& fields, const Text& title, const HelpPage& help) {
        PlatformWithHelp helped(platform_, help);
        for (;;) {
            if (EditAddressForm(helped.platform, fields, title) == Key::PgUp) {
                return false;
            }
            if (AddressComplete(fields)) {
                return true;
            }
            platform_.display.Bell();
        }
    }

    Screen CompleteSender() {
        EnterStage(LetterStage::SenderForm);
        if (!CompleteAddress(answers_.sender, kSenderFormTitle, SenderFormHelp())) {
            return Screen::Date;
        }
        return Screen::CompanyForm;
    }

    Screen CompleteCompany() {
        EnterStage(LetterStage::CompanyForm);
        if (!CompleteAddress(answers_.company, kCompanyFormTitle, CompanyFormHelp())) {
            return Screen::SenderForm;
        }
        return Screen::Attention;
    }

    // Under the company's form, which is drawn again when the line is reached
    // by going back.
    Screen AskAttentionLine() {
        const bool firstVisit = answers_.reached < LetterStage::Attention;
        EnterStage(LetterStage::Attention);
        if (cameBack_) {
            ShowAddressForm(screen_, answers_.company, kCompanyFormTitle);
        }
        KeyCode endKey = Key::Enter;
        {
            const HelpPage help = AttentionHelp();
            PlatformWithHelp helped(platform_, help);
            endKey = firstVisit ? AskAttention(helped.platform, answers_.attention)
                                : EditAttention(helped.platform, answers_.attention);
        }
        if (endKey == Key::PgUp) {
            return Screen::CompanyForm;
        }
        EnterStage(LetterStage::Body);
        PauseOrKey(platform_, kAttentionPause);
        return Screen::Paragraph1;
    }

    Screen WriteParagraph(int paragraph) {
        EnterStage(LetterStage::Paragraphs);
        LineBlock& lines = answers_.paragraphs.at(static_cast<std::size_t>(paragraph - 1));
        if (WriteGuidedParagraph(platform_, paragraph, lines) == Key::PgUp) {
            return paragraph == 1 ? Screen::Attention : ParagraphScreen(paragraph - 1);
        }
        return paragraph == kParagraphCount ? Screen::Composed : ParagraphScreen(paragraph + 1);
    }

    // The letter every delivery sends. A letter that a revision changed is in
    // no file yet.
    void StoreLetter() {
        std::vector<Text> letter = AssembleLetter(answers_);
        state_.letterWrittenToFile =
            state_.letterWrittenToFile && LetterFileBytes(letter) == LetterFileBytes(state_);
        state_.letterOutput.ClearAll();
        for (std::size_t line = 0; line < letter.size(); ++line) {
            state_.letterOutput[static_cast<int>(line) + 1] = letter[line];
        }
        state_.outputLineCount = static_cast<int>(letter.size());
    }

    Platform& platform_;
    TextScreen& screen_;
    LetterState& state_;
    LetterAnswers& answers_;
    bool cameBack_ = false;  // the screen at hand was reached by going back
};

void EndRun(Platform& platform) {
    platform.screen.SetWholeScreenWindow();
    platform.screen.SetColour(palette::kClosing);
    platform.screen.Clear();
}

}  // namespace

void RunLetterWorkflow(Platform& platform, LetterState& state) {
    state.stage = LetterStage::FirstDestination;
    AskFirstDestination(platform, state);
    if (state.outputName != kEndDestination) {
        Composer composer(platform, state);
        composer.ComposeFrom(Screen::LetterMenu);
        DeliveryEnd end = DeliverLetter(platform, state);
        // A revision starts at the last paragraph; the prompt comes back once
        // the letter is made again.
        while (end == DeliveryEnd::Revise) {
            composer.ComposeFrom(Screen::Paragraph4);
            end = AskNextDestination(platform, state);
        }
    }
    EndRun(platform);
    state.stage = LetterStage::Ended;
}

}  // namespace vexaline
