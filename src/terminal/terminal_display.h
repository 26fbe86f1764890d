// The bell and the monochrome test of the real terminal.
#pragma once

#include "platform/screen/display.h"
#include "terminal/terminal.h"

namespace vexaline {

class TerminalDisplay final : public Display {
  public:
    explicit TerminalDisplay(Terminal& terminal) : terminal_(terminal) {}
    void Bell() override { terminal_.Bell(); }
    bool IsMonochrome() const override { return terminal_.IsMonochrome(); }
    void ShowNow() override { terminal_.Present(); }

  private:
    Terminal& terminal_;
};

}  // namespace vexaline
