// Where this program's sample data lie, fixed when it is built and compiled
// into each program apart (see cmake/ProgramInfo.cmake): the build tree's
// program names data/ of its source tree, the installed one its installed
// directory, given relative to its own so that it holds in any prefix.
#include <filesystem>
#include <system_error>

#include "program_info.h"
#include "program_version.h"

namespace vexaline {

std::string RunningSampleDataDirectory() {
    std::filesystem::path place = VEXALINE_SAMPLE_DATA_PLACE;
    if (place.is_absolute()) {
        return place.string();
    }
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return kConfiguredSampleDataDirectory;
    }
    return (executable.parent_path() / place).lexically_normal().string();
}

}  // namespace vexaline
