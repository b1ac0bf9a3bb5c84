// A few hundred ticks of the saver window, made as the program makes it, full screen
// and preview: after a warm-up the process's GDI objects and windows must not grow,
// and its private memory by no more than a little slack. A tick that kept one device
// context, one bitmap or one region would show at once. The figures are taken as
// the soak benchmark takes them (ProcessResources.h).
#include "ProcessResources.h"
#include "ProgramSaverWnds.h"
#include "SaverTestSupport.h"

#include <cstdio>
#include <memory>

using namespace savertest;

namespace {

const int kWarmUpTicks = 50;
const int kTicks = 400;
// Heap pages that the run-time and Wine touch for the first time while the test
// runs; a tick that leaked 1 KiB would exceed it within the run.
const SIZE_T kMemorySlackBytes = 256 * 1024;

struct Usage {
    DWORD nGdiObjects;
    DWORD nUserObjects;
    SIZE_T nPrivateBytes;
};

Usage Measure(const ProcessResources& resources) {
    return Usage{resources.GdiObjects(), resources.UserObjects(), resources.PrivateBytes()};
}

// Each tick goes through the message loop, as the timer's would.
void Tick(HWND hWnd, int nTicks) {
    for (int i = 0; i < nTicks; ++i) {
        PostMessageA(hWnd, WM_TIMER, CSaverWnd::kTimerId, 0);
        DispatchWaiting();
    }
}

struct SaverKind {
    const char* name;
    // The window's handle, or null; a preview's parent goes into the host.
    HWND (*make)(std::unique_ptr<PreviewParent>& pHost);
};

void PrintTo(const SaverKind& kind, std::ostream* os) {
    *os << kind.name;
}

HWND MakeFullScreen(std::unique_ptr<PreviewParent>&) {
    CFullScreenSaverWnd* pWnd = new CFullScreenSaverWnd;
    return CreateAsFullScreen(pWnd) ? pWnd->m_hWnd : nullptr;
}

HWND MakePreview(std::unique_ptr<PreviewParent>& pHost) {
    pHost.reset(new PreviewParent(152, 112));
    CSaverWnd* pWnd = new CSaverWnd(TRUE);
    return CreateAsPreview(pWnd, pHost->Handle()) ? pWnd->m_hWnd : nullptr;
}

const SaverKind kKinds[] = {
    {"full screen", MakeFullScreen},
    {"preview", MakePreview},
};

class ResourceGrowth : public testing::TestWithParam<SaverKind> {
protected:
    void TearDown() override {
        DestroySaver(m_hWnd);
        WPARAM nCode = 0;
        TakeQuitMessage(&nCode);
        m_pHost.reset();
    }

    std::unique_ptr<PreviewParent> m_pHost;
    HWND m_hWnd = nullptr;
};

TEST_P(ResourceGrowth, TicksLeaveGdiObjectsWindowsAndMemoryAsTheyWere) {
    const char* name = GetParam().name;
    ProcessResources resources = ProcessResources::OfThisProcess();
    ASSERT_STRNE(resources.GdiMethod(), "none") << "this process's GDI objects cannot be counted";
    m_hWnd = GetParam().make(m_pHost);
    ASSERT_NE(m_hWnd, nullptr) << "no " << name << " saver window";
    // The ticks are the test's own, so that their number is known.
    KillTimer(m_hWnd, CSaverWnd::kTimerId);
    DispatchWaiting();
    Tick(m_hWnd, kWarmUpTicks);
    Usage before = Measure(resources);
    Tick(m_hWnd, kTicks);
    Usage after = Measure(resources);
    ASSERT_TRUE(IsWindow(m_hWnd)) << "the " << name << " window closed during the ticks";

    std::printf("[ growth   ] %s, %d ticks after %d: GDI objects %lu -> %lu (%s), USER objects "
                "%lu -> %lu (%s), private %lu -> %lu KiB (%s)\n",
                name, kTicks, kWarmUpTicks, static_cast<unsigned long>(before.nGdiObjects),
                static_cast<unsigned long>(after.nGdiObjects), resources.GdiMethod(),
                static_cast<unsigned long>(before.nUserObjects),
                static_cast<unsigned long>(after.nUserObjects), resources.UserMethod(),
                static_cast<unsigned long>(before.nPrivateBytes / 1024),
                static_cast<unsigned long>(after.nPrivateBytes / 1024), resources.MemoryMethod());
    EXPECT_LE(after.nGdiObjects, before.nGdiObjects)
        << "GDI objects grew by " << after.nGdiObjects - before.nGdiObjects << " in " << kTicks
        << " ticks";
    EXPECT_LE(after.nUserObjects, before.nUserObjects)
        << "USER objects grew by " << after.nUserObjects - before.nUserObjects << " in " << kTicks
        << " ticks";
    EXPECT_LE(after.nPrivateBytes, before.nPrivateBytes + kMemorySlackBytes)
        << "private memory grew by " << (after.nPrivateBytes - before.nPrivateBytes) / 1024
        << " KiB in " << kTicks << " ticks, more than the " << kMemorySlackBytes / 1024
        << " KiB allowed";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResourceGrowth, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<SaverKind>& param) {
                             return TestNameOf(param.param.name);
                         });

} // namespace
