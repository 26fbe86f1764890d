/*
 * Creates a uniquely named directory, lets tests fill and inspect it through relative paths, and
 * deletes it in the destructor. The helpers at the top walk the tree recursively without following
 * symbolic links, for the snapshot as well as for the removal, and Fail turns errno into a
 * runtime_error. RunInChild needs no tree: it forks, and the child's outcome comes back through a
 * pipe as text, because an exception cannot cross from one process to another.
 */
#include "support/file_tree.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/errors/platform_error.h"

namespace vexaline::testing {
namespace {

// Reads errno, so it has to come straight after the call that failed, before another one can
// overwrite it.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Collects the whole listing and closes it before returning, so RemoveTree can delete entries
// without disturbing a running readdir, and the recursion keeps no directory open per level.
std::vector<std::string> NamesIn(const std::string& directory) {
    std::vector<std::string> names;
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        Fail("opendir " + directory);
    }
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(listing);
    return names;
}

void RemoveTree(const std::string& path) {
    struct stat status {};
    // lstat looks at a link itself, so a link to a directory is unlinked below and its target
    // stays untouched. A path that is already gone needs no work.
    if (lstat(path.c_str(), &status) != 0) {
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        chmod(path.c_str(), 0755);  // a test may have left it read-only
        for (const std::string& name : NamesIn(path)) {
            RemoveTree(path + "/" + name);
        }
        // rmdir accepts only an empty directory, so the children have to go first.
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

void SnapshotInto(const std::string& directory, const std::string& prefix,
                  std::map<std::string, std::string>& entries) {
    // The prefix grows with the depth: it is empty at the root, and for a file b in a directory a
    // it is "a/", which gives the keys "a" and "a/b".
    for (const std::string& name : NamesIn(directory)) {
        std::string path = directory + "/" + name;
        std::string relative = prefix + name;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            Fail("lstat " + path);
        }
        if (S_ISLNK(status.st_mode)) {
            char target[4096];
            ssize_t length = readlink(path.c_str(), target, sizeof target);
            entries[relative] = "-> " + std::string(target, static_cast<std::size_t>(length));
        } else if (S_ISDIR(status.st_mode)) {
            entries[relative] = "<dir>";
            SnapshotInto(path, relative + "/", entries);
        } else {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            // Inserting from an empty file sets the failbit of bytes, but str() still gives the
            // empty text that stands for such a file.
            bytes << in.rdbuf();
            entries[relative] = bytes.str();
        }
    }
}

}  // namespace

FileTree::FileTree() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vexaline-test-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer that ends
    // in a NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        Fail("mkdtemp");
    }
    root_ = name.data();
    // Searchable by everyone, writable by its owner only, like a home directory.
    if (chmod(root_.c_str(), 0755) != 0) {
        Fail("chmod " + root_);
    }
}

FileTree::~FileTree() {
    try {
        RemoveTree(root_);
    } catch (const std::exception&) {
        // A tree that can no longer be listed stays in the temporary directory.
    }
}

void FileTree::WriteFile(const std::string& relative, const std::string& bytes, mode_t mode) const {
    std::string path = PathOf(relative);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            Fail("writing " + path);
        }
    }
    // The mode is set last, so a new file can be filled even when it is to be read-only, and chmod
    // sets the bits without regard to the umask.
    if (chmod(path.c_str(), mode) != 0) {
        Fail("chmod " + path);
    }
}

std::string FileTree::ReadFile(const std::string& relative) const {
    std::ifstream in(PathOf(relative), std::ios::binary);
    if (!in) {
        Fail("reading " + PathOf(relative));
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void FileTree::MakeDirectory(const std::string& relative, mode_t mode) const {
    // The umask cuts the mode given to mkdir: under 022, a wanted 0777 would come out as 0755. The
    // chmod restores the exact bits.
    if (mkdir(PathOf(relative).c_str(), mode) != 0 || chmod(PathOf(relative).c_str(), mode) != 0) {
        Fail("mkdir " + PathOf(relative));
    }
}

void FileTree::SetMode(const std::string& relative, mode_t mode) const {
    if (chmod(PathOf(relative).c_str(), mode) != 0) {
        Fail("chmod " + PathOf(relative));
    }
}

void FileTree::MakeSymbolicLink(const std::string& relative, const std::string& pointsTo) const {
    if (symlink(pointsTo.c_str(), PathOf(relative).c_str()) != 0) {
        Fail("symlink " + PathOf(relative));
    }
}

void FileTree::GiveTo(const std::string& relative, RunAs who) const {
    if (IsCaller(who)) {
        return;
    }
    UserIds ids = IdsOf(who);
    if (lchown(PathOf(relative).c_str(), ids.uid, ids.gid) != 0) {
        Fail("chown " + PathOf(relative));
    }
}

mode_t FileTree::ModeOf(const std::string& relative) const {
    struct stat status {};
    if (stat(PathOf(relative).c_str(), &status) != 0) {
        Fail("stat " + PathOf(relative));
    }
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 for a regular
    // file becomes 0644.
    return status.st_mode & 07777;
}

uid_t FileTree::OwnerOf(const std::string& relative) const {
    struct stat status {};
    if (stat(PathOf(relative).c_str(), &status) != 0) {
        Fail("stat " + PathOf(relative));
    }
    return status.st_uid;
}

std::map<std::string, std::string> FileTree::Snapshot() const {
    std::map<std::string, std::string> entries;
    SnapshotInto(root_, "", entries);
    return entries;
}

// The test process has one thread, so the whole library is usable after fork.
std::string RunInChild(RunAs who, const std::function<void()>& action) {
    int report[2];
    if (pipe(report) != 0) {
        Fail("pipe");
    }
    pid_t child = fork();
    if (child < 0) {
        Fail("fork");
    }
    if (child == 0) {
        close(report[0]);
        std::string outcome;
        try {
            // Inside the try, so that an exception from the change of user is reported too. The
            // ids change in the child alone.
            BecomeUser(who);
            action();
        } catch (const PlatformError& error) {
            outcome = error.Message();
        } catch (const std::exception& error) {
            outcome = std::string("unexpected: ") + error.what();
        }
        ssize_t written = write(report[1], outcome.data(), outcome.size());
        // _exit leaves without running exit handlers or flushing stdio buffers copied from the
        // parent. An empty outcome writes 0 bytes, which matches its size, and so counts as
        // success.
        _exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    // The parent's own write end must be closed, or the read loop below would never see the end of
    // the pipe.
    close(report[1]);
    std::string outcome;
    char chunk[256];
    ssize_t got = 0;
    // The pipe is drained before waitpid, since a child with more text than the pipe holds would
    // block in write while the parent waited for it. A read interrupted by a signal is tried
    // again.
    while ((got = read(report[0], chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) {
            outcome.append(chunk, static_cast<std::size_t>(got));
        }
    }
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Covers a child killed by a signal as well as a nonzero exit. The number is the raw wait
    // status, so on Linux exit code 1 shows as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child process failed (status " + std::to_string(status) + ")";
    }
    return outcome;
}

mode_t NewFileMode() {
    // umask can be read only by setting it, so the old value is put back at once. A mask of 022
    // gives 0666 & ~022 = 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace vexaline::testing
