// What the program asks of the display beyond the screen model: the bell and
// whether the display is monochrome (which picks the cursor's scan lines).
#pragma once

namespace vexaline {

class Display {
  public:
    virtual ~Display() = default;
    virtual void Bell() = 0;
    virtual bool IsMonochrome() const = 0;
};

}  // namespace vexaline
