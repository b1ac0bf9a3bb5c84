// The top-level windows of this thread, dialogs and display windows alike: what a test
// compares before and after a run to find windows made or left behind.
#pragma once

namespace testsupport {

int ThreadWindowCount();

} // namespace testsupport
