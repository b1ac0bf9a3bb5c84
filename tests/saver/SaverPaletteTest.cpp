// The window's palette: the art's colours in 10-245, the system's entries around
// them and for the art's black entries; and the two palette messages.
#include "SaverProbe.h"
#include "SystemPaletteArt.h"

#include "DibBuilder.h"
#include "PaletteEntries.h"
#include "WineDeviation.h"
#include "resource.h"

#include <cstdio>
#include <string>

using namespace savertest;
using testsupport::Describe;
using testsupport::EntriesOf;
using testsupport::SameEntry;
using testsupport::WineDeviation;

namespace {

// Checks the window's palette against the art's colour table and the system
// palette as it was when the window was made.
std::vector<RGBQUAD> ColoursOf(const SheetIndices& sheet) {
    std::vector<RGBQUAD> colours;
    for (int i = 0; i < 256; ++i)
        colours.push_back(sheet.Colour(i));
    return colours;
}

std::vector<RGBQUAD> ColoursOf(const dib::DibBuilder& builder) {
    std::vector<RGBQUAD> colours;
    for (int i = 0; i < 256; ++i)
        colours.push_back(builder.Colour(i));
    return colours;
}

void ExpectWindowPalette(const std::vector<PALETTEENTRY>& got, const std::vector<RGBQUAD>& colours,
                         const std::vector<PALETTEENTRY>& system) {
    int nArt = 0;
    int nBlack = 0;
    for (int i = 0; i < 256; ++i) {
        const size_t n = static_cast<size_t>(i);
        RGBQUAD art = colours[n];
        bool bBlack = art.rgbRed == 0 && art.rgbGreen == 0 && art.rgbBlue == 0;
        if (i < 10 || i >= 246) {
            EXPECT_TRUE(SameEntry(got[n], system[n])) << "entry " << i << " is " << Describe(got[n])
                                                      << ", the system's " << Describe(system[n]);
        } else if (bBlack) {
            ++nBlack;
            EXPECT_TRUE(SameEntry(got[n], system[n]))
                << "black art entry " << i << " is " << Describe(got[n]) << ", the system's "
                << Describe(system[n]);
        } else {
            ++nArt;
            PALETTEENTRY want = {art.rgbRed, art.rgbGreen, art.rgbBlue, PC_NOCOLLAPSE};
            EXPECT_TRUE(SameEntry(got[n], want))
                << "art entry " << i << " is " << Describe(got[n]) << ", want " << Describe(want);
        }
    }
    EXPECT_GT(nArt, 0) << "the art has no colours in 10-245";
    std::printf("[ palette  ] %d art colours, %d black entries in 10-245\n", nArt, nBlack);
}

class SaverPalette : public testing::Test {
protected:
    void TearDown() override {
        if (m_pWnd != nullptr)
            DestroySaver(m_hWnd);
    }

    // Keeps a created window; false when there is none or it has no palette.
    bool Keep(ProbeSaverWnd* pWnd) {
        m_pWnd = pWnd;
        if (m_pWnd == nullptr)
            return false;
        m_hWnd = m_pWnd->m_hWnd;
        return m_pWnd->m_pPalette != nullptr;
    }

    ProbeSaverWnd* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
};

// Loading the frame sheet realises its palette only into a memory context, which
// leaves the system palette alone: the one read here is the one the set-up reads.
TEST_F(SaverPalette, FullScreenPaletteTakesTheArtAndTheSystemsEntries) {
    SheetIndices sheet(IDB_FRAMES_FULL);
    ASSERT_TRUE(sheet.IsValid()) << "resource " << IDB_FRAMES_FULL;
    std::vector<PALETTEENTRY> system = testsupport::SystemPaletteEntries();
    ASSERT_TRUE(Keep(CreateSaver(new ProbeSaverWnd, RECT{0, 0, 320, 240})))
        << "no saver window with a palette";
    ExpectWindowPalette(EntriesOf(m_pWnd->m_pPalette->GetSafeHandle()), ColoursOf(sheet), system);
}

TEST_F(SaverPalette, PreviewPaletteTakesTheArtAndTheSystemsEntries) {
    SheetIndices sheet(IDB_FRAMES_PREVIEW);
    ASSERT_TRUE(sheet.IsValid()) << "resource " << IDB_FRAMES_PREVIEW;
    PreviewParent parent(152, 112);
    ASSERT_NE(parent.Handle(), nullptr);
    std::vector<PALETTEENTRY> system = testsupport::SystemPaletteEntries();
    ASSERT_TRUE(Keep(CreateSaver(new ProbeSaverWnd, parent.ClientRect(), parent.Handle())))
        << "no saver window with a palette";
    ExpectWindowPalette(EntriesOf(m_pWnd->m_pPalette->GetSafeHandle()), ColoursOf(sheet), system);
    DestroySaver(m_hWnd);
    m_pWnd = nullptr;
}

class PaletteBuildingSaverWnd : public ProbeSaverWnd {
public:
    using CSaverWnd::BuildLogPalette;
};

struct LogPalette256 {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY entries[256];
};

// The art of the frame sheets uses every entry in 10-245; a sheet with unused
// (black) entries, and odd colours where the system's belong, shows the other rules.
TEST_F(SaverPalette, BlackEntriesOfTheArtTakeTheSystemsEntries) {
    PaletteBuildingSaverWnd* pWnd = new PaletteBuildingSaverWnd;
    ASSERT_TRUE(Keep(CreateSaver(pWnd, RECT{0, 0, 320, 240})));
    dib::DibBuilder builder(9, 4);
    for (int i = 0; i < 256; ++i) {
        bool bStatic = i < 10 || i >= 246;
        if (bStatic)
            builder.SetColour(i, 1, 2, 3);
        else if (i % 3 != 0)
            builder.SetColour(i, static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7);
    }
    std::vector<BYTE> packed = builder.Packed();
    ASSERT_TRUE(
        pWnd->m_frameSheet.LoadFromMemory(packed.data(), static_cast<DWORD>(packed.size()), TRUE));
    std::vector<PALETTEENTRY> system = testsupport::SystemPaletteEntries();
    LogPalette256 built = {};
    pWnd->BuildLogPalette(reinterpret_cast<LOGPALETTE*>(&built));
    EXPECT_EQ(built.palVersion, 0x300);
    EXPECT_EQ(built.palNumEntries, 256);
    ExpectWindowPalette(std::vector<PALETTEENTRY>(built.entries, built.entries + 256),
                        ColoursOf(builder), system);
}

// Left open by the design: without a frame sheet palette every entry is the system's.
TEST_F(SaverPalette, WithoutTheSheetsPaletteEveryEntryIsTheSystems) {
    PaletteBuildingSaverWnd* pWnd = new PaletteBuildingSaverWnd;
    ASSERT_TRUE(Keep(CreateSaver(pWnd, RECT{0, 0, 320, 240})));
    ASSERT_TRUE(pWnd->m_frameSheet.Unload());
    ASSERT_EQ(pWnd->m_frameSheet.m_pPalette, nullptr);
    std::vector<PALETTEENTRY> system = testsupport::SystemPaletteEntries();
    LogPalette256 built = {};
    pWnd->BuildLogPalette(reinterpret_cast<LOGPALETTE*>(&built));
    for (size_t i = 0; i < 256; ++i)
        EXPECT_TRUE(SameEntry(built.entries[i], system[i]))
            << "entry " << i << " is " << Describe(built.entries[i]) << ", the system's "
            << Describe(system[i]);
}

TEST_F(SaverPalette, ThePaletteIsSelectedIntoBothBuffers) {
    ASSERT_TRUE(Keep(CreateSaver(new ProbeSaverWnd, RECT{0, 0, 320, 240})))
        << "no saver window with a palette";
    HGDIOBJ hPalette = m_pWnd->m_pPalette->GetSafeHandle();
    EXPECT_EQ(GetCurrentObject(m_pWnd->m_dcBackground.GetSafeHdc(), OBJ_PAL), hPalette);
    EXPECT_EQ(GetCurrentObject(m_pWnd->m_dcBackBuffer.GetSafeHdc(), OBJ_PAL), hPalette);
}

// The palette messages are tested on a preview window: a child window does not get
// the broadcast that a foreign window's realisation sends, so each message
// reaches it only when the test sends it.
class SaverPaletteMessages : public SaverPalette {
protected:
    void SetUp() override {
        m_pParent.reset(new PreviewParent(152, 112));
        ASSERT_NE(m_pParent->Handle(), nullptr);
        ASSERT_TRUE(
            Keep(CreateSaver(new ProbeSaverWnd, m_pParent->ClientRect(), m_pParent->Handle())))
            << "no saver window with a palette";
        UpdateWindow(m_hWnd);
        ASSERT_NE(m_foreign.Handle(), nullptr);
    }

    void TearDown() override {
        SaverPalette::TearDown();
        m_pParent.reset();
    }

    // The foreign window, in the foreground, puts its colours into the system palette.
    void RealizeForeignPalette() {
        SetForegroundWindow(m_foreign.Handle());
        ASSERT_EQ(GetForegroundWindow(), m_foreign.Handle());
        m_foreign.Realize();
        ValidateRect(m_hWnd, nullptr);
        m_nPaintsBefore = m_pWnd->m_nPaints;
    }

    // Whether the system palette holds the art's colours (those of the window's
    // palette in 10-245 that the foreign palette does not have).
    bool SystemHoldsTheArt() { return ArtColoursMissing(m_pWnd->m_pPalette->GetSafeHandle()) == 0; }

    int NewPaints() const { return m_pWnd->m_nPaints - m_nPaintsBefore; }

    std::unique_ptr<PreviewParent> m_pParent;
    ForeignPaletteWindow m_foreign;
    int m_nPaintsBefore = 0;
};

TEST_F(SaverPaletteMessages, ThisWindowsOwnChangeDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(RealizeForeignPalette());
    std::vector<PALETTEENTRY> before = testsupport::SystemPaletteEntries();
    m_pWnd->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    EXPECT_EQ(NewPaints(), 0);
    EXPECT_EQ(m_pWnd->Defaulted(WM_PALETTECHANGED), 0) << "no default processing either";
    std::vector<PALETTEENTRY> after = testsupport::SystemPaletteEntries();
    for (size_t i = 0; i < 256; ++i)
        EXPECT_TRUE(SameEntry(before[i], after[i])) << "system palette entry " << i << " changed";
}

// The window is in the background now: its realisation maps the art onto the
// foreign colours, which changes its entries' mapping once.
TEST_F(SaverPaletteMessages, AnotherWindowsChangeRealisesAndRepaintsOnlyWhenColoursChanged) {
    ASSERT_NO_FATAL_FAILURE(RealizeForeignPalette());
    m_pWnd->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(m_foreign.Handle()), 0);
    EXPECT_EQ(m_pWnd->Defaulted(WM_PALETTECHANGED), 1);
    if (IsPaletteDisplay()) {
        EXPECT_EQ(NewPaints(), 1) << "the realisation changed entries: one repaint";
    } else {
        EXPECT_EQ(NewPaints(), 0) << "without a palette no entries change";
    }
    m_nPaintsBefore = m_pWnd->m_nPaints;
    m_pWnd->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(m_foreign.Handle()), 0);
    EXPECT_EQ(NewPaints(), 0) << "realised again, nothing changed: no repaint";
    EXPECT_EQ(m_pWnd->Defaulted(WM_PALETTECHANGED), 2);
}

TEST_F(SaverPaletteMessages, TheFocusRealisesAndRepaintsOnlyWhenColoursChanged) {
    ASSERT_NO_FATAL_FAILURE(RealizeForeignPalette());
    EXPECT_EQ(m_pWnd->SendMessage(WM_QUERYNEWPALETTE), 0) << "the default processing's result";
    EXPECT_EQ(m_pWnd->Defaulted(WM_QUERYNEWPALETTE), 1);
    if (IsPaletteDisplay()) {
        EXPECT_EQ(NewPaints(), 1) << "the realisation changed entries: one repaint";
    } else {
        EXPECT_EQ(NewPaints(), 0) << "without a palette no entries change";
    }
    m_nPaintsBefore = m_pWnd->m_nPaints;
    m_pWnd->SendMessage(WM_QUERYNEWPALETTE);
    EXPECT_EQ(NewPaints(), 0) << "realised again, nothing changed: no repaint";
}

// Back in the foreground, the focus realisation puts the art into the system palette
// again, which changes entries: one repaint.
const WineDeviation kKeepsTheEntriesPlaces = {
    "keeps the entries' places and reports none changed, so nothing is repainted"};

TEST_F(SaverPaletteMessages, TheFocusInTheForegroundPutsTheArtBack) {
    if (!IsPaletteDisplay())
        GTEST_SKIP() << "the display has no palette";
    ASSERT_NO_FATAL_FAILURE(RealizeForeignPalette());
    ASSERT_FALSE(SystemHoldsTheArt()) << "the foreign realisation left the art's colours";
    SetForegroundWindow(m_pParent->Handle());
    ASSERT_EQ(GetForegroundWindow(), m_pParent->Handle());
    m_pWnd->SendMessage(WM_QUERYNEWPALETTE);
    EXPECT_TRUE(SystemHoldsTheArt()) << "the window's palette was not realised";
    EXPECT_EQ_OR_WINE(1, 0, NewPaints(), kKeepsTheEntriesPlaces);
}

} // namespace
