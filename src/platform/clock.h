// The system clock: today's date, and a monotonic time that pauses are
// measured on (it does not restart at midnight).
#pragma once

#include <string>

namespace vexaline {

class Clock {
  public:
    virtual ~Clock() = default;

    virtual std::string Today() const = 0;  // "mm-dd-yyyy", local time
    virtual double MonotonicSeconds() const = 0;
};

class SystemClock final : public Clock {
  public:
    std::string Today() const override;
    double MonotonicSeconds() const override;
};

}  // namespace vexaline
