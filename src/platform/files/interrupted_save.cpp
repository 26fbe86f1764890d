// The save's progress in plain storage, and the handler's way to finish it.
#include "platform/files/interrupted_save.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/errors/standard_error.h"
#include "platform/files/file_descriptor.h"

namespace vexaline {
namespace {

enum Phase : std::sig_atomic_t {
    kIdle,     // no save under way: nothing to do or say
    kBegun,    // no file yet
    kStaging,  // the hidden file exists and is being written
    kStaged,   // the hidden file is whole; it is synced and names are tried
    kNamed,    // the file has its name
    kOutcome,  // the save is over; outcome holds the line (maybe empty)
};

constexpr std::size_t kPathCapacity = PATH_MAX;
constexpr std::size_t kLineCapacity = 2 * kPathCapacity;
constexpr const char* kEndedBySecondSignal = "ended by a second signal";

// A text a handler can read: bytes and their length, set outside any handler.
template <std::size_t Capacity>
struct Bytes {
    std::array<char, Capacity> data{};
    std::size_t length = 0;

    // False, and empty, when the text does not fit.
    bool Set(const std::string& text) {
        if (text.size() >= Capacity) {
            length = 0;
            return false;
        }
        std::memcpy(data.data(), text.data(), text.size());
        data[text.size()] = '\0';
        length = text.size();
        return true;
    }
};

struct Progress {
    volatile std::sig_atomic_t phase = kIdle;
    const char* volatile savedIn = "";
    const char* volatile notSaved = "";
    std::size_t (*volatile formatName)(int, char*) = nullptr;
    volatile std::sig_atomic_t lastNumber = 0;
    volatile std::sig_atomic_t number = 0;  // the name tried or taken
    volatile std::sig_atomic_t directory = -1;
    // The whole hidden file, once staged: a name that is this file is the letter.
    volatile dev_t stagedDevice = 0;
    volatile ino_t stagedInode = 0;
    Bytes<NAME_MAX + 1> temporaryName;
    Bytes<kPathCapacity> shownDirectory;
    Bytes<kLineCapacity> outcome;
};

Progress progress;

// One line, written whole in one go: a standard error that takes nothing
// holds the handler once, not for each part.
void Say(const char* first, std::size_t firstLength, const char* second, std::size_t secondLength) {
    std::array<char, kLineCapacity> line{};
    std::size_t length = 0;
    for (auto [part, partLength] : {std::pair{first, firstLength}, std::pair{second, secondLength},
                                    std::pair{"\n", std::size_t{1}}}) {
        std::size_t count = std::min(partLength, line.size() - length);
        std::memcpy(line.data() + length, part, count);
        length += count;
    }
    WriteAllFromSignalHandler(STDERR_FILENO, line.data(), length);
}

void SayNotSaved() {
    Say(progress.notSaved, std::strlen(progress.notSaved), kEndedBySecondSignal,
        std::strlen(kEndedBySecondSignal));
}

void SaySavedAs(int number) {
    std::array<char, kPathCapacity + kSavedNameCapacity> line{};
    std::size_t length = progress.shownDirectory.length;
    std::memcpy(line.data(), progress.shownDirectory.data.data(), length);
    length += progress.formatName(number, line.data() + length);
    Say(progress.savedIn, std::strlen(progress.savedIn), line.data(), length);
}

// Whether the name in the save's directory is the staged file itself.
bool IsTheStagedFile(const char* name) {
    struct stat existing {};
    return fstatat(progress.directory, name, &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
           existing.st_ino == progress.stagedInode && existing.st_dev == progress.stagedDevice;
}

// Gives the whole hidden file the first free name from the one being
// tried on, as the save itself would have; the number taken, or -1. The save
// may have been cut short just after it took a name: a name that already is
// the staged file (the same inode) means that name. A hidden file that is
// gone otherwise was given up (the save failed there): nothing was saved.
int NameFromHandler() {
    int directory = progress.directory;
    const char* temporary = progress.temporaryName.data.data();
    std::array<char, kSavedNameCapacity + 1> name{};
    struct stat staged {};
    if (fstatat(directory, temporary, &staged, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            return -1;
        }
        auto number = static_cast<int>(progress.number);
        name[progress.formatName(number, name.data())] = '\0';
        return IsTheStagedFile(name.data()) ? number : -1;
    }
    for (int number = static_cast<int>(progress.number); number <= progress.lastNumber; ++number) {
        name[progress.formatName(number, name.data())] = '\0';
        if (linkat(directory, temporary, directory, name.data(), 0) == 0) {
            return number;
        }
        if (errno == EEXIST) {
            if (IsTheStagedFile(name.data())) {
                return number;
            }
            continue;
        }
        if (errno != EPERM && errno != EOPNOTSUPP) {
            return -1;
        }
        // A file system without hard links: the rename that never replaces.
        if (renameat2(directory, temporary, directory, name.data(), RENAME_NOREPLACE) == 0) {
            return number;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

}  // namespace

void NoteSaveBegun(const SaveLine& line) {
    progress.phase = kIdle;
    progress.savedIn = line.savedIn;
    progress.notSaved = line.notSaved;
    progress.phase = kBegun;
}

void NoteSaveStaging(int directory, const std::string& temporaryName,
                     const std::string& shownDirectory, const NumberedNames& names) {
    progress.phase = kBegun;
    progress.directory = directory;
    progress.formatName = names.format;
    progress.lastNumber = names.lastNumber;
    bool fits = progress.temporaryName.Set(temporaryName) &&
                progress.shownDirectory.Set(QuotedControlCharacters(shownDirectory));
    // A path too long to keep is too long to open as well; a handler then only
    // says the letter was not saved.
    if (fits) {
        progress.number = 0;
        progress.phase = kStaging;
    }
}

void NoteSaveStaged() {
    if (progress.phase == kStaging) {
        struct stat staged {};
        bool known = fstatat(progress.directory, progress.temporaryName.data.data(), &staged,
                             AT_SYMLINK_NOFOLLOW) == 0;
        progress.stagedDevice = known ? staged.st_dev : 0;
        progress.stagedInode = known ? staged.st_ino : 0;
        progress.phase = kStaged;
    }
}

void NoteSaveTrying(int number) {
    progress.number = number;
}

void NoteSaveNamed(int number) {
    progress.number = number;
    if (progress.phase == kStaged) {
        progress.phase = kNamed;
    }
}

void NoteSaveOutcome(const std::string& line) {
    // What came before stays in force while the line is stored; an earlier
    // line, whose bytes are about to change, is not said at all meanwhile.
    if (progress.phase == kOutcome) {
        progress.phase = kIdle;
    }
    progress.outcome.Set(line.empty() ? line : QuotedControlCharacters(line) + "\n");
    progress.phase = kOutcome;
}

void SaySaveOutcome(const std::string& line) {
    SignalsHeldBack held;
    if (!line.empty()) {
        PrintOnStandardError(line);
    }
    NoteSaveOutcome("");
}

void FinishSaveFromSignalHandler() {
    int savedErrno = errno;
    switch (progress.phase) {
        case kIdle:
            break;
        case kBegun:
            SayNotSaved();
            break;
        case kStaging:
            unlinkat(progress.directory, progress.temporaryName.data.data(), 0);
            SayNotSaved();
            break;
        case kStaged: {
            int number = NameFromHandler();
            unlinkat(progress.directory, progress.temporaryName.data.data(), 0);
            if (number >= 0) {
                SaySavedAs(number);
            } else {
                SayNotSaved();
            }
            break;
        }
        case kNamed:
            SaySavedAs(static_cast<int>(progress.number));
            break;
        case kOutcome:
            WriteAllFromSignalHandler(STDERR_FILENO, progress.outcome.data.data(),
                                      progress.outcome.length);
            break;
    }
    progress.phase = kIdle;  // said once
    errno = savedErrno;
}

SignalsHeldBack::SignalsHeldBack() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeldBack::~SignalsHeldBack() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace vexaline
