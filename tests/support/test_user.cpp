/*
 * Decides whether a piece of a test can stay with the caller or needs a change of user, and makes
 * that change in two ways: BecomeUser alters the ids of the running process, CommandAs wraps a
 * command line so that setpriv alters them. Both return early when IsCaller says yes; otherwise
 * they insist on root and use the ids from SecondUserIds. WhyNoSecondUser tests the conditions
 * beforehand and returns a reason, where the others throw.
 */
#include "support/test_user.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vexaline::testing {
namespace {

constexpr const char* kSecondUserName = "nobody";
constexpr const char* kSetpriv = "/usr/bin/setpriv";

bool CallerIsRoot() {
    return geteuid() == 0;
}

void RequireRoot() {
    if (!CallerIsRoot()) {
        throw std::logic_error(
            "only root can run a piece of a test as a second user: "
            "begin the test with SKIP_WITHOUT_SECOND_USER()");
    }
}

std::string CallerName() {
    const passwd* entry = getpwuid(geteuid());
    return entry != nullptr ? entry->pw_name : "without a name";
}

}  // namespace

UserIds SecondUserIds() {
    const passwd* entry = getpwnam(kSecondUserName);
    if (entry == nullptr) {
        throw std::runtime_error(std::string("the user ") + kSecondUserName +
                                 " is missing from this system");
    }
    return {entry->pw_uid, entry->pw_gid};
}

bool IsCaller(RunAs who) {
    // With uid 1000, Unprivileged is the caller; with uid 0 it is the second user.
    return who == RunAs::Caller || (who == RunAs::Unprivileged && !CallerIsRoot());
}

UserIds IdsOf(RunAs who) {
    return IsCaller(who) ? UserIds{geteuid(), getegid()} : SecondUserIds();
}

std::string WhyNoSecondUser() {
    if (!CallerIsRoot()) {
        return "needs root to act as a second user (" + std::string(kSecondUserName) +
               "); running as uid " + std::to_string(geteuid()) + " (" + CallerName() + ")";
    }
    if (getpwnam(kSecondUserName) == nullptr) {
        return std::string("needs the second user ") + kSecondUserName +
               ", who is missing from this system";
    }
    if (access(kSetpriv, X_OK) != 0) {
        return std::string("needs ") + kSetpriv + " (util-linux) to run a program as a second user";
    }
    return "";
}

void BecomeUser(RunAs who) {
    if (IsCaller(who)) {
        return;
    }
    RequireRoot();
    UserIds ids = SecondUserIds();
    // The user id goes last: once root is given up, the process may no longer change its groups.
    // Real, effective and saved ids are all set, so there is no way back.
    if (setgroups(0, nullptr) != 0 || setresgid(ids.gid, ids.gid, ids.gid) != 0 ||
        setresuid(ids.uid, ids.uid, ids.uid) != 0) {
        throw std::runtime_error(std::string("becoming the second user: ") + std::strerror(errno));
    }
}

std::vector<std::string> CommandAs(RunAs who, const std::vector<std::string>& command) {
    if (IsCaller(who)) {
        return command;
    }
    RequireRoot();
    UserIds ids = IdsOf(who);
    // The "--" ends setpriv's own options, so dashes in the command's arguments stay with the
    // command.
    std::vector<std::string> wrapped = {kSetpriv, "--reuid=" + std::to_string(ids.uid),
                                        "--regid=" + std::to_string(ids.gid), "--clear-groups",
                                        "--"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
}

}  // namespace vexaline::testing
