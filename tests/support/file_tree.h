// Real files for tests: a temporary directory tree of mode 0755 that is removed
// afterwards, a snapshot of everything in it, and a forked child that runs an
// action, if asked as the unprivileged user nobody, so that permission cases
// mean something even when the tests run as root.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>

namespace vexaline::testing {

class FileTree {
  public:
    FileTree();
    ~FileTree();
    FileTree(const FileTree&) = delete;
    FileTree& operator=(const FileTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string PathOf(const std::string& relative) const { return root_ + "/" + relative; }

    void WriteFile(const std::string& relative, const std::string& bytes, mode_t mode) const;
    std::string ReadFile(const std::string& relative) const;
    void MakeDirectory(const std::string& relative, mode_t mode = 0755) const;
    void MakeSymbolicLink(const std::string& relative, const std::string& pointsTo) const;
    // Hands a file or directory to the unprivileged user.
    void GiveToUnprivilegedUser(const std::string& relative) const;
    mode_t ModeOf(const std::string& relative) const;  // permission bits
    uid_t OwnerOf(const std::string& relative) const;

    // Every entry below the root by relative path: a file's bytes, "<dir>",
    // or "-> target" for a symbolic link.
    std::map<std::string, std::string> Snapshot() const;

  private:
    std::string root_;
};

struct UnprivilegedUser {
    uid_t uid;
    gid_t gid;
};
UnprivilegedUser Nobody();

enum class RunAs { Caller, Nobody };

// Runs the action in a forked child with HOME set to home and, for
// RunAs::Nobody, with the user nobody's ids and no supplementary groups.
// Returns "" when the action returned, the message of a PlatformError it threw,
// or a description of what else went wrong (which no test expects).
std::string RunInChild(RunAs user, const std::string& home, const std::function<void()>& action);

// The permission bits a new file gets from the current umask.
mode_t NewFileMode();

}  // namespace vexaline::testing
