// The rescued letter's file: staged once in the directory the walk opened,
// then linked to the first free name there. Each step is noted for a typed
// interrupt that may cut the save short (interrupted_save.h).
#include "workflow/rescue/rescue_file.h"

#include <filesystem>
#include <optional>

#include "platform/errors/platform_error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/path_walk.h"

namespace vexaline {

namespace {

constexpr char kRescueStem[] = "DEAD";
constexpr char kRescueExtension[] = ".VXN";
constexpr const char* kAllNamesTaken = "File already exists";
static_assert(sizeof kRescueStem - 1 + 4 + sizeof kRescueExtension - 1 <= kSavedNameCapacity,
              "DEAD9999.VXN fits where a signal handler writes it");

std::size_t Append(char* out, const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        out[i] = text[i];
    }
    return length;
}

// What the user is told the file is, also when they read it in another
// directory later: the absolute path of the rescue names' directory, with "/".
std::string ShownDirectory(const std::string& firstPath) {
    std::error_code error;
    std::string absolute = std::filesystem::absolute(firstPath, error).string();
    if (error) {
        absolute = firstPath;
    }
    return absolute.substr(0, absolute.size() - RescueFileName(0).size());
}

}  // namespace

std::size_t FormatRescueFileName(int number, char* out) {
    std::size_t length = Append(out, kRescueStem, sizeof kRescueStem - 1);
    if (number > 0) {
        char digits[8];
        std::size_t count = 0;
        for (; number > 0 && count < sizeof digits; number /= 10) {
            digits[count++] = static_cast<char>('0' + number % 10);
        }
        while (count > 0) {
            out[length++] = digits[--count];
        }
    }
    return length + Append(out + length, kRescueExtension, sizeof kRescueExtension - 1);
}

std::string RescueFileName(int number) {
    char name[kSavedNameCapacity];
    return std::string(name, FormatRescueFileName(number, name));
}

std::string WriteRescueFile(const std::string& directory, std::string_view bytes) {
    auto pathOf = [&](int number) {
        return (std::filesystem::path(directory) / RescueFileName(number)).string();
    };
    std::string shownDirectory = ShownDirectory(pathOf(0));
    FileDescriptor opened = OpenDirectoryWalking(directory, pathOf(0));

    // One staged copy serves every name tried: each attempt is a link that
    // fails, without touching anything, where the name exists.
    std::optional<StagedFile> staged;
    {
        // The hidden file is noted before a handler can look: none is ever
        // made that an interrupt ending the stop early would not find.
        SignalsHeldBack held;
        staged.emplace(std::move(opened), directory, pathOf(0), StagedFile::Access::OwnerOnly);
        NoteSaveStaging(staged->DirectoryDescriptor(), staged->TemporaryName(), shownDirectory,
                        kRescueNames);
    }
    staged->Write(bytes);
    // Whole from here on: an interrupt that ends the stop early, during the sync or the naming,
    // still gives it a rescue name.
    NoteSaveStaged();
    staged->Sync();
    for (int number = 0; number <= kLastRescueNumber; ++number) {
        NoteSaveTrying(number);
        if (staged->CreateNewFile(RescueFileName(number))) {
            NoteSaveNamed(number);
            return pathOf(number);
        }
    }
    throw PlatformError(kAllNamesTaken, pathOf(kLastRescueNumber));
}

}  // namespace vexaline
