// Another window has taken the system palette; then the focus palette message
// reaches the saver window, with no tick between (the window's timer is stopped: a
// tick realises the palette too). On a palette display the saver's own realisation
// must bring the art's colours back; the repaint that may follow draws with them and
// must not be what brings them. On a display without a palette the message changes
// nothing and repaints nothing.
#include "ProgramSaverWnds.h"
#include "SaverProbe.h"
#include "SystemPaletteArt.h"
#include "WineDeviation.h"

#include <cstdio>
#include <memory>

using namespace savertest;
using testsupport::RunningOnWine;
using testsupport::WineDeviation;

namespace {

// Realises a palette into a memory context, which maps it without taking the system
// palette: afterwards it is the palette this process realised last.
void RealizeInMemory(HPALETTE hPalette) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HPALETTE hOld = SelectPalette(hdc, hPalette, FALSE);
    RealizePalette(hdc);
    SelectPalette(hdc, hOld, FALSE);
    DeleteDC(hdc);
}

// What reached the window: palette changes, and what happened while the focus
// palette message was being handled.
struct FocusRecord {
    int nPaletteChanges = 0; // WM_PALETTECHANGED from another window
    int nFocusMessages = 0;
    int nPaints = 0;           // repaints during the focus message
    int nPaintsWithoutArt = 0; // of those, begun while the art's colours were missing
};

// A saver window of either kind that watches the palette messages.
template <class Saver> class FocusProbe : public Saver {
public:
    template <class... Args>
    explicit FocusProbe(FocusRecord& record, Args... args) : Saver(args...), m_record(record) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PALETTECHANGED && reinterpret_cast<HWND>(wParam) != this->m_hWnd)
            ++m_record.nPaletteChanges;
        if (message == WM_PAINT && m_bInFocusMessage) {
            ++m_record.nPaints;
            if (ArtColoursMissing(this->m_pPalette->GetSafeHandle()) != 0)
                ++m_record.nPaintsWithoutArt;
        }
        if (message != WM_QUERYNEWPALETTE)
            return Saver::WindowProc(message, wParam, lParam);
        ++m_record.nFocusMessages;
        m_bInFocusMessage = true;
        LRESULT result = Saver::WindowProc(message, wParam, lParam);
        m_bInFocusMessage = false;
        return result;
    }

private:
    FocusRecord& m_record;
    bool m_bInFocusMessage = false;
};

// A saver window made as the program makes it, and the top-level window that has to
// be in the foreground for its realisation to take the system palette.
struct MadeSaver {
    CSaverWnd* pWnd = nullptr;
    HWND hWnd = nullptr;
    HWND hTopLevel = nullptr;
};

struct SaverKind {
    const char* name;
    MadeSaver (*make)(FocusRecord&, std::unique_ptr<PreviewParent>&);
};

void PrintTo(const SaverKind& kind, std::ostream* os) {
    *os << kind.name;
}

MadeSaver MakeFullScreen(FocusRecord& record, std::unique_ptr<PreviewParent>&) {
    FocusProbe<CFullScreenSaverWnd>* pWnd = new FocusProbe<CFullScreenSaverWnd>(record);
    if (!CreateAsFullScreen(pWnd))
        return MadeSaver{};
    return MadeSaver{pWnd, pWnd->m_hWnd, pWnd->m_hWnd};
}

MadeSaver MakePreview(FocusRecord& record, std::unique_ptr<PreviewParent>& pHost) {
    pHost.reset(new PreviewParent(152, 112));
    FocusProbe<CSaverWnd>* pWnd = new FocusProbe<CSaverWnd>(record, TRUE);
    if (!CreateAsPreview(pWnd, pHost->Handle()))
        return MadeSaver{};
    return MadeSaver{pWnd, pWnd->m_hWnd, pHost->Handle()};
}

// The full-screen window is top-level and gets the palette change that the foreign
// realisation broadcasts; the preview, a child, does not.
const SaverKind kKinds[] = {
    {"full screen", MakeFullScreen},
    {"preview", MakePreview},
};

class PaletteFocus : public testing::TestWithParam<SaverKind> {
protected:
    void SetUp() override {
        m_made = GetParam().make(m_record, m_pHost);
        ASSERT_NE(m_made.pWnd, nullptr) << "no " << GetParam().name << " saver window";
        ASSERT_NE(m_made.pWnd->m_pPalette, nullptr) << "the window has no palette";
        KillTimer(m_made.hWnd, CSaverWnd::kTimerId);
        DispatchWaiting();
        ASSERT_NE(m_foreign.Handle(), nullptr);
    }

    void TearDown() override {
        DestroySaver(m_made.hWnd);
        WPARAM nCode = 0;
        TakeQuitMessage(&nCode);
        m_pHost.reset();
    }

    // The foreign window, in the foreground, puts its colours into the system palette.
    void TakeThePalette() {
        SetForegroundWindow(m_foreign.Handle());
        ASSERT_EQ(GetForegroundWindow(), m_foreign.Handle());
        m_foreign.Realize();
    }

    // The saver's top-level window comes to the foreground (which may itself deliver
    // the focus palette message), and the message is sent; its result is returned.
    LRESULT GiveTheFocusBack() {
        m_record.nFocusMessages = m_record.nPaints = m_record.nPaintsWithoutArt = 0;
        SetForegroundWindow(m_made.hTopLevel);
        EXPECT_EQ(GetForegroundWindow(), m_made.hTopLevel);
        return m_made.pWnd->SendMessage(WM_QUERYNEWPALETTE);
    }

    HPALETTE Palette() const { return m_made.pWnd->m_pPalette->GetSafeHandle(); }

    void PrintFocus(const char* what, int nMissing) const {
        std::printf("[ focus    ] %s, %s: %d focus messages, %d repaints (%d begun without the "
                    "art), %d art colours missing after\n",
                    GetParam().name, what, m_record.nFocusMessages, m_record.nPaints,
                    m_record.nPaintsWithoutArt, nMissing);
    }

    FocusRecord m_record;
    std::unique_ptr<PreviewParent> m_pHost;
    MadeSaver m_made;
    ForeignPaletteWindow m_foreign;
};

TEST_P(PaletteFocus, WithoutAPaletteTheMessageChangesNothing) {
    if (IsPaletteDisplay())
        GTEST_SKIP() << "the display has a palette: TheSaversOwnRealisationBringsTheArtBack";
    PALETTEENTRY entries[256] = {};
    HDC hdc = GetDC(nullptr);
    UINT nSystem = GetSystemPaletteEntries(hdc, 0, 256, entries);
    ReleaseDC(nullptr, hdc);
    EXPECT_EQ(nSystem, 0u) << "a display without a palette gives no system palette entries";
    ASSERT_NO_FATAL_FAILURE(TakeThePalette());
    EXPECT_EQ(GiveTheFocusBack(), 0) << "the default processing's result";
    std::printf("[ focus    ] %s, no system palette: %d focus messages, %d repaints\n",
                GetParam().name, m_record.nFocusMessages, m_record.nPaints);
    EXPECT_EQ(m_record.nPaints, 0) << "nothing to realise, so nothing to repaint";
    EXPECT_TRUE(IsWindow(m_made.hWnd)) << "the " << GetParam().name << " window is gone";
}

// Answering the foreign change, the full-screen saver realised its own palette in the
// background; the focus message realises that palette again.
const WineDeviation kKeepsTheLastRealisedPalette{
    "does not realise again the palette that the process realised last, so the focus "
    "message leaves the art out"};

TEST_P(PaletteFocus, TheSaversOwnRealisationBringsTheArtBack) {
    if (!IsPaletteDisplay())
        GTEST_SKIP() << "the display has no palette: WithoutAPaletteTheMessageChangesNothing";
    ASSERT_EQ(ArtColoursMissing(Palette()), 0) << "the art is not in the system palette at first";
    ASSERT_NO_FATAL_FAILURE(TakeThePalette());
    int nTaken = ArtColoursMissing(Palette());
    ASSERT_GT(nTaken, 0) << "the foreign realisation left the art's colours";
    std::printf("[ focus    ] %s: the foreign palette took %d art colours, %d palette changes "
                "reached the saver\n",
                GetParam().name, nTaken, m_record.nPaletteChanges);

    EXPECT_EQ(GiveTheFocusBack(), 0) << "the default processing's result";
    int nMissing = ArtColoursMissing(Palette());
    PrintFocus("focus back", nMissing);
    EXPECT_EQ_OR_WINE(0, nTaken, nMissing, kKeepsTheLastRealisedPalette)
        << "art colours missing after the focus message";
    if (nMissing != 0 && RunningOnWine()) {
        // The art comes back there once another palette has been realised; every tick
        // realises the frame sheet's first.
        RealizeInMemory(m_made.pWnd->m_frameSheet.m_pPalette->GetSafeHandle());
        EXPECT_EQ(GiveTheFocusBack(), 0) << "the default processing's result";
        nMissing = ArtColoursMissing(Palette());
        PrintFocus("focus back after the frame sheet's palette", nMissing);
    }
    EXPECT_EQ(m_record.nPaintsWithoutArt, 0)
        << "the handler's own realisation left the art out of the system palette; only the "
           "repaint it asked for brought it back";
    int nFirst = -1;
    EXPECT_EQ(ArtColoursMissing(Palette(), &nFirst), 0)
        << "art colours missing after the focus message, the first the window's entry " << nFirst;
    EXPECT_TRUE(IsWindow(m_made.hWnd)) << "the " << GetParam().name << " window is gone";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaletteFocus, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<SaverKind>& param) {
                             return TestNameOf(param.param.name);
                         });

} // namespace
