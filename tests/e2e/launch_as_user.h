// A launch of the program as another user than the caller (see
// support/test_user.h): setpriv execs the program, so the process, its
// signals and its exit status are the program's own.
#pragma once

#include <string>
#include <vector>

#include "pty_terminal.h"
#include "support/test_user.h"

namespace vexaline::e2e {

inline Launch LaunchAs(testing::RunAs who, Launch launch) {
    std::vector<std::string> command = {launch.program};
    command.insert(command.end(), launch.arguments.begin(), launch.arguments.end());
    command = testing::CommandAs(who, command);
    launch.program = command.front();
    launch.arguments.assign(command.begin() + 1, command.end());
    return launch;
}

}  // namespace vexaline::e2e
