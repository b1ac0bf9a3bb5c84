#include "RunTests.h"
#include "posix/RunSettingsFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

int RunAllTests(int argc, char** argv) {
    RunSettingsFolder settings;
    if (settings.Path().empty()) {
        std::fprintf(stderr, "no settings folder for the run: nothing runs\n");
        return 1;
    }
    std::printf("[ settings ] XDG_CONFIG_HOME=%s%s\n", settings.Path().c_str(),
                settings.Owned() ? ", this run's own, removed at its end" : "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace testsupport
