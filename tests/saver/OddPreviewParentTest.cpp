// Preview parents of odd sizes: smaller than one 40 x 40 frame, empty, one pixel,
// far wider than the screen. The saver window covers the parent's client area,
// runs its timer at Speed 1 and paints, and neither faults nor stops.
#include "ProgramSaverWnds.h"
#include "SaverTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace savertest;

namespace {

const DWORD kRunMs = 500;

class OddPreviewParent : public testing::TestWithParam<SIZE> {
protected:
    TestApp m_app;
    KeptSpeed m_keep;
};

TEST_P(OddPreviewParent, TheSaverRunsInIt) {
    SIZE size = GetParam();
    testsupport::StoreSpeed(1);
    PreviewParent host(size.cx, size.cy);
    ASSERT_NE(host.Handle(), nullptr);
    RECT rcClient = host.ClientRect();
    CSaverWnd* pWnd = new CSaverWnd(TRUE);
    ASSERT_TRUE(CreateAsPreview(pWnd, host.Handle()));
    HWND hWnd = pWnd->m_hWnd;
    InvalidateRect(hWnd, nullptr, TRUE);
    int nTicks = PumpMessagesFor(kRunMs, hWnd);
    std::printf("[ preview  ] parent %ld x %ld (client %ld x %ld): %d ticks in %lu ms\n", size.cx,
                size.cy, rcClient.right, rcClient.bottom, nTicks,
                static_cast<unsigned long>(kRunMs));
    EXPECT_TRUE(IsWindow(hWnd));
    EXPECT_GT(nTicks, 0);
    RECT rc = {};
    GetClientRect(hWnd, &rc);
    EXPECT_EQ(rc.right, rcClient.right);
    EXPECT_EQ(rc.bottom, rcClient.bottom);
    DestroySaver(hWnd);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OddPreviewParent,
                         testing::Values(SIZE{0, 0}, SIZE{1, 1}, SIZE{39, 39}, SIZE{40, 40},
                                         SIZE{152, 1}, SIZE{1, 112}, SIZE{4000, 40},
                                         SIZE{40, 4000}),
                         [](const testing::TestParamInfo<SIZE>& param) {
                             return std::to_string(param.param.cx) + "x" +
                                    std::to_string(param.param.cy);
                         });

} // namespace
