// Runs a part of a test in a child process of its own, with its standard error kept,
// and waits for it with a deadline: a child that hangs is killed and says so. The child
// tells the parent when it is ready (Ready()); the parent's part runs then.
#pragma once

#include <functional>
#include <string>

namespace xtest {

struct ChildEnd {
    bool bExited;
    int nStatus;
    bool bTimedOut;
    std::string stderrText;
};

// In the child: the parent may go on.
void Ready();

// child runs in the child process, which ends with _exit(0) when it returns; parent runs
// once the child is ready (or has ended); then the child is waited for, at most nSeconds.
ChildEnd RunInChild(const std::function<void()>& child, const std::function<void()>& parent,
                    int nSeconds);

std::string Describe(const ChildEnd& end);

} // namespace xtest
