#include "x11/ErrorTrap.h"

namespace x11 {

namespace {

// The innermost trap: Xlib's error handler is one for the whole process.
ErrorTrap* g_pActive = nullptr;

} // namespace

ErrorTrap::ErrorTrap(Display* pDisplay) : m_pDisplay(pDisplay), m_pOuter(g_pActive) {
    XSync(pDisplay, False);
    m_previous = XSetErrorHandler(&ErrorTrap::Handle);
    g_pActive = this;
}

ErrorTrap::~ErrorTrap() {
    XSync(m_pDisplay, False);
    g_pActive = m_pOuter;
    XSetErrorHandler(m_previous);
}

bool ErrorTrap::Caught() {
    XSync(m_pDisplay, False);
    return m_nErrorCode != Success;
}

int ErrorTrap::Handle(Display* pDisplay, XErrorEvent* pEvent) {
    for (ErrorTrap* pTrap = g_pActive; pTrap != nullptr; pTrap = pTrap->m_pOuter) {
        if (pTrap->m_pDisplay != pDisplay)
            continue;
        if (pTrap->m_nErrorCode == Success)
            pTrap->m_nErrorCode = pEvent->error_code;
        return 0;
    }
    ErrorTrap* pOutermost = g_pActive;
    while (pOutermost->m_pOuter != nullptr)
        pOutermost = pOutermost->m_pOuter;
    return pOutermost->m_previous != nullptr ? pOutermost->m_previous(pDisplay, pEvent) : 0;
}

} // namespace x11
