// The About box: the logo is loaded without a mask and painted one pixel inside the
// top-left corner of the hidden frame control 1003.
#include "AboutDlg.h"
#include "Display.h"
#include "PixelGrab.h"
#include "ResourceBytes.h"
#include "ScriptedDialogs.h"
#include "WinApp.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using testsupport::Click;
using testsupport::PixelGrab;
using testsupport::ScriptedDialogs;
using testsupport::WhenIdle;

const int kLogoWidth = 110;
const int kLogoHeight = 120;

// The logo as the system decodes it, pixel by pixel in picture coordinates.
class LogoPixels {
public:
    LogoPixels() : m_bytes(testsupport::ResourceBytes(IDB_LOGO)) {
        if (m_bytes.size() < sizeof(BITMAPINFOHEADER))
            return;
        const BITMAPINFO* pInfo = reinterpret_cast<const BITMAPINFO*>(m_bytes.data());
        const BITMAPINFOHEADER& header = pInfo->bmiHeader;
        m_width = header.biWidth;
        m_height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        m_bitCount = header.biBitCount;
        DWORD colours = header.biClrUsed != 0 ? header.biClrUsed : 1u << header.biBitCount;
        m_pixels.emplace(
            PixelGrab::OfDib(pInfo, m_bytes.data() + header.biSize + colours * sizeof(RGBQUAD)));
    }

    LONG m_width = 0;
    LONG m_height = 0;
    WORD m_bitCount = 0;

    // Whether the resource could be read and decoded.
    bool IsValid() const { return m_pixels && m_pixels->IsValid(); }
    COLORREF At(int x, int y) const { return m_pixels->At(x, y); }

private:
    std::vector<BYTE> m_bytes;
    std::optional<PixelGrab> m_pixels;
};

// The frame control's rectangle in the dialog's client coordinates.
RECT FrameRect(HWND hDlg) {
    RECT rc = {};
    GetWindowRect(GetDlgItem(hDlg, IDC_LOGO_FRAME), &rc);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Pixels of the About box around the frame's top-left corner, read once painted,
// and the colours the logo's corner pixels should show there.
struct Painted {
    RECT rcFrame = {};
    BOOL bFrameVisible = TRUE;
    bool bPalette = false;
    COLORREF corner = CLR_INVALID;      // the frame's top-left pixel
    COLORREF aboveLogo = CLR_INVALID;   // right of the corner
    COLORREF leftOfLogo = CLR_INVALID;  // below the corner
    COLORREF logoTopLeft = CLR_INVALID; // one pixel right of and below the corner
    COLORREF logoBottomRight = CLR_INVALID;
    COLORREF beyondLogo = CLR_INVALID; // diagonally past the logo's last pixel
    COLORREF expectedTopLeft = CLR_INVALID;
    COLORREF expectedBottomRight = CLR_INVALID;
};

// A palette display shows a colour the palette lacks as the nearest one it has.
COLORREF Shown(HDC hDC, bool bPalette, COLORREF colour) {
    return bPalette ? GetNearestColor(hDC, colour) : colour;
}

Painted ReadPainted(HWND hDlg, const LogoPixels& logo) {
    Painted p;
    p.rcFrame = FrameRect(hDlg);
    p.bFrameVisible = IsWindowVisible(GetDlgItem(hDlg, IDC_LOGO_FRAME));
    HDC hDC = GetDC(hDlg);
    p.bPalette = testsupport::IsPaletteDisplay();
    int x = p.rcFrame.left, y = p.rcFrame.top;
    p.corner = GetPixel(hDC, x, y);
    p.aboveLogo = GetPixel(hDC, x + 1, y);
    p.leftOfLogo = GetPixel(hDC, x, y + 1);
    p.logoTopLeft = GetPixel(hDC, x + 1, y + 1);
    p.logoBottomRight = GetPixel(hDC, x + kLogoWidth, y + kLogoHeight);
    p.beyondLogo = GetPixel(hDC, x + kLogoWidth + 1, y + kLogoHeight + 1);
    p.expectedTopLeft = Shown(hDC, p.bPalette, logo.At(0, 0));
    p.expectedBottomRight = Shown(hDC, p.bPalette, logo.At(kLogoWidth - 1, kLogoHeight - 1));
    ReleaseDC(hDlg, hDC);
    return p;
}

class AboutDlgTest : public testing::Test {
protected:
    void SetUp() override { m_app.InitApplication(GetModuleHandleA(nullptr), 1, m_argv); }

    char m_szProgram[16] = "about.exe";
    char* m_argv[2] = {m_szProgram, nullptr};
    CWinApp m_app;
};

TEST_F(AboutDlgTest, LogoIsLoadedWithoutMaskDuringInitialisation) {
    BOOL bLoaded = FALSE, bMask = TRUE;
    SIZE size = {0, 0};
    ScriptedDialogs script([&](CDialog* pDlg) {
        auto* pAbout = dynamic_cast<CAboutDlg*>(pDlg);
        ASSERT_NE(pAbout, nullptr);
        bLoaded = pAbout->m_bmpLogo.m_bLoaded;
        bMask = pAbout->m_bmpLogo.m_bMask;
        size = pAbout->m_bmpLogo.m_sizeBitmap;
        pDlg->EndDialog(IDOK);
    });
    CAboutDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(script.Opened(), std::vector<UINT>{IDD_ABOUTBOX});
    EXPECT_TRUE(bLoaded) << "logo " << IDB_LOGO << " not loaded";
    EXPECT_FALSE(bMask) << "the logo needs no mask";
    EXPECT_EQ(size.cx, kLogoWidth);
    EXPECT_EQ(size.cy, kLogoHeight);
}

TEST_F(AboutDlgTest, LogoTopLeftPixelLandsOneInsideTheFrameCorner) {
    LogoPixels logo;
    ASSERT_TRUE(logo.IsValid()) << "bitmap resource " << IDB_LOGO << " could not be decoded";
    ASSERT_EQ(logo.m_width, kLogoWidth);
    ASSERT_EQ(logo.m_height, kLogoHeight);
    ASSERT_EQ(logo.m_bitCount, 8);
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(logo.At(0, 0), background)
        << "the logo's top-left pixel must differ from the dialog's background for this check";

    Painted painted;
    ScriptedDialogs script([&](CDialog* pDlg) {
        HWND hDlg = pDlg->m_hWnd;
        WhenIdle([&, hDlg] {
            painted = ReadPainted(hDlg, logo);
            Click(hDlg, IDOK);
        });
    });
    CAboutDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(script.Opened(), std::vector<UINT>{IDD_ABOUTBOX});

    EXPECT_FALSE(painted.bFrameVisible) << "control " << IDC_LOGO_FRAME << " only marks the place";
    ASSERT_LT(painted.rcFrame.left, painted.rcFrame.right);
    EXPECT_EQ(painted.logoTopLeft, painted.expectedTopLeft)
        << "pixel (1, 1) inside the frame should be the logo's (0, 0)";
    EXPECT_EQ(painted.logoBottomRight, painted.expectedBottomRight)
        << "the logo's bottom-right pixel, at (110, 120) inside the frame";
    // The pixels just outside the logo belong to the dialog's background.
    const COLORREF outside[] = {painted.corner, painted.aboveLogo, painted.leftOfLogo,
                                painted.beyondLogo};
    const char* names[] = {"the frame's corner", "right of the corner", "below the corner",
                           "past the logo's bottom-right"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(outside[i], painted.expectedTopLeft) << names[i] << " shows the logo's colour";
        // A palette display dithers the background's colour, which it lacks.
        if (!painted.bPalette) {
            EXPECT_EQ(outside[i], background) << names[i] << " is not the background";
        }
    }
}

struct EndCase {
    const char* pszName;
    INT_PTR result;
};

class AboutDlgEndTest : public AboutDlgTest, public testing::WithParamInterface<EndCase> {};

TEST_P(AboutDlgEndTest, EndsWith) {
    const std::string name = GetParam().pszName;
    ScriptedDialogs script([&](CDialog* pDlg) {
        HWND hDlg = pDlg->m_hWnd;
        if (name == "OkButton")
            Click(hDlg, IDOK);
        else if (name == "EscapeKey")
            PostMessageA(GetDlgItem(hDlg, IDOK), WM_KEYDOWN, VK_ESCAPE, 1);
        else
            PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    CAboutDlg dlg;
    EXPECT_EQ(dlg.DoModal(), GetParam().result) << name;
}

INSTANTIATE_TEST_SUITE_P(Endings, AboutDlgEndTest,
                         testing::Values(EndCase{"OkButton", IDOK}, EndCase{"EscapeKey", IDCANCEL},
                                         EndCase{"CloseBox", IDCANCEL}),
                         [](const testing::TestParamInfo<EndCase>& c) {
                             return std::string(c.param.pszName);
                         });

} // namespace
