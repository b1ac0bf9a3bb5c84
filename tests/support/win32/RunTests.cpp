#include "RunTests.h"

#include <gtest/gtest.h>

namespace testsupport {

// The settings are the registry of the Wine prefix the caller chose.
int RunAllTests(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace testsupport
