// The benchmark's replay against the saver window it stands for: the calls into the
// graphics and window libraries that one tick (or one repaint) of the real window
// makes, and those that each replay run makes from the same start. The benchmark
// prices the tick by its replay, so a change to the tick that the replay does not
// follow fails here.
#include "TickSaverWnd.h"
#include "CallRecorder.h"
#include "MessagePump.h"
#include "Stopwatch.h"
#include "TickReplay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Not what the replay stands for: the timer message's way in and out, which the
// benchmark measures apart as the dispatch, and rectangle arithmetic, which the
// replay does in its own way.
const char* const kNotReplayed[] = {"SendMessageA", "DefWindowProcA", "IntersectRect",
                                    "UnionRect",    "OffsetRect",     "InflateRect"};

bool IsReplayed(const std::string& call) {
    std::string name = call.substr(0, call.find('('));
    for (const char* pszName : kNotReplayed) {
        if (name == pszName)
            return false;
    }
    return true;
}

Calls Replayed(const Calls& calls) {
    Calls kept;
    for (const std::string& call : calls) {
        if (IsReplayed(call))
            kept.push_back(call);
    }
    return kept;
}

std::string Listing(const char* pszTitle, const Calls& calls) {
    std::ostringstream text;
    text << pszTitle << ":\n";
    for (size_t i = 0; i < calls.size(); ++i)
        text << "  " << i + 1 << ". " << calls[i] << "\n";
    return text.str();
}

// Empty when the two make the same calls in the same order, else where they part.
std::string FirstDifference(const Calls& window, const Calls& replay) {
    for (size_t i = 0; i < window.size() || i < replay.size(); ++i) {
        const std::string w = i < window.size() ? window[i] : "nothing more";
        const std::string r = i < replay.size() ? replay[i] : "nothing more";
        if (w != r)
            return "call " + std::to_string(i + 1) + " of the window is " + w + ", of the replay " +
                   r;
    }
    return "";
}

// Empty when every call of the replay is among the window's, in the same order.
std::string FirstMissing(const Calls& window, const Calls& replay) {
    size_t nFrom = 0;
    for (size_t i = 0; i < replay.size(); ++i) {
        size_t j = nFrom;
        while (j < window.size() && window[j] != replay[i])
            ++j;
        if (j == window.size())
            return "call " + std::to_string(i + 1) + " of the replay, " + replay[i] +
                   ", is not among the window's from its call " + std::to_string(nFrom + 1) + " on";
        nFrom = j + 1;
    }
    return "";
}

enum class Real { kTick, kPaint };
enum class Relation {
    kSame,  // every call the window makes, in its order
    kWithin // some of the window's calls, in its order: a floor
};

struct ReplayCase {
    const char* what;
    Real real;
    void (*run)(CTickReplay& replay, const CStopwatch& clock, PartSamples* pParts);
    Relation relation;
};

const ReplayCase kCases[] = {
    {"every call of the tick", Real::kTick,
     [](CTickReplay& r, const CStopwatch&, PartSamples*) { r.RunAllCalls(); }, Relation::kSame},
    {"every call of the tick, timed", Real::kTick,
     [](CTickReplay& r, const CStopwatch& c, PartSamples* p) { r.RunTimedCalls(c, p); },
     Relation::kSame},
    {"every call without the sheet palette", Real::kTick,
     [](CTickReplay& r, const CStopwatch&, PartSamples*) { r.RunAllCalls(FALSE); },
     Relation::kWithin},
    {"the floor of a tick", Real::kTick,
     [](CTickReplay& r, const CStopwatch&, PartSamples*) { r.RunFloor(); }, Relation::kWithin},
    {"the transfers of a tick", Real::kTick,
     [](CTickReplay& r, const CStopwatch&, PartSamples*) { r.RunTransfers(); }, Relation::kWithin},
    {"the floor of a repaint", Real::kPaint,
     [](CTickReplay& r, const CStopwatch&, PartSamples*) { r.RunFullFloor(); }, Relation::kWithin},
    {"the floor of a repaint, timed", Real::kPaint,
     [](CTickReplay& r, const CStopwatch& c, PartSamples* p) { r.RunTimedFullFloor(c, p); },
     Relation::kWithin},
};

class TickReplayTie : public testing::Test {
protected:
    // The saver window as the benchmark opens it, its timer stopped so that only
    // the ticks sent here move the cube.
    void SetUp() override {
        m_pWnd = new CTickSaverWnd;
        ASSERT_TRUE(m_pWnd->CreateFullScreen()) << "the full-screen window could not be made";
        m_hWnd = m_pWnd->m_hWnd;
        m_pWnd->KillTimer(CSaverWnd::kTimerId);
        testsupport::PumpFor(300);
        ASSERT_TRUE(::IsWindow(m_hWnd)) << "the window closed by itself";
        ASSERT_NE(m_pWnd->GetCube(), nullptr);
        ASSERT_TRUE(m_pWnd->m_frameSheet.m_bMask) << "the frame sheet has no mask";
        ASSERT_TRUE(m_recorder.Problem().empty()) << m_recorder.Problem();
        NameHandles(m_pWnd->ReplayTargets());
    }

    void TearDown() override {
        if (::IsWindow(m_hWnd))
            m_pWnd->DestroyWindow();
        testsupport::PumpFor(100);
    }

    void NameHandles(const TickTargets& targets) {
        m_recorder.NameHandle(targets.hWnd, "window");
        m_recorder.NameHandle(targets.hdcBackground, "background");
        m_recorder.NameHandle(targets.hdcBackBuffer, "back buffer");
        m_recorder.NameHandle(targets.hImage, "sheet image");
        m_recorder.NameHandle(targets.hMask, "sheet mask");
        m_recorder.NameHandle(targets.hSheetPalette, "sheet palette");
        m_recorder.NameHandle(targets.hWindowPalette, "window palette");
    }

    // The calls of the real window's tick or repaint, from the cube placed as the
    // benchmark places it; for a repaint after one tick, where the replay's own first
    // step puts its sprite.
    Calls RecordWindow(Real real) {
        m_pWnd->PlaceCube();
        if (real == Real::kPaint)
            m_pWnd->RunTick();
        m_recorder.Start();
        if (real == Real::kTick)
            m_pWnd->RunTick();
        else
            m_pWnd->RunPaint();
        return Replayed(m_recorder.Stop());
    }

    Calls RecordReplay(const ReplayCase& c) {
        POINT ptStart = m_pWnd->PlaceCube();
        CTickReplay replay(m_pWnd->ReplayTargets(), ptStart, CTickSaverWnd::kCubeVelocity);
        CStopwatch clock;
        PartSamples parts;
        m_recorder.Start();
        c.run(replay, clock, &parts);
        return Replayed(m_recorder.Stop());
    }

    CCallRecorder m_recorder;
    CTickSaverWnd* m_pWnd = nullptr; // deletes itself with its window
    HWND m_hWnd = nullptr;
};

TEST_F(TickReplayTie, EachReplayRunMakesTheCallsOfTheWindowItStandsFor) {
    for (const ReplayCase& c : kCases) {
        // A full-screen saver closes on input; the object goes with the window.
        ASSERT_TRUE(::IsWindow(m_hWnd)) << c.what << ": the window closed by itself";
        Calls window = RecordWindow(c.real);
        Calls replay = RecordReplay(c);
        ASSERT_FALSE(window.empty()) << c.what << ": the window made no calls to record";
        std::string difference = c.relation == Relation::kSame ? FirstDifference(window, replay)
                                                               : FirstMissing(window, replay);
        if (!difference.empty())
            ADD_FAILURE() << c.what << ": the replay no longer follows the "
                          << (c.real == Real::kTick ? "tick" : "repaint") << ": " << difference
                          << "\n"
                          << Listing("the window", window) << Listing("the replay", replay);
    }
}

} // namespace
