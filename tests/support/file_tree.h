// Real files for tests: a temporary directory tree of mode 0755 (a second user
// may look in but never write) that is removed afterwards, a snapshot of
// everything in it, and a forked child that runs an action as the caller or
// as another user, so that permission cases mean something even as root.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>

#include "support/test_user.h"

namespace vexaline::testing {

class FileTree {
  public:
    FileTree();
    ~FileTree();
    FileTree(const FileTree&) = delete;
    FileTree& operator=(const FileTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string PathOf(const std::string& relative) const { return root_ + "/" + relative; }

    void WriteFile(const std::string& relative, const std::string& bytes, mode_t mode = 0644) const;
    std::string ReadFile(const std::string& relative) const;
    void MakeDirectory(const std::string& relative, mode_t mode = 0755) const;
    void SetMode(const std::string& relative, mode_t mode) const;
    void MakeSymbolicLink(const std::string& relative, const std::string& pointsTo) const;
    // Hands a file or directory to the user `who` runs as (nothing to do
    // for the caller).
    void GiveTo(const std::string& relative, RunAs who) const;
    mode_t ModeOf(const std::string& relative) const;  // permission bits
    uid_t OwnerOf(const std::string& relative) const;

    // Every entry below the root by relative path: a file's bytes, "<dir>",
    // or "-> target" for a symbolic link.
    std::map<std::string, std::string> Snapshot() const;

  private:
    std::string root_;
};

// Runs the action in a forked child as `who`, so that what it changes in its
// process (the current directory, limits, ids) stays there. Returns "" when
// the action returned, the message of a PlatformError it threw, or a
// description of what else went wrong (which no test expects).
std::string RunInChild(RunAs who, const std::function<void()>& action);

// The permission bits a new file gets from the current umask.
mode_t NewFileMode();

}  // namespace vexaline::testing
