// x11-bench: the presenter's cost on the X display it runs on (DISPLAY). A 160 x 160
// rectangle of a surface in the display's format is put into a window 1000 times in a
// row through MIT-SHM (each way of waiting for the server, ShmWait) and through plain
// XPutImage, each round ended by a round trip so that it counts the server's work too,
// beside memcpy of the same bytes. Then the same puts paced as frames are, one every
// half millisecond, timing the put alone. Medians of the rounds, the kinds taking turns.
// Prints the figures and their ratios; exits 1 when the display does not open or its
// visual is refused, or shared memory is not there to measure.
#include "Samples.h"
#include "SteadyClock.h"
#include "x11/Connection.h"
#include "x11/PixelCopy.h"
#include "x11/Presenter.h"
#include "x11/VisualFormat.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kSide = 160;
const int kPuts = 1000;
const int kPacedPuts = 200;
const int kPaceMicroseconds = 500;
const int kRounds = 7;

struct Kind {
    const char* name;
    std::function<void()> run;
    CSamples samples;
};

class Bench {
public:
    Bench(Display* pDisplay, const x11::VisualFormat& format)
        : m_pDisplay(pDisplay), m_format(format), m_nBits(format.bPalette ? 8 : 32),
          m_surface(kSide, kSide, m_nBits) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        m_window = XCreateWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0, kSide, kSide, 0,
                                 format.nDepth, InputOutput, format.pVisual, CWOverrideRedirect,
                                 &attributes);
        XMapRaised(pDisplay, m_window);
        XSync(pDisplay, False);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                m_surface.SetPixel(x, y, static_cast<DWORD>(x * 131 + y * 71));
        // Source and target half a page apart: at a distance of a few bytes modulo 4 KiB
        // the processor stalls its loads behind the stores (measured: 10 times slower
        // for 100 KiB), which would flatter everything compared with memcpy.
        m_nBytes = static_cast<size_t>(kSide * kSide * m_nBits / 8);
        m_buffer.assign(2 * m_nBytes + 3 * 4096, 1);
        m_pFrom = m_buffer.data();
        m_pTo = m_buffer.data() + (m_nBytes + 4096) / 4096 * 4096 + 2048;
    }
    ~Bench() { XDestroyWindow(m_pDisplay, m_window); }

    std::unique_ptr<x11::Presenter> MakePresenter(bool bShared, x11::ShmWait wait) {
        x11::PresenterOptions options;
        options.bAllowShared = bShared;
        options.wait = wait;
        return std::make_unique<x11::Presenter>(m_pDisplay, m_window, m_format, kSide, kSide,
                                                options);
    }
    std::function<void()> Put(x11::Presenter& presenter) {
        return [this, &presenter] { presenter.Put(m_surface, RECT{0, 0, kSide, kSide}); };
    }
    // Puts of a shared bitmap of the presenter (no copy), holding the surface's pixels;
    // with bRoundTrip each waits for the server's answer, which comes once it has read
    // the bitmap. Null when the presenter makes none.
    std::function<void()> PutShared(x11::Presenter& presenter, bool bRoundTrip) {
        if (m_pShared == nullptr) {
            m_pShared = presenter.MakeSharedBitmap(kSide, kSide);
            if (m_pShared == nullptr)
                return nullptr;
            std::memcpy(m_pShared->Data(), m_surface.Data(), m_surface.ByteCount());
        }
        return [this, &presenter, bRoundTrip] {
            presenter.PutBitmap(*m_pShared, RECT{0, 0, kSide, kSide}, 0, 0);
            if (bRoundTrip)
                XSync(m_pDisplay, False);
        };
    }
    // The presenter's own copy, from the surface into page-aligned memory as a shared
    // segment is.
    std::function<void()> PixelCopy() {
        const int nStride = kSide * m_nBits / 8;
        m_image.assign(static_cast<size_t>(nStride * kSide) + 4096, 0);
        unsigned char* pAligned =
            m_image.data() + (4096 - reinterpret_cast<std::uintptr_t>(m_image.data()) % 4096);
        m_pPixelCopy = std::make_unique<x11::PixelCopy>(
            m_format, x11::ImageBits{pAligned, nStride, m_nBits, false});
        return [this] { m_pPixelCopy->Copy(m_surface, RECT{0, 0, kSide, kSide}); };
    }
    std::function<void()> Copy() {
        return [this] {
            std::memcpy(m_pTo, m_pFrom, m_nBytes);
            // Keeps the copy from being left out.
            m_pFrom[m_pTo[7] % m_nBytes] ^= 1;
        };
    }
    size_t Bytes() const { return m_nBytes; }
    void Sync() const { XSync(m_pDisplay, False); }

private:
    Display* m_pDisplay;
    x11::VisualFormat m_format;
    int m_nBits;
    Window m_window;
    gdi::Bitmap m_surface;
    size_t m_nBytes;
    std::vector<unsigned char> m_buffer;
    unsigned char* m_pFrom;
    unsigned char* m_pTo;
    std::vector<unsigned char> m_image;
    std::unique_ptr<x11::PixelCopy> m_pPixelCopy;
    std::unique_ptr<gdi::Bitmap> m_pShared;
};

// The median microseconds of a put in rounds of puts in a row, the last one's server
// work included.
void TimeInARow(Kind& kind, const Bench& bench) {
    bench.Sync();
    const double dStart = SteadyMicroseconds();
    for (int i = 0; i < kPuts; ++i)
        kind.run();
    bench.Sync();
    kind.samples.Add((SteadyMicroseconds() - dStart) / kPuts);
}

// A put every kPaceMicroseconds, the time in the put alone.
void TimePaced(Kind& kind, const Bench& bench) {
    bench.Sync();
    double dInPuts = 0;
    for (int i = 0; i < kPacedPuts; ++i) {
        const double dStart = SteadyMicroseconds();
        kind.run();
        dInPuts += SteadyMicroseconds() - dStart;
        std::this_thread::sleep_for(std::chrono::microseconds(kPaceMicroseconds));
    }
    kind.samples.Add(dInPuts / kPacedPuts);
}

void PrintRows(const std::vector<Kind>& kinds, double dCopy) {
    for (const Kind& kind : kinds)
        std::printf("%-40s %12.2f %10.2f\n", kind.name, kind.samples.Median(),
                    kind.samples.Median() / dCopy);
}

int Run(Display* pDisplay, const x11::VisualFormat& format) {
    Bench bench(pDisplay, format);
    auto pSync = bench.MakePresenter(true, x11::ShmWait::Sync);
    auto pEvent = bench.MakePresenter(true, x11::ShmWait::Completion);
    auto pPlain = bench.MakePresenter(false, x11::ShmWait::Sync);
    if (!pSync->UsesSharedMemory()) {
        std::printf("error no shared memory: %s\n", pSync->NotSharedReason().c_str());
        return 1;
    }
    const std::string copied = "memcpy of the " + std::to_string(bench.Bytes()) + " bytes";
    std::vector<Kind> inARow;
    inARow.push_back(Kind{copied.c_str(), bench.Copy(), {}});
    inARow.push_back(Kind{"the presenter's copy into the image", bench.PixelCopy(), {}});
    inARow.push_back(Kind{"MIT-SHM, XSync after each put", bench.Put(*pSync), {}});
    inARow.push_back(Kind{"MIT-SHM, completion event", bench.Put(*pEvent), {}});
    inARow.push_back(Kind{"XPutImage, no shared memory", bench.Put(*pPlain), {}});
    inARow.push_back(Kind{"MIT-SHM from a shared bitmap", bench.PutShared(*pEvent, false), {}});
    std::vector<Kind> paced;
    paced.push_back(Kind{"MIT-SHM, XSync after each put", bench.Put(*pSync), {}});
    paced.push_back(Kind{"MIT-SHM, completion event", bench.Put(*pEvent), {}});
    paced.push_back(Kind{"XPutImage, no shared memory", bench.Put(*pPlain), {}});
    // How long after a put the server has surely read the bitmap: drawing on it sooner
    // can show in that put.
    paced.push_back(Kind{"shared bitmap, put and round trip", bench.PutShared(*pEvent, true), {}});
    if (inARow.back().run == nullptr) {
        std::printf("error no shared bitmap\n");
        return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
        for (Kind& kind : inARow)
            TimeInARow(kind, bench);
        for (Kind& kind : paced)
            TimePaced(kind, bench);
    }

    const int nScreen = DefaultScreen(pDisplay);
    std::printf("display %s, depth %d (%s), a %d x %d rectangle, median of %d rounds\n",
                DisplayString(pDisplay), format.nDepth,
                x11::VisualClassName(DefaultVisual(pDisplay, nScreen)->c_class), kSide, kSide,
                kRounds);
    const double dCopy = inARow[0].samples.Median();
    std::printf("%-40s %12s %10s\n", "1000 puts in a row", "us per put", "x memcpy");
    PrintRows(inARow, dCopy);
    std::printf("%-40s %12.2f\n", "  XPutImage / MIT-SHM with XSync",
                inARow[4].samples.Median() / inARow[2].samples.Median());
    std::printf("%-40s %12.2f\n", "  completion event / XSync",
                inARow[3].samples.Median() / inARow[2].samples.Median());
    std::printf("%-40s %12s %10s\n", "a put every 0.5 ms, the put alone", "us per put", "x memcpy");
    PrintRows(paced, dCopy);
    std::printf("%-40s %12.2f\n", "  XPutImage / MIT-SHM with XSync",
                paced[2].samples.Median() / paced[0].samples.Median());
    std::printf("%-40s %12.2f\n", "  completion event / XSync",
                paced[1].samples.Median() / paced[0].samples.Median());
    return 0;
}

} // namespace

int main() {
    std::string error;
    std::unique_ptr<x11::Connection> pConnection = x11::Connection::Open(nullptr, error);
    if (pConnection == nullptr) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    const x11::VisualCheck check =
        x11::ClassifyDefaultVisual(pConnection->Handle(), pConnection->ScreenNumber());
    if (!check.bSupported) {
        std::printf("error %s\n", check.error.c_str());
        return 1;
    }
    return Run(pConnection->Handle(), check.format);
}
