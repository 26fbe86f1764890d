// Whole-file writes through a synced temporary file and one rename (or link).
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/platform_error.h"

namespace vexaline {
namespace {

// The kernel gives up on a chain of links after 40 as well.
constexpr int kMaximumLinkHops = 40;
// Attempts at a free temporary name before the directory is taken to be unusable.
constexpr int kTemporaryNameAttempts = 100;
// Hidden, and short enough for any directory that can hold the letter itself.
constexpr const char* kTemporaryNamePrefix = ".vexaline-";
constexpr const char* kTemporaryNameExtension = ".tmp";
constexpr std::size_t kRandomSuffixLength = 8;

[[noreturn]] void ThrowSystemError(int errorNumber, const std::string& codePlace) {
    throw PlatformError(MessageForSystemError(errorNumber, PathRole::Destination), codePlace);
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

// A suffix that differs between attempts and between processes; a clash only
// costs one more attempt, since the name is taken with O_EXCL.
std::string RandomSuffix(unsigned attempt) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) ^
                              (static_cast<unsigned long long>(getpid()) << 20) ^
                              (static_cast<unsigned long long>(now.tv_sec) << 40) ^
                              (attempt * 0x9E3779B97F4A7C15ULL);
    std::string suffix;
    for (std::size_t i = 0; i < kRandomSuffixLength; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        suffix.push_back(kAlphabet[(seed >> 33) % (sizeof(kAlphabet) - 1)]);
    }
    return suffix;
}

// 0 when every byte was written, else the system's error number.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FollowSymbolicLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaximumLinkHops; ++hop) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return current;  // a new file, or a link that points to one
            }
            ThrowSystemError(errno, path);
        }
        if (!S_ISLNK(status.st_mode)) {
            return current;
        }
        std::vector<char> target(static_cast<std::size_t>(status.st_size) + 2);
        ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            ThrowSystemError(errno, path);
        }
        if (static_cast<std::size_t>(length) >= target.size()) {
            continue;  // the link changed while it was read: look again
        }
        std::string pointsTo(target.data(), static_cast<std::size_t>(length));
        bool relative = !pointsTo.starts_with('/') && current.find('/') != std::string::npos;
        current = relative ? JoinPath(DirectoryOf(current), pointsTo) : pointsTo;
    }
    ThrowSystemError(ELOOP, path);
}

StagedFile::StagedFile(const std::string& directory, std::string_view bytes, std::string codePlace)
    : directory_(directory), codePlace_(std::move(codePlace)) {
    for (unsigned attempt = 0; descriptor_ < 0; ++attempt) {
        if (attempt == kTemporaryNameAttempts) {
            Fail(EEXIST);
        }
        std::string candidate = JoinPath(
            directory_, kTemporaryNamePrefix + RandomSuffix(attempt) + kTemporaryNameExtension);
        // 0666 here lets the umask decide a new file's mode, as for any new file.
        descriptor_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            temporaryPath_ = std::move(candidate);  // ours from now on, to remove on failure
        } else if (errno != EEXIST) {
            Fail(errno);
        }
    }
    if (int errorNumber = WriteAll(descriptor_, bytes); errorNumber != 0) {
        Fail(errorNumber);
    }
    // Some file systems cannot sync a file and say so with EINVAL; the data is
    // then as safe as that file system can make it.
    if (fsync(descriptor_) != 0 && errno != EINVAL) {
        Fail(errno);
    }
}

StagedFile::~StagedFile() {
    Discard();
}

void StagedFile::Discard() {
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
    if (!renamed_ && !temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

void StagedFile::Fail(int errorNumber) {
    // Also reached from the constructor, where no destructor would clean up.
    Discard();
    ThrowSystemError(errorNumber, codePlace_);
}

void StagedFile::TakeAttributesOf(const struct stat& replaced) {
    // Best effort: file systems without owners or modes (FAT on a memory
    // stick) refuse these, and the letter must still be written there.
    if (replaced.st_uid != geteuid() || replaced.st_gid != getegid()) {
        (void)fchown(descriptor_, replaced.st_uid, replaced.st_gid);
    }
    (void)fchmod(descriptor_, replaced.st_mode & 07777);
}

void StagedFile::ReplaceFile(const std::string& target) {
    // close reports late write errors (NFS, quotas), so it comes before the rename.
    int descriptor = descriptor_;
    descriptor_ = -1;
    if (close(descriptor) != 0) {
        Fail(errno);
    }
    if (rename(temporaryPath_.c_str(), target.c_str()) != 0) {
        Fail(errno);
    }
    renamed_ = true;
    SyncDirectory();
}

bool StagedFile::CreateNewFile(const std::string& target) {
    if (descriptor_ >= 0) {
        int descriptor = descriptor_;
        descriptor_ = -1;
        if (close(descriptor) != 0) {
            Fail(errno);
        }
    }
    if (link(temporaryPath_.c_str(), target.c_str()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        if (errno != EPERM && errno != EOPNOTSUPP) {
            Fail(errno);
        }
        // A file system without hard links: the rename that never replaces.
        if (renameat2(AT_FDCWD, temporaryPath_.c_str(), AT_FDCWD, target.c_str(),
                      RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) {
                return false;
            }
            Fail(errno);
        }
        renamed_ = true;
    } else {
        unlink(temporaryPath_.c_str());
        renamed_ = true;
    }
    SyncDirectory();
    return true;
}

void StagedFile::SyncDirectory() const {
    // The new name itself must reach the disk; the file is complete whatever
    // happens here, so a failure only costs durability, not the letter.
    int directory = open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        (void)fsync(directory);
        close(directory);
    }
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    std::string target = FollowSymbolicLinks(path);
    struct stat existing {};
    bool replacing = lstat(target.c_str(), &existing) == 0;
    if (!replacing && errno != ENOENT) {
        ThrowSystemError(errno, path);
    }
    if (replacing) {
        // Only a regular file is replaced; a directory, a device or a pipe of
        // that name stays as it is.
        if (!S_ISREG(existing.st_mode)) {
            ThrowSystemError(EISDIR, path);
        }
        // The rename would succeed in a writable directory even when the file
        // itself is read-only; the file's own permission decides, as it would
        // for a program that opened the file to overwrite it.
        int probe = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0) {
            ThrowSystemError(errno, path);
        }
        close(probe);
    }
    StagedFile staged(DirectoryOf(target), bytes, path);
    if (replacing) {
        staged.TakeAttributesOf(existing);
    }
    staged.ReplaceFile(target);
}

bool WriteNewFile(const std::string& path, std::string_view bytes) {
    StagedFile staged(DirectoryOf(path), bytes, path);
    return staged.CreateNewFile(path);
}

}  // namespace vexaline
