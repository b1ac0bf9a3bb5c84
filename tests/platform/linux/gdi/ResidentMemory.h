// What the process keeps in memory, for the tests that measure where pixels live.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The process's resident anonymous memory in bytes: RssAnon of /proc/self/status.
inline long long ResidentAnonymous() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0) {
            std::istringstream fields(line.substr(8));
            long long nKiB = 0;
            fields >> nKiB;
            return nKiB * 1024;
        }
    ADD_FAILURE() << "no RssAnon in /proc/self/status";
    return 0;
}
