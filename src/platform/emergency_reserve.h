// Memory and file descriptors put aside at the start and given back when the
// letter so far is to be saved, so that a run that has used up either can
// still save it. A start without the descriptors the program needs is found
// out at once, where refusing costs nothing ("too many open files").
#pragma once

#include <memory>
#include <vector>

#include "platform/file_descriptor.h"

namespace vexaline {

class EmergencyReserve {
  public:
    // Puts the reserve aside.
    EmergencyReserve();
    EmergencyReserve(const EmergencyReserve&) = delete;
    EmergencyReserve& operator=(const EmergencyReserve&) = delete;

    // Whether the process can have as many descriptors open as the program
    // needs at most, the reserve's included.
    bool HasDescriptors() const { return hasDescriptors_; }

    // Gives everything back, for the saving that follows.
    void Release();

  private:
    std::unique_ptr<char[]> memory_;
    std::vector<FileDescriptor> descriptors_;
    bool hasDescriptors_ = false;
};

// The descriptors the program needs at most besides standard input, output
// and error, for the line that refuses a start without them.
int DescriptorsNeeded();

}  // namespace vexaline
