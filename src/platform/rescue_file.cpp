// The rescued letter's file: staged once, then linked to the first free name.
#include "platform/rescue_file.h"

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/platform_error.h"

namespace vexaline {

namespace {

constexpr const char* kRescueStem = "DEAD";
constexpr const char* kRescueExtension = ".VXN";
constexpr const char* kAllNamesTaken = "File already exists";

}  // namespace

std::string RescueFileName(int number) {
    std::string stem = kRescueStem;
    if (number > 0) {
        stem += std::to_string(number);
    }
    return stem + kRescueExtension;
}

std::string WriteRescueFile(const std::string& directory, std::string_view bytes) {
    auto pathOf = [&](int number) {
        return (std::filesystem::path(directory) / RescueFileName(number)).string();
    };
    // One staged copy serves every name tried: each attempt is a link that
    // fails, without touching anything, where the name exists.
    StagedFile staged(directory.empty() ? "." : directory, bytes, pathOf(0),
                      StagedFile::Access::OwnerOnly);
    for (int number = 0; number <= kLastRescueNumber; ++number) {
        std::string path = pathOf(number);
        if (staged.CreateNewFile(path)) {
            return path;
        }
    }
    throw PlatformError(kAllNamesTaken, pathOf(kLastRescueNumber));
}

}  // namespace vexaline
