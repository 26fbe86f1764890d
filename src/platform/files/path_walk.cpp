// The walk: each name looked up in the directory reached so far with
// O_NOFOLLOW, a link met read and its target walked in turn.
#include "platform/files/path_walk.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <deque>
#include <string_view>

#include "platform/errors/platform_error.h"

namespace vexaline {
namespace {

// The kernel gives up on a chain of links after 40 as well.
constexpr int kMaximumLinkHops = 40;

[[noreturn]] void Fail(int errorNumber, const std::string& place) {
    ThrowSystemError(errorNumber, PathRole::Destination, place);
}

class Walk {
  public:
    Walk(const std::string& path, const std::string& place) : place_(place) {
        // The longest path the system would take is the longest walked.
        if (path.size() >= PATH_MAX) {
            Fail(ENAMETOOLONG, place_);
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
            Fail(errno, place_);
        }
        if (S_ISDIR(status.st_mode)) {
            directory_ = std::move(next);  // ".." too: the kernel's own way up
        } else if (S_ISLNK(status.st_mode)) {
            Follow(next, status);
        } else {
            Fail(ENOTDIR, place_);
        }
    }

    // The link opened (O_PATH | O_NOFOLLOW) in the directory reached, whose
    // status is link: allowed or refused, then its target walked from where
    // it starts. Its target is read from the same open link, so a link put
    // under the name after it was looked at is never the one followed.
    void Follow(const FileDescriptor& opened, const struct stat& link) {
        if (!MayFollow(link)) {
            Fail(EACCES, place_);
        }
        if (++hops_ > kMaximumLinkHops) {
            Fail(ELOOP, place_);
        }
        std::array<char, PATH_MAX> target{};
        ssize_t length = readlinkat(opened.Get(), "", target.data(), target.size());
        if (length < 0) {
            Fail(errno, place_);
        }
        if (length == 0 || static_cast<std::size_t>(length) >= target.size()) {
            Fail(length == 0 ? ENOENT : ENAMETOOLONG, place_);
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
            Fail(errno, place_);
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

    const std::string& place_;
    FileDescriptor directory_;
    std::deque<std::string> names_;
    int hops_ = 0;
};

}  // namespace

FileDescriptor OpenDirectoryWalking(const std::string& path, const std::string& place) {
    Walk walk(path, place);
    while (!walk.Done()) {
        walk.Enter(walk.TakeName());
    }
    return walk.TakeDirectory();
}

PlaceInDirectory FindFileWalking(const std::string& path, const std::string& place) {
    Walk walk(path, place);
    for (;;) {
        if (walk.Done()) {
            Fail(EISDIR, place);  // the path ends in a directory ("/", "..")
        }
        bool last = walk.AtLastName();
        std::string name = walk.TakeName();
        if (!last || name == "..") {
            walk.Enter(name);
            continue;
        }
        FileDescriptor opened(
            openat(walk.Directory(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!opened.IsOpen() || fstat(opened.Get(), &status) != 0) {
            if (errno != ENOENT) {
                Fail(errno, place);
            }
        } else if (S_ISLNK(status.st_mode)) {
            walk.Follow(opened, status);
            continue;
        }
        return {walk.TakeDirectory(), std::move(name)};
    }
}

}  // namespace vexaline
