// The native window layer runs on the program's one thread: its top-level windows are
// this thread's.
#include "ThreadWindows.h"
#include "window/Window.h"

namespace testsupport {

int ThreadWindowCount() {
    return static_cast<int>(win::TopLevelWindows().size());
}

} // namespace testsupport
