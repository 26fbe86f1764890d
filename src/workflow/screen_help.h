// What F1 (or Ctrl-G) explains on each screen of the letter: its keys and
// what it needs.
#pragma once

#include "widgets/help_window.h"

namespace vexaline {

HelpPage FirstDestinationHelp();
HelpPage NextDestinationHelp();
HelpPage LetterMenuHelp();
HelpPage LetterNumberHelp();
HelpPage TypedLetterHelp();
HelpPage LetterDateHelp();
HelpPage SenderMenuHelp();
HelpPage SenderFormHelp();
HelpPage CompanyFormHelp();
HelpPage AttentionHelp();
// Paragraph 1 to 4.
HelpPage ParagraphHelp(int paragraph);

}  // namespace vexaline
