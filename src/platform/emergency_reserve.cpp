#include "platform/emergency_reserve.h"

#include <fcntl.h>
#include <unistd.h>

namespace vexaline {
namespace {

// The saving of a letter so far, with its copy of the run's state and the
// file's bytes, in the worst case (every field as long as a data file
// allows): memory only reserved, never touched, costs no page of it.
constexpr std::size_t kReservedBytes = 4 << 20;
// What the save itself opens: the directories of its walk, the file and the
// directory to sync.
constexpr int kReservedDescriptors = 4;
// The most the run has open at one time besides: the signals' pipe, and the
// print spooler's two pipes and its process (or a letter file being written).
constexpr int kRunDescriptors = 8;

}  // namespace

int DescriptorsNeeded() {
    return kReservedDescriptors + kRunDescriptors;
}

EmergencyReserve::EmergencyReserve() : memory_(new char[kReservedBytes]) {
    // Whether the process may open all it will need is tried, not computed:
    // descriptors inherited from the parent count as well.
    std::vector<FileDescriptor> tried;
    for (int count = 0; count < DescriptorsNeeded(); ++count) {
        FileDescriptor copy(fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
        if (!copy.IsOpen()) {
            return;
        }
        tried.push_back(std::move(copy));
    }
    hasDescriptors_ = true;
    tried.resize(kReservedDescriptors);
    descriptors_ = std::move(tried);
}

void EmergencyReserve::Release() {
    memory_.reset();
    descriptors_.clear();
}

}  // namespace vexaline
