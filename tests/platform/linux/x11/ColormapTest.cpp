// The colormap of a palette visual's window: at depth 8 its 256 cells read back as
// stored, only changed cells are stored again, it is the window's and is installed for
// an override-redirect window, and the presenter's pixels show the cells' colours. At
// depth 24 there is no such colormap to make.

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "Surfaces.h"
#include "TestWindow.h"
#include "XTestDisplay.h"
#include "x11/PaletteColormap.h"
#include "x11/Presenter.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using namespace xtest;

namespace {

// Distinct colours in every cell.
x11::CellColours Spread() {
    x11::CellColours colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                                  static_cast<BYTE>(i * 7), 0};
    return colours;
}

std::string Shown(const XColor& cell) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x %04x %04x", cell.red, cell.green, cell.blue);
    return text;
}

class PaletteColormapTest : public OnTestDisplay {
protected:
    void SetUp() override {
        OnTestDisplay::SetUp();
        if (HasFatalFailure())
            return;
        if (!IsPaletteDisplay())
            GTEST_SKIP() << "a true colour display has no colormap cells to store";
        m_format = DefaultFormat(D());
    }

    std::unique_ptr<TestWindow> MakeWindow(bool bOverrideRedirect) {
        return std::make_unique<TestWindow>(
            D(), WindowSpec{m_format.pVisual, 8, 32, 16, 0, bOverrideRedirect});
    }

    // Every cell against the colours; a message naming the first cells that differ.
    std::string CellDifferences(Colormap colormap, const x11::CellColours& colours) {
        XColor cells[256];
        for (int i = 0; i < 256; ++i)
            cells[i].pixel = static_cast<unsigned long>(i);
        XQueryColors(D(), colormap, cells, 256);
        std::string text;
        int nDiffering = 0;
        for (size_t i = 0; i < 256; ++i) {
            XColor expected{};
            expected.red = static_cast<unsigned short>(colours[i].peRed * 257);
            expected.green = static_cast<unsigned short>(colours[i].peGreen * 257);
            expected.blue = static_cast<unsigned short>(colours[i].peBlue * 257);
            if (Shown(cells[i]) == Shown(expected))
                continue;
            if (++nDiffering <= 4)
                text += " cell " + std::to_string(i) + " is " + Shown(cells[i]) + ", expected " +
                        Shown(expected) + ";";
        }
        return nDiffering == 0 ? "" : std::to_string(nDiffering) + " cells differ:" + text;
    }

    x11::VisualFormat m_format{};
};

TEST_F(PaletteColormapTest, StoresOnlyTheCellsThatChanged) {
    std::unique_ptr<TestWindow> pWindow = MakeWindow(true);
    x11::PaletteColormap colormap(D(), pWindow->Id(), m_format);
    // What the cells must hold after each step; a colour written past the colormap
    // (another client's) shows which cells a store left alone.
    x11::CellColours expected = Spread();
    x11::CellColours palette = Spread();
    struct Step {
        const char* name;
        std::function<void()> change;
        int nStored;
        int nRequests;
    } steps[] = {
        {"the first store", [] {}, 256, 1},
        {"the same colours again", [] {}, 0, 1},
        {"three cells changed",
         [&] {
             for (size_t i : {3u, 100u, 255u})
                 palette[i] = PALETTEENTRY{1, 2, static_cast<BYTE>(i), 0};
             expected = palette;
         },
         3, 2},
        {"only a flag changed", [&] { palette[7].peFlags = PC_NOCOLLAPSE; }, 0, 2},
        {"cell 50 written by another client, cell 51 changed",
         [&] {
             XColor foreign{};
             foreign.pixel = 50;
             foreign.red = 0x1111;
             foreign.green = 0x2222;
             foreign.blue = 0x3333;
             foreign.flags = DoRed | DoGreen | DoBlue;
             XStoreColor(D(), colormap.Id(), &foreign);
             expected[50] = PALETTEENTRY{0x11, 0x22, 0x33, 0};
             palette[51] = PALETTEENTRY{9, 8, 7, 0};
             expected[51] = palette[51];
         },
         1, 3},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(colormap.Store(palette), step.nStored) << step.name << ": cells stored";
        EXPECT_EQ(colormap.Requests(), step.nRequests) << step.name << ": XStoreColors requests";
        EXPECT_EQ(CellDifferences(colormap.Id(), expected), "") << step.name;
    }
}

TEST_F(PaletteColormapTest, IsTheWindowsAndInstalledForAnOverrideRedirectWindow) {
    struct {
        const char* name;
        bool bOverrideRedirect;
        bool bInstalled;
    } cases[] = {{"override-redirect window", true, true},
                 {"managed window (its window manager installs it)", false, false}};
    for (const auto& c : cases) {
        std::unique_ptr<TestWindow> pWindow = MakeWindow(c.bOverrideRedirect);
        x11::PaletteColormap colormap(D(), pWindow->Id(), m_format);
        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(D(), pWindow->Id(), &attributes), 0) << c.name;
        EXPECT_EQ(attributes.colormap, colormap.Id()) << c.name << ": the window's colormap";
        int nInstalled = 0;
        Colormap* pInstalled = XListInstalledColormaps(D(), DefaultRootWindow(D()), &nInstalled);
        bool bFound = false;
        for (int i = 0; i < nInstalled; ++i)
            bFound = bFound || pInstalled[i] == colormap.Id();
        XFree(pInstalled);
        EXPECT_EQ(bFound, c.bInstalled) << c.name << ": installed";
    }
}

TEST_F(PaletteColormapTest, HoldsTheSystemPalettesStaticColoursInTheirCells) {
    std::unique_ptr<TestWindow> pWindow = MakeWindow(true);
    x11::PaletteColormap colormap(D(), pWindow->Id(), m_format);
    const gdi::SystemPalette system;
    x11::CellColours colours = x11::ColoursOf(system);
    for (int i = 0; i < gdi::kStaticColours; ++i) {
        const int nCell = i < 10 ? i : 236 + i;
        const COLORREF colour = gdi::StaticColour(i);
        const PALETTEENTRY& entry = colours[static_cast<size_t>(nCell)];
        EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), colour) << "cell " << nCell;
    }
    colormap.Store(colours);
    EXPECT_EQ(CellDifferences(colormap.Id(), colours), "");
}

// What a person sees: the presenter's pixel values are cells, the cells the colours.
TEST_F(PaletteColormapTest, PresentedIndicesShowTheirCellsColours) {
    std::unique_ptr<TestWindow> pWindow = MakeWindow(true);
    x11::PaletteColormap colormap(D(), pWindow->Id(), m_format);
    const x11::CellColours colours = Spread();
    colormap.Store(colours);
    gdi::Bitmap surface(32, 16, 8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            surface.SetPixel(x, y, static_cast<DWORD>(y * 16 + x / 2));
    x11::Presenter presenter(D(), pWindow->Id(), m_format, 32, 16);
    presenter.Put(surface, RECT{0, 0, 32, 16});
    const std::vector<unsigned long> pixels = WindowPixels(D(), pWindow->Id(), 32, 16);
    ASSERT_EQ(pixels.size(), 512u);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; x += 2) {
            XColor shown{};
            shown.pixel = pixels[static_cast<size_t>(y * 32 + x)];
            XQueryColor(D(), colormap.Id(), &shown);
            const size_t nIndex = static_cast<size_t>(y * 16 + x / 2);
            EXPECT_EQ(shown.pixel, nIndex) << "pixel (" << x << "," << y << ")";
            EXPECT_EQ(shown.red >> 8, colours[nIndex].peRed) << "pixel (" << x << "," << y << ")";
            EXPECT_EQ(shown.green >> 8, colours[nIndex].peGreen)
                << "pixel (" << x << "," << y << ")";
            EXPECT_EQ(shown.blue >> 8, colours[nIndex].peBlue) << "pixel (" << x << "," << y << ")";
        }
}

class TrueColourColormapTest : public OnTestDisplay {};

TEST_F(TrueColourColormapTest, IsNotMadeForATrueColourWindow) {
    if (IsPaletteDisplay())
        GTEST_SKIP() << "the palette display's default visual has colormap cells";
    const x11::VisualFormat format = DefaultFormat(D());
    TestWindow window(D(), WindowSpec{format.pVisual, format.nDepth, 8, 8, 0, true});
    EXPECT_THROW(x11::PaletteColormap(D(), window.Id(), format), std::invalid_argument);
}

} // namespace
