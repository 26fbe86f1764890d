// The walk: each name looked up in the directory reached so far with
// O_NOFOLLOW, a link met read and its target walked in turn.
#include "platform/path_walk.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <deque>
#include <string_view>

#include "platform/platform_error.h"

namespace vexaline {
namespace {

// The kernel gives up on a chain of links after 40 as well.
constexpr int kMaximumLinkHops = 40;

[[noreturn]] void Fail(int errorNumber, const std::string& codePlace) {
    throw PlatformError(MessageForSystemError(errorNumber, PathRole::Destination), codePlace);
}

class Walk {
  public:
    Walk(const std::string& path, const std::string& codePlace) : codePlace_(codePlace) {
        // The longest path the system would take is the longest walked.
        if (path.size() >= PATH_MAX) {
            Fail(ENAMETOOLONG, codePlace_);
        }
        directory_ = OpenStart(path);
        QueueInFront(path);
    }

    bool Done() const { return names_.empty(); }
    bool AtLastName() const { return names_.size() == 1; }
    std::string TakeName() {
        std::string name = std::move(names_.front());
        names_.pop_front();
        return name;
    }
    FileDescriptor TakeDirectory() { return std::move(directory_); }
    int Directory() const { return directory_.Get(); }

    // Steps into the directory name, following a link there.
    void Enter(const std::string& name) {
        FileDescriptor next(
            openat(directory_.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!next.IsOpen() || fstat(next.Get(), &status) != 0) {
            Fail(errno, codePlace_);
        }
        if (S_ISDIR(status.st_mode)) {
            directory_ = std::move(next);  // ".." too: the kernel's own way up
        } else if (S_ISLNK(status.st_mode)) {
            Follow(name, status);
        } else {
            Fail(ENOTDIR, codePlace_);
        }
    }

    // The link name in the directory reached, whose status is link: allowed
    // or refused, then its target walked from where it starts.
    void Follow(const std::string& name, const struct stat& link) {
        if (!MayFollow(link)) {
            Fail(EACCES, codePlace_);
        }
        if (++hops_ > kMaximumLinkHops) {
            Fail(ELOOP, codePlace_);
        }
        std::array<char, PATH_MAX> target{};
        ssize_t length = readlinkat(directory_.Get(), name.c_str(), target.data(), target.size());
        if (length < 0) {
            Fail(errno, codePlace_);
        }
        if (length == 0 || static_cast<std::size_t>(length) >= target.size()) {
            Fail(length == 0 ? ENOENT : ENAMETOOLONG, codePlace_);
        }
        std::string pointsTo(target.data(), static_cast<std::size_t>(length));
        if (pointsTo.front() == '/') {
            directory_ = OpenStart(pointsTo);
        }
        QueueInFront(pointsTo);
    }

  private:
    FileDescriptor OpenStart(std::string_view path) const {
        FileDescriptor start(
            open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!start.IsOpen()) {
            Fail(errno, codePlace_);
        }
        return start;
    }

    // The names of path, ahead of those still to walk; empty names and "."
    // change nothing.
    void QueueInFront(std::string_view path) {
        auto at = names_.begin();
        while (!path.empty()) {
            std::size_t slash = path.find('/');
            std::string_view name = path.substr(0, slash);
            if (!name.empty() && name != ".") {
                at = names_.insert(at, std::string(name)) + 1;
            }
            path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        }
    }

    // The user's own link, or one of the owner of the directory that holds it.
    bool MayFollow(const struct stat& link) const {
        if (link.st_uid == geteuid()) {
            return true;
        }
        struct stat holder {};
        return fstat(directory_.Get(), &holder) == 0 && holder.st_uid == link.st_uid;
    }

    const std::string& codePlace_;
    FileDescriptor directory_;
    std::deque<std::string> names_;
    int hops_ = 0;
};

}  // namespace

FileDescriptor OpenDirectoryWalking(const std::string& path, const std::string& codePlace) {
    Walk walk(path, codePlace);
    while (!walk.Done()) {
        walk.Enter(walk.TakeName());
    }
    return walk.TakeDirectory();
}

PlaceInDirectory FindFileWalking(const std::string& path, const std::string& codePlace) {
    Walk walk(path, codePlace);
    for (;;) {
        if (walk.Done()) {
            Fail(EISDIR, codePlace);  // the path ends in a directory ("/", "..")
        }
        bool last = walk.AtLastName();
        std::string name = walk.TakeName();
        if (!last || name == "..") {
            walk.Enter(name);
            continue;
        }
        struct stat status {};
        if (fstatat(walk.Directory(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                Fail(errno, codePlace);
            }
        } else if (S_ISLNK(status.st_mode)) {
            walk.Follow(name, status);
            continue;
        }
        return {walk.TakeDirectory(), std::move(name)};
    }
}

}  // namespace vexaline
