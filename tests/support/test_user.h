// Who a piece of a test runs as. Root passes every permission check, so a
// permission case acts as an unprivileged user: the caller itself, or, when
// the caller is root, a second user (nobody) taken on as setpriv takes it on.
// A case that needs two users (a file that belongs to somebody else) can only
// be arranged as root; elsewhere it is skipped, with the reason printed.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vexaline::testing {

enum class RunAs {
    Caller,        // the user running the tests, as they are
    Unprivileged,  // one whom permission bits bind: the caller, or the second user under root
    SecondUser,    // a user other than the caller; only root can become one
};

struct UserIds {
    uid_t uid;
    gid_t gid;
};

// The second user's ids: nobody and its primary group.
UserIds SecondUserIds();

// Whether `who` is the caller itself, so no change of user is needed.
bool IsCaller(RunAs who);

// The ids a piece of a test has when it runs as `who`.
UserIds IdsOf(RunAs who);

// Why this run cannot act as a second user, or "" when it can.
std::string WhyNoSecondUser();

// Takes on the ids of `who` for the rest of this process (a forked child):
// no supplementary groups, then the group, then the user, as setpriv
// --reuid --regid --clear-groups does. Throws std::runtime_error on failure.
void BecomeUser(RunAs who);

// The command line that runs `command` as `who`: through setpriv for another
// user, which execs the program, so its process, signals and exit status are
// the program's own; unchanged for the caller.
std::vector<std::string> CommandAs(RunAs who, const std::vector<std::string>& command);

}  // namespace vexaline::testing

// Skips the current test, printing why, when it cannot act as a second user.
// Use it at the top of a test (or before the part) that needs RunAs::SecondUser.
#define SKIP_WITHOUT_SECOND_USER()                                                          \
    if (const std::string whyNot = ::vexaline::testing::WhyNoSecondUser(); !whyNot.empty()) \
    GTEST_SKIP() << whyNot
