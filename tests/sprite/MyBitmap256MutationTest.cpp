// Damaged copies of the program's own bitmaps (the frame sheets 133 and 131 and the
// logo 135), each loaded from memory that ends exactly where a no-access page begins
// and from a file. Every load ends in TRUE or FALSE with the message the loader
// documents ("Not a 256 colour bitmap" exactly when a whole header has biBitCount
// other than 8, nothing else), none faults, and every picture that loads is drawn
// whole, transparent and as a silhouette. The RLE8 inputs of the small pictures also go
// straight to the system's conversion with their pixel data flush against the page, to
// show that it reads no further than biSizeImage.
#include "DibMutants.h"
#include "FaultReport.h"
#include "MyBitmap256TestSupport.h"
#include "ResourceBytes.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace bmp256test;
using namespace mutants;

namespace {

const char kNot256[] = "Not a 256 colour bitmap";
const size_t kMaxReported = 25;
const size_t kPixelStart = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

// The input being loaded, named when a fault ends the program.
std::string g_current;

struct Tally {
    size_t nInputs = 0;
    size_t nMemoryLoaded = 0;
    size_t nMemoryRefused = 0;
    size_t nFileLoaded = 0;
    size_t nFileRefused = 0;
    size_t nMessages = 0;
    size_t nDecodedDirectly = 0;
    size_t nFailures = 0;
    std::string report;
    double slowest = 0.0;
    std::string strSlowest;

    void Print(const char* label, double seconds) const {
        std::printf("[ mutants  ] %s: %zu inputs; from memory %zu loaded, %zu refused; "
                    "from a file %zu loaded, %zu refused; %zu messages; %zu RLE8 streams "
                    "converted by the system straight from guarded memory; %.1f s\n",
                    label, nInputs, nMemoryLoaded, nMemoryRefused, nFileLoaded, nFileRefused,
                    nMessages, nDecodedDirectly, seconds);
        if (!strSlowest.empty())
            std::printf("[ mutants  ] slowest: %s, %.3f s\n", strSlowest.c_str(), slowest);
        std::fflush(stdout);
    }
};

// Loads inputs one after another into the same object, so that each load also
// releases what the one before made.
class MutantRunner {
public:
    MutantRunner(BOOL bMask, bool bDecodeDirectly)
        : m_bMask(bMask), m_bDecodeDirectly(bDecodeDirectly), m_canvas(512, 256) {}

    void Run(const Mutant& mutant) {
        g_current = "loading " + mutant.name;
        ++m_tally.nInputs;
        auto start = std::chrono::steady_clock::now();
        LoadFromMemory(mutant);
        LoadFromFile(mutant);
        if (m_bDecodeDirectly && mutant.bRle8Stream)
            DecodeDirectly(mutant);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() > m_tally.slowest) {
            m_tally.slowest = took.count();
            m_tally.strSlowest = mutant.name;
        }
        g_current.clear();
    }
    const Tally& Result() const { return m_tally; }

private:
    void LoadFromMemory(const Mutant& mutant) {
        GuardedBytes bytes(mutant.bytes);
        if (!bytes.EndIsGuarded())
            return Fail(mutant.name + ": the test could not guard the bytes' end");
        size_t nBefore = m_messages.Messages().size();
        Handles before = HandlesOf(m_bitmap);
        BOOL bResult = m_bitmap.LoadFromMemory(bytes.Data(), bytes.Size(), m_bMask);
        ++(bResult ? m_tally.nMemoryLoaded : m_tally.nMemoryRefused);
        Check(mutant, "from memory", bResult, mutant.memory, nBefore, before);
    }

    void LoadFromFile(const Mutant& mutant) {
        if (!m_file.Write(dib::FileFromPacked(mutant.bytes, static_cast<DWORD>(kPixelStart))))
            return Fail(mutant.name + ": the test could not write " + m_file.Path());
        size_t nBefore = m_messages.Messages().size();
        Handles before = HandlesOf(m_bitmap);
        BOOL bResult = m_bitmap.LoadBitmap(m_file.Path(), m_bMask);
        ++(bResult ? m_tally.nFileLoaded : m_tally.nFileRefused);
        Check(mutant, "from a file", bResult, mutant.file, nBefore, before);
    }

    // before: the graphics objects of the load before, which this one must delete.
    void Check(const Mutant& mutant, const char* how, BOOL bResult, Outcome want, size_t nBefore,
               const Handles& before) {
        std::string what = mutant.name + " " + how;
        CheckMessages(what, mutant.bytes, nBefore);
        if (!AllDeleted(before, HandlesOf(m_bitmap)))
            Fail(what + ": the previous picture's palette or bitmaps still exist");
        if (want != Outcome::Either && (bResult != FALSE) != (want == Outcome::Loads))
            Fail(what + ": " + (bResult ? "loaded" : "refused") + ", want " + OutcomeName(want));
        if (bResult)
            CheckLoaded(what, HeaderOf(mutant.bytes));
        else
            CheckEmpty(what);
    }

    void CheckMessages(const std::string& what, const Bytes& bytes, size_t nBefore) {
        const std::vector<CaughtMessage>& messages = m_messages.Messages();
        size_t nShown = messages.size() - nBefore;
        m_tally.nMessages += nShown;
        bool bWant = HasCompleteHeader(bytes) && HeaderOf(bytes).biBitCount != 8;
        bool bRight =
            nShown == (bWant ? 1u : 0u) && (nShown == 0 || messages.back().text == kNot256);
        if (bRight)
            return;
        std::string shown;
        for (size_t i = nBefore; i < messages.size(); ++i)
            shown += " \"" + messages[i].text + "\"";
        Fail(what + ": messages" + (shown.empty() ? " none" : shown) + ", want " +
             (bWant ? std::string("\"") + kNot256 + "\"" : "none"));
    }

    void CheckLoaded(const std::string& what, const BITMAPINFOHEADER& header) {
        if (!m_bitmap.m_bLoaded || m_bitmap.m_pBitmap == nullptr ||
            m_bitmap.m_pPalette == nullptr || (m_bMask && m_bitmap.m_pMask == nullptr))
            Fail(what + ": TRUE, but the object lacks its palette, bitmap or mask");
        if (m_bitmap.m_sizeBitmap.cx != header.biWidth ||
            m_bitmap.m_sizeBitmap.cy != header.biHeight)
            Fail(what + ": size " + std::to_string(m_bitmap.m_sizeBitmap.cx) + " x " +
                 std::to_string(m_bitmap.m_sizeBitmap.cy) + ", want the header's " +
                 std::to_string(header.biWidth) + " x " + std::to_string(header.biHeight));
        Draw(what);
    }

    void CheckEmpty(const std::string& what) {
        if (m_bitmap.m_bLoaded || m_bitmap.m_pBitmap != nullptr || m_bitmap.m_pPalette != nullptr ||
            m_bitmap.m_pMask != nullptr)
            Fail(what + ": FALSE, but the object is not empty");
    }

    void Draw(const std::string& what) {
        int cx = m_bitmap.m_sizeBitmap.cx;
        int cy = m_bitmap.m_sizeBitmap.cy;
        if (!m_bitmap.DrawBitmap(&m_canvas.DC(), 0, 0, cx, cy, 0, 0, FALSE) ||
            !m_bitmap.DrawBitmap(&m_canvas.DC(), 0, 0, cx, cy, 0, 0, TRUE))
            Fail(what + ": DrawBitmap gave FALSE");
    }

    // The system's RLE8 conversion, given the pixel data of exactly biSizeImage bytes
    // flush against a no-access page.
    void DecodeDirectly(const Mutant& mutant) {
        const Bytes& bytes = mutant.bytes;
        BITMAPINFOHEADER header = HeaderOf(bytes);
        std::uint64_t nStart = std::uint64_t(header.biSize) + 256 * sizeof(RGBQUAD);
        if (!HasCompleteHeader(bytes) || header.biCompression != BI_RLE8 ||
            header.biSizeImage == 0 || nStart + header.biSizeImage > bytes.size() ||
            header.biWidth < 1 || header.biWidth > 4096 || header.biHeight < 1 ||
            header.biHeight > 4096)
            return;
        Bytes info(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nStart));
        GuardedBytes pixels(bytes.data() + nStart, header.biSizeImage);
        if (!pixels.EndIsGuarded())
            return Fail(mutant.name + ": the test could not guard the pixel data's end");
        HDC hScreen = GetDC(nullptr);
        HBITMAP hColour = CreateCompatibleBitmap(hScreen, header.biWidth, header.biHeight);
        ReleaseDC(nullptr, hScreen);
        HBITMAP hMono = CreateBitmap(header.biWidth, header.biHeight, 1, 1, nullptr);
        HDC hDC = CreateCompatibleDC(nullptr);
        UINT nRows = static_cast<UINT>(header.biHeight);
        const BITMAPINFO* pInfo = reinterpret_cast<const BITMAPINFO*>(info.data());
        SetDIBits(hDC, hColour, 0, nRows, pixels.Data(), pInfo, DIB_RGB_COLORS);
        SetDIBits(hDC, hMono, 0, nRows, pixels.Data(), pInfo, DIB_RGB_COLORS);
        DeleteDC(hDC);
        DeleteObject(hMono);
        DeleteObject(hColour);
        ++m_tally.nDecodedDirectly;
    }

    void Fail(const std::string& text) {
        if (++m_tally.nFailures <= kMaxReported)
            m_tally.report += text + "\n";
    }

    BOOL m_bMask;
    bool m_bDecodeDirectly;
    MessageCatcher m_messages;
    CMyBitmap256 m_bitmap;
    // One file, written anew for every input.
    TempFile m_file;
    Canvas m_canvas;
    Tally m_tally;
};

struct Picture {
    UINT nId;
    const char* label;
    BOOL bMask;
    Density compressed;
    bool bDecodeDirectly;
    bool bUncompressedToo;
    Density uncompressed;
};

// Steps: pixel cuts, cuts with a true biSizeImage, RLE8 codes damaged, random inputs.
// The large sheet costs about ten times as much per load, so it gets fewer.
const Picture kPictures[] = {
    {IDB_FRAMES_PREVIEW,
     "preview sheet 133",
     TRUE,
     {16, 150, 100, 200},
     true,
     true,
     {97, 0, 0, 100}},
    {IDB_LOGO, "logo 135", FALSE, {8, 60, 25, 300}, true, true, {53, 0, 0, 100}},
    {IDB_FRAMES_FULL, "full-screen sheet 131", TRUE, {64, 20011, 5003, 20}, false, false, {}},
};

// Each picture has a program of its own (QUIBEL_MUTATED_BITMAP names it), so that
// each stays within its time.
const Picture* ThisProgramsPicture() {
    for (const Picture& picture : kPictures)
        if (picture.nId == QUIBEL_MUTATED_BITMAP)
            return &picture;
    return nullptr;
}

TEST(MyBitmap256Mutation, EveryDamagedCopyLoadsOrIsRefusedAsDocumented) {
    testsupport::ReportFaultsDuring(g_current);
    const Picture* pPicture = ThisProgramsPicture();
    ASSERT_NE(pPicture, nullptr) << "no picture " << QUIBEL_MUTATED_BITMAP;
    const Picture& picture = *pPicture;
    Bytes base = testsupport::ResourceBytes(picture.nId);
    ASSERT_GE(base.size(), kPixelStart + 2) << "no bitmap resource " << picture.nId;
    ASSERT_EQ(HeaderOf(base).biCompression, DWORD(BI_RLE8)) << picture.label;
    Bytes flat = Uncompressed(base);
    ASSERT_FALSE(flat.empty()) << "the test cannot decode " << picture.label;

    std::vector<Mutant> inputs = MakeMutants(base, picture.label, picture.compressed);
    std::vector<Mutant> more = MakeOtherFormats(base, picture.label);
    inputs.insert(inputs.end(), more.begin(), more.end());
    if (picture.bUncompressedToo) {
        more =
            MakeMutants(flat, std::string(picture.label) + " uncompressed", picture.uncompressed);
        inputs.insert(inputs.end(), more.begin(), more.end());
    }

    auto start = std::chrono::steady_clock::now();
    MutantRunner runner(picture.bMask, picture.bDecodeDirectly);
    for (const Mutant& mutant : inputs)
        runner.Run(mutant);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    const Tally& tally = runner.Result();
    tally.Print(picture.label, took.count());
    EXPECT_EQ(tally.nFailures, 0u) << "first failures:\n" << tally.report;
    EXPECT_GT(tally.nMemoryLoaded, 0u);
    EXPECT_GT(tally.nMemoryRefused, 0u);
}

} // namespace
