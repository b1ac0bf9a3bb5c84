// The one way the test programs run their tests. Natively the run has a settings folder
// of its own (posix/RunSettingsFolder.h): a test program started by hand never reads or
// writes the settings of the person who started it. Under Wine the settings are the
// registry of the prefix that tools/wine-run chose.
#pragma once

namespace testsupport {

// Reads GoogleTest's options and runs the tests: the program's exit code.
int RunAllTests(int argc, char** argv);

} // namespace testsupport
