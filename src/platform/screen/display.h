// What the program asks of the display beyond the screen model: the bell,
// whether the display is monochrome (which picks the cursor's scan lines), and
// showing the screen at once before work that may take a while.
#pragma once

namespace vexaline {

class Display {
  public:
    virtual ~Display() = default;
    virtual void Bell() = 0;
    virtual bool IsMonochrome() const = 0;
    // The screen is otherwise shown when the program waits for a key.
    virtual void ShowNow() = 0;
};

}  // namespace vexaline
