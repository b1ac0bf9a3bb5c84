#include "gdi/Screen.h"
#include "HeadlessScreen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gdi {

namespace {

const int kDefaultBits = 32;
const int kDefaultWidth = 1024;
const int kDefaultHeight = 768;

bool IsScreenDepth(int nBits) {
    return nBits == 8 || nBits == 32;
}

std::unique_ptr<Screen>& TheOpenScreen() {
    static std::unique_ptr<Screen>* pScreen = new std::unique_ptr<Screen>;
    return *pScreen;
}

int DepthFromEnvironment() {
    const char* pszDepth = std::getenv("QUIBEL_SCREEN_DEPTH");
    if (pszDepth == nullptr || *pszDepth == '\0')
        return kDefaultBits;
    int nBits = std::atoi(pszDepth);
    if (IsScreenDepth(nBits))
        return nBits;
    std::fprintf(stderr, "QUIBEL_SCREEN_DEPTH=%s is neither 8 nor 32: the screen has %d bits\n",
                 pszDepth, kDefaultBits);
    return kDefaultBits;
}

void SizeFromEnvironment(int* pWidth, int* pHeight) {
    *pWidth = kDefaultWidth;
    *pHeight = kDefaultHeight;
    const char* pszSize = std::getenv("QUIBEL_SCREEN");
    if (pszSize == nullptr || *pszSize == '\0')
        return;
    int nWidth = 0;
    int nHeight = 0;
    char cEnd = 0;
    if (std::sscanf(pszSize, "%dx%d%c", &nWidth, &nHeight, &cEnd) == 2 && nWidth > 0 &&
        nHeight > 0) {
        *pWidth = nWidth;
        *pHeight = nHeight;
        return;
    }
    std::fprintf(stderr, "QUIBEL_SCREEN=%s is not WIDTHxHEIGHT: the screen is %dx%d\n", pszSize,
                 kDefaultWidth, kDefaultHeight);
}

ScreenOpener g_pfnOpener = nullptr;

} // namespace

Screen::Screen(int nBits, int nWidth, int nHeight)
    : m_nBits(nBits), m_pFrame(std::make_unique<Bitmap>(nWidth, nHeight, nBits)) {}

void Screen::Resize(int nWidth, int nHeight) {
    if (nWidth > 0 && nHeight > 0 && (nWidth != Width() || nHeight != Height()))
        m_pFrame = std::make_unique<Bitmap>(nWidth, nHeight, m_nBits);
}

void SetScreenOpener(ScreenOpener pfnOpener) {
    g_pfnOpener = pfnOpener;
}

Screen& TheScreen() {
    std::unique_ptr<Screen>& pScreen = TheOpenScreen();
    if (pScreen == nullptr && g_pfnOpener != nullptr) {
        ScreenOpener pfnOpener = g_pfnOpener;
        g_pfnOpener = nullptr;
        pfnOpener();
    }
    if (pScreen == nullptr) {
        int nWidth = 0;
        int nHeight = 0;
        SizeFromEnvironment(&nWidth, &nHeight);
        pScreen = std::make_unique<Screen>(DepthFromEnvironment(), nWidth, nHeight);
    }
    return *pScreen;
}

} // namespace gdi

BOOL OpenHeadlessScreen(int nBitsPixel, int nWidth, int nHeight) {
    std::unique_ptr<gdi::Screen>& pScreen = gdi::TheOpenScreen();
    if (pScreen != nullptr || !gdi::IsScreenDepth(nBitsPixel) || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    pScreen = std::make_unique<gdi::Screen>(nBitsPixel, nWidth, nHeight);
    return TRUE;
}
