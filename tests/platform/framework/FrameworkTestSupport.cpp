#include "FrameworkTestSupport.h"

namespace fwtest {

LPCSTR PlainClass() {
    return CWnd::RegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
}

} // namespace fwtest
