// gdi-bench SHEET.bmp
//
// The graphics layer's figures on the screen it runs on, through the framework's
// graphics classes only, so that the same source measures the system's layer (under
// Wine) and our own (natively, on the headless screen):
//   - the four transfers of an animation tick on contexts kept from tick to tick
//     (TickTransfers.h), beside memcpy of the bytes they write;
//   - the bitmap loader's conversion of the frame sheet in SHEET.bmp (an 8-bit bitmap
//     file, as the art generator writes frames_full.bmp): SetDIBits into a bitmap in the
//     screen's format and into the one-bit mask, through the sheet's realised palette.
// Medians over many runs, the kinds interleaved in rounds. Prints one "name value" line
// per figure (times in microseconds) and returns 0; 1, with "error" lines, when the
// sheet cannot be read or a graphics call fails; 2 on a wrong command line.
#include "FrameSheet.h"
#include "Samples.h"
#include "SteadyClock.h"
#include "TickTransfers.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

// The saver's grid of the full frame sheet.
const int kColumns = 9;
const int kRows = 4;

const int kRounds = 8;
const int kTickRuns = 250;     // per round, of the transfers and of memcpy
const int kConversionRuns = 8; // per round, of each conversion

// The screen's context, taken from the system and given back.
class CScreenDC : public CDC {
public:
    CScreenDC() { Attach(::GetDC(nullptr)); }
    ~CScreenDC() override { ::ReleaseDC(nullptr, Detach()); }
};

void Print(const char* pszName, double dValue) {
    std::printf("%s %.2f\n", pszName, dValue);
}

// What failed, each kind printed once.
class CErrors {
public:
    void Check(bool bDone, const char* pszWhat) {
        if (!bDone && m_reported.insert(pszWhat).second)
            std::printf("error %s failed\n", pszWhat);
    }
    bool Any() const { return !m_reported.empty(); }

private:
    std::set<std::string> m_reported;
};

// The screen, the frame sheet's bitmaps, the transfers and their timings.
class CGdiBench {
public:
    explicit CGdiBench(CFrameSheet& sheet) : m_sheet(sheet) {}

    // Makes the bitmaps and converts the sheet once for the transfers to draw from;
    // false when something could not be made.
    bool Prepare();
    // Each kind of run in turn.
    void RunRound();
    void PrintFigures() const;
    bool Failed() const { return m_errors.Any(); }

private:
    double TimeConversion(CBitmap& target, int (CFrameSheet::*pfnConvert)(CBitmap&));
    void PrintTicks() const;
    void PrintConversions() const;

    CFrameSheet& m_sheet;
    CErrors m_errors;
    CScreenDC m_dcScreen;
    // The transfers draw from the first pair; the timed conversions go into the
    // second, which is selected into no context.
    CBitmap m_image, m_mask, m_convertedImage, m_convertedMask;
    // Declared after the bitmaps, so that it lets go of them before they are deleted.
    std::unique_ptr<CTickTransfers> m_pTransfers;
    TransferSamples m_ticks;
    CSamples m_copies;
    CSamples m_imageConversions;
    CSamples m_maskConversions;
};

// The sheet's bitmaps in the formats the loader makes: the screen's, and one bit.
BOOL MakeSheetBitmaps(CDC& dcScreen, const CFrameSheet& sheet, CBitmap& image, CBitmap& mask) {
    return image.CreateCompatibleBitmap(&dcScreen, sheet.Width(), sheet.Height()) &&
           mask.CreateBitmap(sheet.Width(), sheet.Height(), 1, 1, nullptr);
}

bool CGdiBench::Prepare() {
    m_errors.Check(m_dcScreen.GetSafeHdc() != nullptr, "GetDC of the screen");
    m_errors.Check(m_sheet.MakePalette() != FALSE, "the frame sheet's palette");
    m_errors.Check(MakeSheetBitmaps(m_dcScreen, m_sheet, m_image, m_mask) &&
                       MakeSheetBitmaps(m_dcScreen, m_sheet, m_convertedImage, m_convertedMask),
                   "making the frame sheet's bitmaps");
    if (m_errors.Any())
        return false;
    TimeConversion(m_image, &CFrameSheet::ConvertImage);
    TimeConversion(m_mask, &CFrameSheet::ConvertMask);
    const SheetGrid grid = {
        {m_sheet.Width() / kColumns, m_sheet.Height() / kRows}, kColumns, kColumns * kRows};
    m_pTransfers = std::make_unique<CTickTransfers>(m_dcScreen, m_image, m_mask, grid);
    return true;
}

void CGdiBench::RunRound() {
    for (int i = 0; i < kTickRuns; ++i)
        m_errors.Check(m_pTransfers->Run(&m_ticks) != FALSE, "a transfer of the tick");
    for (int i = 0; i < kTickRuns; ++i)
        m_pTransfers->RunMemcpy(&m_copies);
    for (int i = 0; i < kConversionRuns; ++i)
        m_imageConversions.Add(TimeConversion(m_convertedImage, &CFrameSheet::ConvertImage));
    for (int i = 0; i < kConversionRuns; ++i)
        m_maskConversions.Add(TimeConversion(m_convertedMask, &CFrameSheet::ConvertMask));
}

double CGdiBench::TimeConversion(CBitmap& target, int (CFrameSheet::*pfnConvert)(CBitmap&)) {
    double t0 = SteadyMicroseconds();
    int nLines = (m_sheet.*pfnConvert)(target);
    double dElapsed = SteadyMicroseconds() - t0;
    m_errors.Check(nLines == m_sheet.Height(), "SetDIBits of the frame sheet");
    return dElapsed;
}

void CGdiBench::PrintFigures() const {
    Print("bits_per_pixel", m_dcScreen.GetDeviceCaps(BITSPIXEL));
    Print("screen_width", m_dcScreen.GetDeviceCaps(HORZRES));
    Print("screen_height", m_dcScreen.GetDeviceCaps(VERTRES));
    PrintTicks();
    PrintConversions();
}

void CGdiBench::PrintTicks() const {
    Print("cell_width", m_sheet.Width() / kColumns);
    Print("cell_height", m_sheet.Height() / kRows);
    Print("dirty_width", m_pTransfers->DirtyWidth());
    Print("dirty_height", m_pTransfers->DirtyHeight());
    Print("transfer_bytes", static_cast<double>(m_pTransfers->BytesWritten()));
    Print("transfers_us", m_ticks.all.Median());
    Print("transfers_p90_us", m_ticks.all.Quantile(0.9));
    Print("transfer_background_us", m_ticks.background.Median());
    Print("transfer_mask_us", m_ticks.mask.Median());
    Print("transfer_frame_us", m_ticks.frame.Median());
    Print("transfer_screen_us", m_ticks.screen.Median());
    Print("memcpy_us", m_copies.Median());
    Print("transfers_per_memcpy", m_ticks.all.Median() / m_copies.Median());
}

void CGdiBench::PrintConversions() const {
    Print("sheet_width", m_sheet.Width());
    Print("sheet_height", m_sheet.Height());
    Print("sheet_rle8", m_sheet.Compression() == BI_RLE8 ? 1 : 0);
    Print("sheet_pixel_bytes", m_sheet.PixelBytes());
    Print("sheet_image_us", m_imageConversions.Median());
    Print("sheet_mask_us", m_maskConversions.Median());
}

int Measure(CFrameSheet& sheet) {
    CGdiBench bench(sheet);
    if (!bench.Prepare())
        return 1;
    for (int nRound = 0; nRound < kRounds; ++nRound)
        bench.RunRound();
    bench.PrintFigures();
    return bench.Failed() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gdi-bench SHEET.bmp\n");
        return 2;
    }
    CFrameSheet sheet;
    std::string strProblem = sheet.Read(argv[1]);
    if (!strProblem.empty()) {
        std::printf("error %s\n", strProblem.c_str());
        return 1;
    }
    int nResult = Measure(sheet);
    std::fflush(stdout);
    return nResult;
}
