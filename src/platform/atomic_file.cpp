// Whole-file writes through a synced temporary file and one rename (or link).
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/platform_error.h"

namespace vexaline {
namespace {

namespace fs = std::filesystem;

// The kernel gives up on a chain of links after 40 as well.
constexpr int kMaximumLinkHops = 40;
// Hidden, and short enough for any directory that can hold the letter itself;
// mkostemps fills in the X's.
constexpr const char* kTemporaryName = ".vexaline-XXXXXX.tmp";
constexpr int kTemporaryNameSuffixLength = 4;  // ".tmp"

[[noreturn]] void ThrowSystemError(int errorNumber, const std::string& codePlace) {
    throw PlatformError(MessageForSystemError(errorNumber, PathRole::Destination), codePlace);
}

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

// The rule the kernel applies to links in sticky directories, applied to
// every link on the way: a link is followed only when it belongs to the user
// or to the owner of the directory that holds it. So another user's link,
// planted in a directory both may write, never leads a letter into a file of
// the user's.
bool MayFollowLink(const std::string& link, const struct stat& linkStatus) {
    if (linkStatus.st_uid == geteuid()) {
        return true;
    }
    struct stat directory {};
    return stat(DirectoryOf(link).c_str(), &directory) == 0 &&
           directory.st_uid == linkStatus.st_uid;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
    std::string directory = fs::path(path).parent_path().string();
    return directory.empty() ? "." : directory;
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
        if (!MayFollowLink(current, status)) {
            ThrowSystemError(EACCES, path);
        }
        std::vector<char> target(static_cast<std::size_t>(status.st_size) + 2);
        ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            ThrowSystemError(errno, path);
        }
        if (static_cast<std::size_t>(length) >= target.size()) {
            continue;  // the link changed while it was read: look again
        }
        // A relative link is relative to the directory that holds it; an
        // absolute one replaces the whole path.
        std::string pointsTo(target.data(), static_cast<std::size_t>(length));
        current = (fs::path(current).parent_path() / pointsTo).string();
    }
    ThrowSystemError(ELOOP, path);
}

StagedFile::StagedFile(const std::string& directory, std::string codePlace, Access access)
    : directory_(directory), codePlace_(std::move(codePlace)) {
    std::string name = (fs::path(directory_) / kTemporaryName).string();
    int descriptor = mkostemps(name.data(), kTemporaryNameSuffixLength, O_CLOEXEC);
    if (descriptor < 0) {
        Fail(errno);
    }
    descriptor_.Reset(descriptor);
    temporaryPath_ = std::move(name);  // ours from now on, to remove on failure
    // mkostemps makes the file its owner's only (0600 less the umask); a new
    // letter file gets the mode that the umask gives any new file.
    if (access == Access::AsTheUmaskSays && fchmod(descriptor_.Get(), NewFileMode()) != 0) {
        Fail(errno);
    }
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
    // The new file is always the user's own: handing it to the owner of the
    // file it replaces would let that user (who may have planted the file in
    // a shared directory) change the letter. A setuid, setgid or sticky bit
    // is never taken, and another user's bits open the letter no wider than
    // a new file of the user's would be.
    mode_t bits = replaced.st_mode & 0777;
    bool usersOwn = replaced.st_uid == geteuid();
    if (!usersOwn) {
        bits &= NewFileMode();
    }
    // Best effort: the group only where the user may give it, and file
    // systems without owners or modes (FAT on a memory stick) refuse both,
    // where the letter must still be written.
    struct stat staged {};
    if (usersOwn && fstat(descriptor_.Get(), &staged) == 0 && staged.st_gid != replaced.st_gid) {
        (void)fchown(descriptor_.Get(), static_cast<uid_t>(-1), replaced.st_gid);
    }
    (void)fchmod(descriptor_.Get(), bits);
}

void StagedFile::CloseWritten() {
    // close reports late write errors (NFS, quotas), so it comes before the name.
    if (int errorNumber = descriptor_.Close(); errorNumber != 0) {
        Fail(errorNumber);
    }
}

void StagedFile::ReplaceFile(const std::string& target) {
    CloseWritten();
    if (rename(temporaryPath_.c_str(), target.c_str()) != 0) {
        Fail(errno);
    }
    renamed_ = true;
    SyncDirectory();
}

bool StagedFile::CreateNewFile(const std::string& target) {
    CloseWritten();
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
    FileDescriptor directory(open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) {
        (void)fsync(directory.Get());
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
        // itself is read-only; the file's own permission decides, read from
        // its mode (root too is refused a read-only file) and from the system,
        // which also knows access lists, immutable files and read-only mounts.
        if (!ModeAllowsWriting(existing)) {
            ThrowSystemError(EACCES, path);
        }
        FileDescriptor probe(
            open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!probe.IsOpen()) {
            ThrowSystemError(errno, path);
        }
    }
    StagedFile staged(DirectoryOf(target), path);
    staged.Write(bytes);
    staged.Sync();
    if (replacing) {
        staged.TakeAttributesOf(existing);
    }
    staged.ReplaceFile(target);
}

}  // namespace vexaline
