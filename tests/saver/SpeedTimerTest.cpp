// Stored Speed values of every kind: a value that is not a 32-bit REG_DWORD reads as
// 15, and a stored REG_DWORD is read whole; the timer's period is that value put
// into the settings dialog's range, 1 to 101. What the system's timer then does with
// it is counted: the ticks of timer 999 a preview saver window receives in one
// second, its messages dispatched meanwhile.
#include "SaverTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

using namespace savertest;

namespace {

const DWORD kCountingMs = 1000;

struct StoredSpeed {
    const char* name;
    DWORD nType;
    std::vector<BYTE> data;
    int nRead;        // what GetProfileInt gives
    int nFewestTicks; // in one second
    int nMostTicks;
};

void PrintTo(const StoredSpeed& speed, std::ostream* os) {
    *os << speed.name;
}

std::vector<BYTE> Dword(DWORD nValue) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&nValue);
    return std::vector<BYTE>(p, p + sizeof nValue);
}

class StoredSpeedTimer : public testing::TestWithParam<StoredSpeed> {
protected:
    TestApp m_app;
    KeptSpeed m_keep;
};

TEST_P(StoredSpeedTimer, ReadsAsDocumentedAndTheTimerRunsAtWhatTheSystemMakesOfIt) {
    const StoredSpeed& speed = GetParam();
    testsupport::StoreSpeedValue(speed.nType, speed.data.data(),
                                 static_cast<DWORD>(speed.data.size()));
    EXPECT_EQ(m_app.GetProfileInt(kSettingsSection, kSpeedEntry, kDefaultSpeed), speed.nRead);

    PreviewParent host(160, 120);
    ASSERT_NE(host.Handle(), nullptr);
    CSaverWnd* pWnd = new CSaverWnd(TRUE);
    RECT rc = {0, 0, 160, 120};
    ASSERT_TRUE(pWnd->CreateSpriteWnd(0, WS_CHILD | WS_VISIBLE, rc, CWnd::FromHandle(host.Handle()),
                                      0, nullptr));
    HWND hWnd = pWnd->m_hWnd;
    int nTicks = PumpMessagesFor(kCountingMs, hWnd);
    std::printf("[ speed    ] %s: read as %d, %d ticks of timer 999 in %lu ms\n", speed.name,
                m_app.GetProfileInt(kSettingsSection, kSpeedEntry, kDefaultSpeed), nTicks,
                static_cast<unsigned long>(kCountingMs));
    EXPECT_GE(nTicks, speed.nFewestTicks) << speed.name << ": too few ticks in one second";
    EXPECT_LE(nTicks, speed.nMostTicks) << speed.name << ": too many ticks in one second";
    EXPECT_TRUE(IsWindow(hWnd)) << "the saver window is gone";
    DestroySaver(hWnd);
}

// Below 1 the period is 1 ms and above 101 it is 101 ms, so that -1 (0xFFFFFFFF) and
// 0x7FFFFFFF, which the system's timer would never fire at, tick too. The system's
// timer runs no faster than every 10 ms (USER_TIMER_MINIMUM); a period of 10 ms may
// give a few ticks fewer than 100 under load, 15 ms up to 67, 101 ms up to 10.
const StoredSpeed kSpeeds[] = {
    {"REG_DWORD 0", REG_DWORD, Dword(0), 0, 50, 101},
    {"REG_DWORD -1", REG_DWORD, Dword(0xFFFFFFFF), -1, 50, 101},
    {"REG_DWORD 1", REG_DWORD, Dword(1), 1, 50, 101},
    {"REG_DWORD 101", REG_DWORD, Dword(101), 101, 5, 10},
    {"REG_DWORD 500", REG_DWORD, Dword(500), 500, 5, 10},
    {"REG_DWORD 0x7FFFFFFF", REG_DWORD, Dword(0x7FFFFFFF), 0x7FFFFFFF, 5, 10},
    {"REG_SZ \"500\"", REG_SZ, {'5', '0', '0', 0}, 15, 35, 67},
    {"REG_QWORD 500", REG_QWORD, {0xF4, 0x01, 0, 0, 0, 0, 0, 0}, 15, 35, 67},
    {"REG_BINARY of 2 bytes, 500", REG_BINARY, {0xF4, 0x01}, 15, 35, 67},
    {"REG_BINARY of 4 bytes, 500", REG_BINARY, Dword(500), 15, 35, 67},
    {"REG_DWORD of 2 bytes, 500", REG_DWORD, {0xF4, 0x01}, 15, 35, 67},
};

INSTANTIATE_TEST_SUITE_P(Kinds, StoredSpeedTimer, testing::ValuesIn(kSpeeds),
                         [](const testing::TestParamInfo<StoredSpeed>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p != 0; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name + "_" + std::to_string(param.index);
                         });

} // namespace
