// Whole-file writes through a synced temporary file and one rename (or link),
// every name looked up in the directory the walk opened.
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/errors/platform_error.h"
#include "platform/files/path_walk.h"

namespace vexaline {
namespace {

namespace fs = std::filesystem;

// Hidden, and short enough for any directory that can hold the letter itself.
constexpr std::string_view kTemporaryPrefix = ".vexaline-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kRandomCharacters = 6;
constexpr int kNameAttempts = 100;
constexpr mode_t kPrivateMode = 0600;

// The permission bits a file created by open with 0666 gets.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Whether the user is a member of the group, by the effective or a
// supplementary group id.
bool InGroup(gid_t group) {
    if (group == getegid()) {
        return true;
    }
    int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    count = getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group) {
            return true;
        }
    }
    return false;
}

// Whether the file's mode lets the user write it: the owner's bit for its
// owner, the group's for its group, the others' for the rest. Root, whom the
// system lets write anything, counts as the owner, so a file whose owner took
// the write bit away is not replaced by root either.
bool ModeAllowsWriting(const struct stat& file) {
    uid_t user = geteuid();
    if (user == 0 || user == file.st_uid) {
        return (file.st_mode & S_IWUSR) != 0;
    }
    if (InGroup(file.st_gid)) {
        return (file.st_mode & S_IWGRP) != 0;
    }
    return (file.st_mode & S_IWOTH) != 0;
}

// A hidden name no other file is likely to have: random letters from the
// system, else from the clock and the process.
std::string HiddenName() {
    std::array<unsigned char, kRandomCharacters> random{};
    if (getrandom(random.data(), random.size(), GRND_NONBLOCK) !=
        static_cast<ssize_t>(random.size())) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) ^
                                  (static_cast<unsigned long long>(getpid()) << 20);
        for (unsigned char& byte : random) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string name(kTemporaryPrefix);
    for (unsigned char byte : random) {
        name += kNameCharacters[byte % kNameCharacters.size()];
    }
    name += kTemporarySuffix;
    return name;
}

// Of a path, the name in its directory: the staged file is given names there.
std::string LastName(const std::string& target) {
    return fs::path(target).filename().string();
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
    std::string directory = fs::path(path).parent_path().string();
    return directory.empty() ? "." : directory;
}

// place is copied, not moved: the walk, another argument, needs it too, and
// arguments are evaluated in no set order.
StagedFile::StagedFile(const std::string& directory, std::string place, Access access)
    : StagedFile(OpenDirectoryWalking(directory, place), directory, place, access) {}

StagedFile::StagedFile(FileDescriptor directory, std::string directoryPath, std::string place,
                       Access access)
    : directory_(std::move(directory)),
      directoryPath_(std::move(directoryPath)),
      place_(std::move(place)),
      finalMode_(access == Access::OwnerOnly ? kPrivateMode : NewFileMode()) {
    CreateHiddenFile();
}

void StagedFile::CreateHiddenFile() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = HiddenName();
        int descriptor =
            openat(directory_.Get(), name.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kPrivateMode);
        if (descriptor >= 0) {
            descriptor_.Reset(descriptor);
            temporaryName_ = std::move(name);  // ours from now on, to remove on failure
            return;
        }
        if (errno != EEXIST) {
            Fail(errno);
        }
    }
    Fail(EEXIST);
}

std::string StagedFile::TemporaryPath() const {
    return (fs::path(directoryPath_.empty() ? "." : directoryPath_) / temporaryName_).string();
}

void StagedFile::Write(std::string_view bytes) {
    if (int errorNumber = WriteAll(descriptor_.Get(), bytes); errorNumber != 0) {
        Fail(errorNumber);
    }
}

void StagedFile::Sync() {
    // Some file systems cannot sync a file and say so with EINVAL; the data is
    // then as safe as that file system can make it.
    if (fsync(descriptor_.Get()) != 0 && errno != EINVAL) {
        Fail(errno);
    }
}

StagedFile::~StagedFile() {
    Discard();
}

void StagedFile::Discard() {
    descriptor_.Reset();
    if (!renamed_ && !temporaryName_.empty()) {
        unlinkat(directory_.Get(), temporaryName_.c_str(), 0);
        temporaryName_.clear();
    }
}

void StagedFile::Fail(int errorNumber) {
    // Also reached from the constructor, where no destructor would clean up.
    Discard();
    ThrowSystemError(errorNumber, PathRole::Destination, place_);
}

void StagedFile::TakeAttributesOf(const struct stat& replaced) {
    // The new file is always the user's own: handing it to the owner of the
    // file it replaces would let that user (who may have planted the file in
    // a shared directory) change the letter. A setuid, setgid or sticky bit
    // is never taken, and another user's bits open the letter no wider than
    // a new file of the user's would be.
    finalMode_ = replaced.st_mode & 0777;
    if (replaced.st_uid == geteuid()) {
        finalGroup_ = replaced.st_gid;
    } else {
        finalMode_ &= NewFileMode();
    }
}

void StagedFile::CloseWritten() {
    if (!descriptor_.IsOpen()) {
        return;  // closed for an earlier name tried
    }
    // The file is whole and on disk: now it may be read as its final mode
    // says. Best effort: the group only where the user may give it, and file
    // systems without owners or modes (FAT on a memory stick) refuse both,
    // where the letter must still be written.
    struct stat staged {};
    if (finalGroup_ != static_cast<gid_t>(-1) && fstat(descriptor_.Get(), &staged) == 0 &&
        staged.st_gid != finalGroup_) {
        (void)fchown(descriptor_.Get(), static_cast<uid_t>(-1), finalGroup_);
    }
    if (finalMode_ != kPrivateMode) {
        (void)fchmod(descriptor_.Get(), finalMode_);
    }
    // close reports late write errors (NFS, quotas), so it comes before the name.
    if (int errorNumber = descriptor_.Close(); errorNumber != 0) {
        Fail(errorNumber);
    }
}

void StagedFile::ReplaceFile(const std::string& target) {
    CloseWritten();
    if (renameat(directory_.Get(), temporaryName_.c_str(), directory_.Get(),
                 LastName(target).c_str()) != 0) {
        Fail(errno);
    }
    renamed_ = true;
    SyncDirectory();
}

bool StagedFile::CreateNewFile(const std::string& target) {
    CloseWritten();
    std::string name = LastName(target);
    int directory = directory_.Get();
    if (linkat(directory, temporaryName_.c_str(), directory, name.c_str(), 0) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        if (errno != EPERM && errno != EOPNOTSUPP) {
            Fail(errno);
        }
        // A file system without hard links: the rename that never replaces.
        if (renameat2(directory, temporaryName_.c_str(), directory, name.c_str(),
                      RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) {
                return false;
            }
            Fail(errno);
        }
        renamed_ = true;
    } else {
        unlinkat(directory, temporaryName_.c_str(), 0);
        renamed_ = true;
    }
    SyncDirectory();
    return true;
}

void StagedFile::SyncDirectory() const {
    // The new name itself must reach the disk; the file is complete whatever
    // happens here, so a failure only costs durability, not the letter.
    FileDescriptor directory(openat(directory_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) {
        (void)fsync(directory.Get());
    }
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    PlaceInDirectory target = FindFileWalking(path, path);
    int directory = target.directory.Get();
    struct stat existing {};
    bool replacing = fstatat(directory, target.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT) {
        ThrowSystemError(errno, PathRole::Destination, path);
    }
    if (replacing) {
        // Only a regular file is replaced; a directory, a device or a pipe of
        // that name stays as it is.
        if (!S_ISREG(existing.st_mode)) {
            ThrowSystemError(EISDIR, PathRole::Destination, path);
        }
        // The rename would succeed in a writable directory even when the file
        // itself is read-only; the file's own permission decides, read from
        // its mode (root too is refused a read-only file) and from the system,
        // which also knows access lists, immutable files and read-only mounts.
        if (!ModeAllowsWriting(existing)) {
            ThrowSystemError(EACCES, PathRole::Destination, path);
        }
        FileDescriptor probe(openat(directory, target.name.c_str(),
                                    O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!probe.IsOpen()) {
            ThrowSystemError(errno, PathRole::Destination, path);
        }
    }
    StagedFile staged(std::move(target.directory), DirectoryOf(path), path,
                      StagedFile::Access::AsTheUmaskSays);
    staged.Write(bytes);
    staged.Sync();
    if (replacing) {
        staged.TakeAttributesOf(existing);
    }
    staged.ReplaceFile(target.name);
}

}  // namespace vexaline
