// The presenter on the display of each depth: rectangles of a patterned surface put
// into a window, through shared memory (both ways of waiting for the server) and plain
// requests, read back with XGetImage: exact pixel values inside the rectangle, nothing
// changed outside it, rectangles clipped to the window and the surface.

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "SharedSegments.h"
#include "Surfaces.h"
#include "TestWindow.h"
#include "XTestDisplay.h"
#include "x11/Presenter.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace xtest;

namespace {

const int kWidth = 64;
const int kHeight = 48;

struct Transport {
    const char* name;
    x11::PresenterOptions options;
    bool bShared;
};

const Transport kTransports[] = {
    {"shared memory, XSync", {true, x11::ShmWait::Sync}, true},
    {"shared memory, completion event", {true, x11::ShmWait::Completion}, true},
    {"plain XPutImage", {false, x11::ShmWait::Sync}, false},
};

// The two kinds of shared memory an image is made in: a memory file where the server
// takes one, else (memory files refused) a System V segment.
struct SharedKind {
    const char* name;
    const char* refuseFiles; // QUIBEL_X11_NO_SHM_FD, or unset
    bool bFile;
};

const SharedKind kSharedKinds[] = {
    {"memory file", nullptr, true},
    {"System V segment", "1", false},
};

// The kind's environment while it lives.
class KindInEffect {
public:
    explicit KindInEffect(const SharedKind& kind) {
        if (kind.refuseFiles != nullptr)
            setenv("QUIBEL_X11_NO_SHM_FD", kind.refuseFiles, 1);
        else
            unsetenv("QUIBEL_X11_NO_SHM_FD");
    }
    ~KindInEffect() { unsetenv("QUIBEL_X11_NO_SHM_FD"); }
    KindInEffect(const KindInEffect&) = delete;
    KindInEffect& operator=(const KindInEffect&) = delete;
};

std::string Counted(size_t nFiles, size_t nSegments) {
    return std::to_string(nFiles) + " memory files, " + std::to_string(nSegments) + " segments";
}

// The shared memory this process holds.
std::string SharedMemoryHeld() {
    return Counted(OurMemoryFiles().size(), OurSegments().size());
}

// n of the kind, none of the other.
std::string Held(const SharedKind& kind, size_t n) {
    return kind.bFile ? Counted(n, 0) : Counted(0, n);
}

RECT Clipped(RECT rect, int nWidth, int nHeight) {
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, nWidth);
    rect.bottom = std::min<LONG>(rect.bottom, nHeight);
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    return rect;
}

class PresenterTest : public OnTestDisplay {
protected:
    void SetUp() override {
        OnTestDisplay::SetUp();
        if (HasFatalFailure())
            return;
        m_format = DefaultFormat(D());
        m_nBits = m_format.bPalette ? 8 : 32;
        m_pWindow = std::make_unique<TestWindow>(
            D(), WindowSpec{m_format.pVisual, m_format.nDepth, kWidth, kHeight, 0, true});
    }
    void TearDown() override { m_pWindow.reset(); }

    std::unique_ptr<x11::Presenter> MakePresenter(const Transport& transport, int nWidth = kWidth,
                                                  int nHeight = kHeight) {
        auto pPresenter = std::make_unique<x11::Presenter>(D(), m_pWindow->Id(), m_format, nWidth,
                                                           nHeight, transport.options);
        EXPECT_EQ(pPresenter->UsesSharedMemory(), transport.bShared)
            << transport.name << ": " << pPresenter->NotSharedReason();
        return pPresenter;
    }
    std::vector<unsigned long> Pixels() {
        return WindowPixels(D(), m_pWindow->Id(), kWidth, kHeight);
    }
    std::vector<unsigned long> Background() {
        return std::vector<unsigned long>(static_cast<size_t>(kWidth * kHeight), 0);
    }

    x11::VisualFormat m_format{};
    int m_nBits = 0;
    std::unique_ptr<TestWindow> m_pWindow;
};

struct RectCase {
    const char* name;
    int nSurfaceWidth;
    int nSurfaceHeight;
    RECT rect;
};

const RectCase kRects[] = {
    {"inside", kWidth, kHeight, {5, 7, 45, 30}},
    {"the whole window", kWidth, kHeight, {0, 0, kWidth, kHeight}},
    {"past every edge", kWidth, kHeight, {-10, -5, 200, 100}},
    {"the last pixel", kWidth, kHeight, {kWidth - 1, kHeight - 1, kWidth, kHeight}},
    {"one row", kWidth, kHeight, {3, 20, 61, 21}},
    {"one column", kWidth, kHeight, {33, 0, 34, kHeight}},
    {"surface larger than the window", 100, 80, {50, 40, 90, 70}},
    {"surface smaller than the window", 32, 24, {0, 0, kWidth, kHeight}},
    {"empty", kWidth, kHeight, {10, 10, 10, 20}},
    {"inverted", kWidth, kHeight, {30, 30, 10, 10}},
    {"wholly outside", kWidth, kHeight, {kWidth, 0, kWidth + 10, 10}},
};

TEST_F(PresenterTest, PutsExactlyTheRectangleClippedToWindowAndSurface) {
    for (const Transport& transport : kTransports) {
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(transport);
        for (const RectCase& c : kRects) {
            m_pWindow->Clear();
            auto pSurface = PatternSurface(c.nSurfaceWidth, c.nSurfaceHeight, m_nBits, 0);
            pPresenter->Put(*pSurface, c.rect);
            const RECT clipped = Clipped(c.rect, std::min(kWidth, c.nSurfaceWidth),
                                         std::min(kHeight, c.nSurfaceHeight));
            EXPECT_EQ(PixelDifferences(
                          Pixels(), AfterPut(Background(), kWidth, *pSurface, clipped, 0), kWidth),
                      "")
                << transport.name << ", " << c.name;
        }
    }
}

TEST_F(PresenterTest, EachPutOfASequenceChangesOnlyItsOwnRectangle) {
    // Side by side, overlapping, the same again with other pixels: a put that writes
    // where the server may still be reading waits for it, one beside it need not.
    const struct {
        RECT rect;
        int nSeed;
    } steps[] = {{{4, 4, 30, 20}, 1},   {{30, 4, 60, 20}, 2}, {{20, 10, 60, 44}, 3},
                 {{20, 10, 60, 44}, 4}, {{0, 40, 64, 48}, 5}, {{10, 0, 11, 48}, 6}};
    for (const Transport& transport : kTransports) {
        m_pWindow->Clear();
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(transport);
        std::vector<unsigned long> expected = Background();
        for (const auto& step : steps) {
            auto pSurface = PatternSurface(kWidth, kHeight, m_nBits, step.nSeed);
            pPresenter->Put(*pSurface, step.rect);
            expected = AfterPut(expected, kWidth, *pSurface, step.rect, 0);
        }
        EXPECT_EQ(PixelDifferences(Pixels(), expected, kWidth), "") << transport.name;
        pPresenter.reset();
        XSync(D(), False);
        XEvent event;
        EXPECT_FALSE(XCheckTypedEvent(D(), XShmGetEventBase(D()) + ShmCompletion, &event))
            << transport.name << ": a completion event was left in the queue";
    }
}

// Another client holds the server (XGrabServer) for half a second, so that it reads
// none of the presenter's requests until then: a put that waits for the server returns
// only after the release.
class HeldServer {
public:
    HeldServer() : m_pDisplay(XOpenDisplay(nullptr)) {
        XGrabServer(m_pDisplay);
        XSync(m_pDisplay, False);
        m_releaser = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            m_bReleased = true;
            XUngrabServer(m_pDisplay);
            XSync(m_pDisplay, False);
        });
    }
    ~HeldServer() {
        m_releaser.join();
        XCloseDisplay(m_pDisplay);
    }
    bool Released() const { return m_bReleased; }

private:
    Display* m_pDisplay;
    std::atomic<bool> m_bReleased{false};
    std::thread m_releaser;
};

TEST_F(PresenterTest, APutWaitsForTheServerOnlyWhereItStillReadsTheImage) {
    const RECT left{0, 0, 30, kHeight};
    const RECT right{30, 0, kWidth, kHeight};
    const struct {
        const char* name;
        Transport transport;
        std::vector<RECT> puts;
        bool bWaits;
    } cases[] = {
        {"completion event, beside the last put", kTransports[1], {left, right}, false},
        {"completion event, over the last put", kTransports[1], {left, left}, true},
        {"completion event, one put", kTransports[1], {left}, false},
        {"XSync, one put", kTransports[0], {left}, true},
        {"plain XPutImage, over the last put", kTransports[2], {left, left}, false},
    };
    for (const auto& c : cases) {
        m_pWindow->Clear();
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(c.transport);
        std::vector<unsigned long> expected = Background();
        bool bReleasedFirst = false;
        {
            HeldServer held;
            int nSeed = 10;
            for (const RECT& rect : c.puts) {
                auto pSurface = PatternSurface(kWidth, kHeight, m_nBits, ++nSeed);
                pPresenter->Put(*pSurface, rect);
                expected = AfterPut(expected, kWidth, *pSurface, rect, 0);
            }
            bReleasedFirst = held.Released();
        }
        EXPECT_EQ(bReleasedFirst, c.bWaits)
            << c.name
            << (c.bWaits ? ": the put returned while the server could not read the image"
                         : ": the put waited for the server");
        EXPECT_EQ(PixelDifferences(Pixels(), expected, kWidth), "") << c.name;
    }
}

// Seen from another client, with no further request of the presenter's connection:
// the put has been sent, not left in Xlib's buffer.
TEST_F(PresenterTest, APutReachesTheServerWithoutAnotherRequest) {
    Display* pObserver = XOpenDisplay(nullptr);
    ASSERT_NE(pObserver, nullptr);
    for (const Transport& transport : kTransports) {
        m_pWindow->Clear();
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(transport);
        auto pSurface = PatternSurface(kWidth, kHeight, m_nBits, 20);
        const RECT rect{8, 8, 40, 40};
        pPresenter->Put(*pSurface, rect);
        const std::vector<unsigned long> expected =
            AfterPut(Background(), kWidth, *pSurface, rect, 0);
        std::string differences;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        do
            differences = PixelDifferences(
                WindowPixels(pObserver, m_pWindow->Id(), kWidth, kHeight), expected, kWidth);
        while (!differences.empty() && std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(differences, "") << transport.name << ", after 2 s";
    }
    XCloseDisplay(pObserver);
}

// In the child: a put awaiting its completion event, the event taken by the program's
// own event loop, then the next put. Exits 4 when the window does not show it.
void PutAfterTheLoopTookTheEvent() {
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr)
        _exit(3);
    const x11::VisualFormat format =
        x11::ClassifyDefaultVisual(pDisplay, DefaultScreen(pDisplay)).format;
    TestWindow window(pDisplay,
                      WindowSpec{format.pVisual, format.nDepth, kWidth, kHeight, 0, true});
    x11::Presenter presenter(pDisplay, window.Id(), format, kWidth, kHeight,
                             x11::PresenterOptions{true, x11::ShmWait::Completion});
    const int nBits = format.bPalette ? 8 : 32;
    auto pFirst = PatternSurface(kWidth, kHeight, nBits, 7);
    auto pSecond = PatternSurface(kWidth, kHeight, nBits, 8);
    const RECT all{0, 0, kWidth, kHeight};
    presenter.Put(*pFirst, all);
    XSync(pDisplay, False);
    XEvent event;
    while (XPending(pDisplay) > 0)
        XNextEvent(pDisplay, &event);
    presenter.Put(*pSecond, all);
    const std::string differences = PixelDifferences(
        WindowPixels(pDisplay, window.Id(), kWidth, kHeight),
        AfterPut(std::vector<unsigned long>(kWidth * kHeight, 0), kWidth, *pSecond, all, 0),
        kWidth);
    if (!differences.empty()) {
        std::fprintf(stderr, "%s\n", differences.c_str());
        _exit(4);
    }
}

TEST_F(PresenterTest, APutDoesNotWaitForACompletionEventTheProgramTook) {
    const ChildEnd end = RunInChild(
        &PutAfterTheLoopTookTheEvent, [] {}, 10);
    EXPECT_TRUE(end.bExited && end.nStatus == 0) << Describe(end);
}

// What the program's event loop did with the completion event of a put before the next
// put over the same place: that put asks the server whether the first is done (an
// XSync, one request beside the put's own) only when the event is lost to it.
TEST_F(PresenterTest, APutOverTheLastAsksTheServerOnlyWhenItsCompletionWasLost) {
    enum class Loop { LeavesIt, HandsItOver, DropsIt, HandsItToAnother };
    const struct {
        const char* name;
        Loop loop;
        bool bTaken;             // what TakeCompletionEvent answered
        unsigned long nRequests; // that the second put made
    } cases[] = {
        {"left in the queue", Loop::LeavesIt, false, 1},
        {"handed to the presenter", Loop::HandsItOver, true, 1},
        {"taken and dropped", Loop::DropsIt, false, 2},
        {"handed to another presenter of the window", Loop::HandsItToAnother, false, 2},
    };
    // Its own image, so its own segment.
    x11::Presenter other(D(), m_pWindow->Id(), m_format, kWidth, kHeight, kTransports[1].options);
    const int nCompletion = XShmGetEventBase(D()) + ShmCompletion;
    const RECT rect{4, 4, 40, 30};
    for (const auto& c : cases) {
        m_pWindow->Clear();
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(kTransports[1]);
        auto pFirst = PatternSurface(kWidth, kHeight, m_nBits, 30);
        auto pSecond = PatternSurface(kWidth, kHeight, m_nBits, 31);
        pPresenter->Put(*pFirst, rect);
        XSync(D(), False);
        bool bTaken = false;
        if (c.loop != Loop::LeavesIt) {
            XEvent event;
            ASSERT_TRUE(XCheckTypedEvent(D(), nCompletion, &event))
                << c.name << ": no completion event";
            if (c.loop == Loop::HandsItOver)
                bTaken = pPresenter->TakeCompletionEvent(event);
            else if (c.loop == Loop::HandsItToAnother)
                bTaken = other.TakeCompletionEvent(event);
        }
        const unsigned long nBefore = XNextRequest(D());
        pPresenter->Put(*pSecond, rect);
        const unsigned long nRequests = XNextRequest(D()) - nBefore;
        EXPECT_EQ(bTaken, c.bTaken) << c.name << ": what TakeCompletionEvent answered";
        EXPECT_EQ(nRequests, c.nRequests) << c.name << ": requests of the second put";
        EXPECT_EQ(
            PixelDifferences(Pixels(), AfterPut(Background(), kWidth, *pSecond, rect, 0), kWidth),
            "")
            << c.name;
        pPresenter.reset();
        XSync(D(), False);
        XEvent event;
        while (XCheckTypedEvent(D(), nCompletion, &event)) {
        }
    }
}

// The pattern of a seed drawn into a surface, pixel by pixel.
void DrawPattern(gdi::Bitmap& surface, int nSeed) {
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            surface.SetPixel(x, y, PatternValue(x, y, surface.Bits(), nSeed));
}

// On the test displays (8 bits of indices, 32 of 0x00RRGGBB) the image's layout is a
// surface's: a surface can be the image, and a put of it is the request alone, with no
// completion event to wait for, however the presenter waits otherwise.
TEST_F(PresenterTest, ASurfaceThatIsTheImageIsPutByTheRequestAlone) {
    const RECT rects[] = {{5, 7, 45, 30}, {0, 0, kWidth, kHeight}, {-3, 40, 20, 60}};
    for (const Transport& transport : kTransports) {
        m_pWindow->Clear();
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(transport);
        std::unique_ptr<gdi::Bitmap> pSurface = pPresenter->MakeSurface();
        ASSERT_NE(pSurface, nullptr) << transport.name << ": no surface of the image";
        EXPECT_EQ(pSurface->Width(), kWidth) << transport.name;
        EXPECT_EQ(pSurface->Height(), kHeight) << transport.name;
        EXPECT_EQ(pSurface->Bits(), m_nBits) << transport.name;
        std::vector<unsigned long> expected = Background();
        int nSeed = 40;
        for (const RECT& rect : rects) {
            DrawPattern(*pSurface, ++nSeed);
            const unsigned long nBefore = XNextRequest(D());
            pPresenter->Put(*pSurface, rect);
            EXPECT_EQ(XNextRequest(D()) - nBefore, 1u) << transport.name << ": requests of a put";
            expected = AfterPut(expected, kWidth, *pSurface, Clipped(rect, kWidth, kHeight), 0);
            // The server shows what the image holds when it reads it.
            XSync(D(), False);
        }
        EXPECT_EQ(PixelDifferences(Pixels(), expected, kWidth), "") << transport.name;
        XSync(D(), False);
        XEvent event;
        EXPECT_FALSE(XCheckTypedEvent(D(), XShmGetEventBase(D()) + ShmCompletion, &event))
            << transport.name << ": a put of the image asked for a completion event";
    }
}

// A put of the image does not wait for the server: what is drawn before the server reads
// the image is what the window shows.
TEST_F(PresenterTest, APutOfTheImageShowsWhatItHoldsWhenTheServerReadsIt) {
    std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(kTransports[1]);
    std::unique_ptr<gdi::Bitmap> pSurface = pPresenter->MakeSurface();
    ASSERT_NE(pSurface, nullptr);
    m_pWindow->Clear();
    const RECT rect{8, 8, 56, 40};
    bool bReleasedFirst = true;
    {
        HeldServer held;
        DrawPattern(*pSurface, 60);
        pPresenter->Put(*pSurface, rect);
        bReleasedFirst = held.Released();
        DrawPattern(*pSurface, 61);
    }
    EXPECT_FALSE(bReleasedFirst) << "the put waited for the server";
    EXPECT_EQ(
        PixelDifferences(Pixels(), AfterPut(Background(), kWidth, *pSurface, rect, 0), kWidth), "")
        << "the window shows the later drawing";
}

// A surface that was the image stays whole when the presenter makes a new image or goes,
// and is then put like any other; its shared memory goes with it.
TEST_F(PresenterTest, ASurfaceOfAnImageOutlivesTheImagesUse) {
    ASSERT_EQ(SharedMemoryHeld(), "0 memory files, 0 segments") << "before the test";
    for (const SharedKind& kind : kSharedKinds) {
        const KindInEffect inEffect(kind);
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(kTransports[1]);
        std::unique_ptr<gdi::Bitmap> pSurface = pPresenter->MakeSurface();
        ASSERT_NE(pSurface, nullptr) << kind.name;
        DrawPattern(*pSurface, 50);
        const auto pPattern = PatternSurface(kWidth, kHeight, m_nBits, 50);

        pPresenter->Resize(kWidth / 2, kHeight / 2);
        m_pWindow->Clear();
        pPresenter->Put(*pSurface, RECT{0, 0, kWidth, kHeight});
        EXPECT_EQ(PixelDifferences(Pixels(),
                                   AfterPut(Background(), kWidth, *pPattern,
                                            RECT{0, 0, kWidth / 2, kHeight / 2}, 0),
                                   kWidth),
                  "")
            << kind.name << ": put after the presenter made a new image";
        EXPECT_EQ(SharedMemoryHeld(), Held(kind, 2))
            << kind.name << ": the surface's and the new image's";

        pPresenter.reset();
        EXPECT_EQ(SharedMemoryHeld(), Held(kind, 1))
            << kind.name << ": the surface's, after the presenter went";
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                EXPECT_EQ(pSurface->Pixel(x, y), pPattern->Pixel(x, y))
                    << kind.name << ": pixel (" << x << ", " << y << ") after the presenter went";
        pSurface.reset();
        EXPECT_EQ(SharedMemoryHeld(), Held(kind, 0)) << kind.name << ": after the surface went";
    }
}

// A shared bitmap is made only where the window's image is shared; its put shows the
// rectangle from the bitmap's memory, in one request, and leaves the image unwritten.
TEST_F(PresenterTest, ASharedBitmapIsPutFromItsOwnMemory) {
    const struct {
        const char* name;
        RECT rect;
        int dx;
        int dy;
    } puts[] = {
        {"the whole window", {0, 0, kWidth, kHeight}, 0, 0},
        {"inside, from elsewhere in the bitmap", {10, 12, 30, 40}, 5, -4},
        {"past the bitmap's edges", {-6, 30, 80, 60}, 20, 0},
    };
    for (const Transport& transport : kTransports) {
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(transport);
        std::unique_ptr<gdi::Bitmap> pSurface = pPresenter->MakeSurface();
        std::unique_ptr<gdi::Bitmap> pBitmap = pPresenter->MakeSharedBitmap(kWidth, kHeight);
        if (!transport.bShared) {
            EXPECT_EQ(pBitmap, nullptr)
                << transport.name << ": a shared bitmap without shared memory";
            continue;
        }
        ASSERT_NE(pBitmap, nullptr) << transport.name;
        ASSERT_NE(pSurface, nullptr) << transport.name;
        EXPECT_EQ(pBitmap->Bits(), m_nBits) << transport.name;
        for (const auto& put : puts) {
            m_pWindow->Clear();
            DrawPattern(*pBitmap, 70);
            const unsigned long nBefore = XNextRequest(D());
            EXPECT_TRUE(pPresenter->PutBitmap(*pBitmap, put.rect, put.dx, put.dy))
                << transport.name << ", " << put.name;
            EXPECT_EQ(XNextRequest(D()) - nBefore, 1u)
                << transport.name << ", " << put.name << ": requests of a put";
            XSync(D(), False);
            // The bitmap's pixels at the window's, moved back by (dx, dy).
            const RECT from = Clipped(RECT{put.rect.left + put.dx, put.rect.top + put.dy,
                                           put.rect.right + put.dx, put.rect.bottom + put.dy},
                                      kWidth, kHeight);
            std::vector<unsigned long> expected = Background();
            for (LONG y = from.top; y < from.bottom; ++y)
                for (LONG x = from.left; x < from.right; ++x)
                    if (x - put.dx >= 0 && x - put.dx < kWidth && y - put.dy >= 0 &&
                        y - put.dy < kHeight)
                        expected[static_cast<size_t>((y - put.dy) * kWidth + x - put.dx)] =
                            pBitmap->Pixel(x, y);
            EXPECT_EQ(PixelDifferences(Pixels(), expected, kWidth), "")
                << transport.name << ", " << put.name;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(pSurface->Pixel(x, y), 0u)
                        << transport.name << ", " << put.name << ": the image was written at (" << x
                        << ", " << y << ")";
        }
        EXPECT_FALSE(pPresenter->PutBitmap(*pSurface, RECT{0, 0, kWidth, kHeight}, 0, 0))
            << transport.name << ": the surface taken for a shared bitmap";
        auto pOther = PatternSurface(kWidth, kHeight, m_nBits, 3);
        EXPECT_FALSE(pPresenter->PutBitmap(*pOther, RECT{0, 0, kWidth, kHeight}, 0, 0))
            << transport.name << ": a bitmap of its own memory taken for a shared one";
    }
}

// Pages of memory that are in memory (mincore): a shared mapping's pages count when
// any process brought them in, the server's reads too.
size_t ResidentPages(const BYTE* pFrom, size_t nBytes) {
    const size_t nPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(pFrom) / nPage * nPage;
    const size_t nPages = (reinterpret_cast<uintptr_t>(pFrom) + nBytes - start + nPage - 1) / nPage;
    std::vector<unsigned char> resident(nPages);
    if (mincore(reinterpret_cast<void*>(start), nPages * nPage, resident.data()) != 0)
        return nPages;
    return static_cast<size_t>(
        std::count_if(resident.begin(), resident.end(), [](unsigned char c) { return c & 1; }));
}

// A large put from a shared bitmap: the rows never written show as pixel 0 without the
// server reading them (their pages stay out of memory), the written ones as drawn; on a
// window whose background is not 0, so that rows left out would show. Every run of rows
// not drawn here is long enough to be filled at both depths (64 KiB: 103 rows of 640
// bytes).
TEST_F(PresenterTest, ALargePutLeavesRowsNeverWrittenUnread) {
    const int nWidth = 640;
    const int nHeight = 480;
    const size_t kStrayPages = 4;
    const struct {
        const char* name;
        int nFirst; // rows drawn: [nFirst, nEnd)
        int nEnd;
        int nBandFirst; // and a second band, [nBandFirst, nBandEnd)
        int nBandEnd;
    } cases[] = {
        {"nothing drawn", 0, 0, 0, 0},
        {"a band in the middle", 200, 260, 0, 0},
        {"the first and the last row", 0, 1, nHeight - 1, nHeight},
        {"two bands", 150, 155, 300, 320},
        {"every row", 0, nHeight, 0, 0},
    };
    TestWindow window(D(), WindowSpec{m_format.pVisual, m_format.nDepth, nWidth, nHeight, 1, true});
    for (const auto& c : cases) {
        x11::Presenter presenter(D(), window.Id(), m_format, nWidth, nHeight);
        std::unique_ptr<gdi::Bitmap> pBitmap = presenter.MakeSharedBitmap(nWidth, nHeight);
        if (pBitmap == nullptr)
            GTEST_SKIP() << "no shared bitmap: " << presenter.NotSharedReason();
        window.Clear();
        auto drawn = [&c](int y) {
            return (y >= c.nFirst && y < c.nEnd) || (y >= c.nBandFirst && y < c.nBandEnd);
        };
        for (int y = 0; y < nHeight; ++y)
            if (drawn(y))
                for (int x = 0; x < nWidth; ++x)
                    pBitmap->SetPixel(x, y, static_cast<DWORD>(0x10203 * (x + y) + 5) & 0xFF00FF);
        // What the drawing brought into memory (the kernel may bring in more than the
        // pages written), then what the put and the server's reads add.
        const BYTE* pRows = pBitmap->Row(0);
        const size_t nPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t nPages =
            static_cast<size_t>(pBitmap->RowBytes()) * static_cast<size_t>(nHeight) / nPage;
        std::vector<bool> before(nPages);
        for (size_t i = 0; i < nPages; ++i)
            before[i] = ResidentPages(pRows + i * nPage, nPage) != 0;
        ASSERT_TRUE(presenter.PutBitmap(*pBitmap, RECT{0, 0, nWidth, nHeight}, 0, 0)) << c.name;
        XSync(D(), False);
        // A page beside one in memory may hold the end of a row that is put whole.
        auto near = [&](size_t i) {
            return before[i] || (i > 0 && before[i - 1]) || (i + 1 < nPages && before[i + 1]);
        };
        size_t nApart = 0;
        size_t nBroughtIn = 0;
        for (size_t i = 0; i < nPages; ++i) {
            if (near(i))
                continue;
            ++nApart;
            nBroughtIn += ResidentPages(pRows + i * nPage, nPage);
        }
        // Reading the gaps would bring in all of them (63 to 300 here); a few are
        // allowed, as one run of the address-sanitized build under load brought in 3,
        // which is not understood yet.
        EXPECT_LE(nBroughtIn, kStrayPages)
            << c.name << ": the put brought " << nBroughtIn << " pages into memory (of " << nApart
            << " apart from the drawing's)";
        // Read only where drawn: reading a row never written brings its page in.
        std::vector<unsigned long> expected(static_cast<size_t>(nWidth * nHeight), 0);
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth && drawn(y); ++x)
                expected[static_cast<size_t>(y * nWidth + x)] = pBitmap->Pixel(x, y);
        EXPECT_EQ(
            PixelDifferences(WindowPixels(D(), window.Id(), nWidth, nHeight), expected, nWidth), "")
            << c.name;
    }
}

// What the window shows is read back into the surface that is the image; a window the
// server cannot read (unmapped) leaves the surface as it was.
TEST_F(PresenterTest, ReadsTheWindowsPictureBackIntoTheImage) {
    const struct {
        const char* name;
        bool bMapped;
        bool bRead;
    } cases[] = {{"a mapped window", true, true}, {"an unmapped window", false, false}};
    for (const auto& c : cases) {
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(kTransports[1]);
        std::unique_ptr<gdi::Bitmap> pSurface = pPresenter->MakeSurface();
        ASSERT_NE(pSurface, nullptr) << c.name;
        auto pShown = PatternSurface(kWidth, kHeight, m_nBits, 80);
        pPresenter->Put(*pShown, RECT{0, 0, kWidth, kHeight});
        XSync(D(), False);
        DrawPattern(*pSurface, 81);
        const auto pDrawn = PatternSurface(kWidth, kHeight, m_nBits, 81);
        if (!c.bMapped) {
            XUnmapWindow(D(), m_pWindow->Id());
            XSync(D(), False);
        }
        EXPECT_EQ(pPresenter->ReadBack(*pSurface), c.bRead) << c.name;
        const gdi::Bitmap& expected = c.bRead ? *pShown : *pDrawn;
        size_t nDiffering = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                nDiffering += pSurface->Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(nDiffering, 0u) << c.name << ": pixels of the surface otherwise than "
                                  << (c.bRead ? "the window shows" : "drawn");
        auto pOther = PatternSurface(kWidth, kHeight, m_nBits, 82);
        EXPECT_FALSE(pPresenter->ReadBack(*pOther)) << c.name << ": read into another surface";
        if (!c.bMapped) {
            XMapWindow(D(), m_pWindow->Id());
            XSync(D(), False);
        }
    }
}

TEST_F(PresenterTest, PutsAsFarAsItsSizeAfterAResize) {
    struct {
        const char* name;
        int nWidth;
        int nHeight;
    } sizes[] = {{"made smaller than the window", 16, 12},
                 {"grown to the window", kWidth, kHeight},
                 {"shrunk again", 8, 6},
                 {"one pixel", 1, 1},
                 {"the same size again", 1, 1}};
    for (const Transport& transport : kTransports) {
        std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(transport, 20, 20);
        auto pSurface = PatternSurface(kWidth, kHeight, m_nBits, 3);
        for (const auto& size : sizes) {
            m_pWindow->Clear();
            pPresenter->Resize(size.nWidth, size.nHeight);
            EXPECT_EQ(pPresenter->Width(), size.nWidth) << transport.name << ", " << size.name;
            EXPECT_EQ(pPresenter->Height(), size.nHeight) << transport.name << ", " << size.name;
            EXPECT_EQ(pPresenter->UsesSharedMemory(), transport.bShared)
                << transport.name << ", " << size.name;
            pPresenter->Put(*pSurface, RECT{0, 0, kWidth, kHeight});
            const RECT written{0, 0, size.nWidth, size.nHeight};
            EXPECT_EQ(PixelDifferences(
                          Pixels(), AfterPut(Background(), kWidth, *pSurface, written, 0), kWidth),
                      "")
                << transport.name << ", " << size.name;
        }
    }
}

TEST_F(PresenterTest, RefusesSurfacesOfAnotherDepthThanTheVisuals) {
    std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(kTransports[0]);
    for (int nBits : {1, 8, 32}) {
        gdi::Bitmap surface(kWidth, kHeight, nBits);
        const bool bFits = nBits == m_nBits;
        try {
            pPresenter->Put(surface, RECT{0, 0, 4, 4});
            EXPECT_TRUE(bFits) << nBits << "-bit surface was put";
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(bFits) << nBits << "-bit surface refused: " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(std::to_string(nBits) + "-bit surface on ", 0),
                      0u)
                << e.what();
        }
    }
}

TEST_F(PresenterTest, MakesNoSizeBelowOnePixel) {
    for (const auto& size :
         {std::make_pair(0, 10), std::make_pair(10, 0), std::make_pair(-1, -1)}) {
        EXPECT_THROW(x11::Presenter(D(), m_pWindow->Id(), m_format, size.first, size.second),
                     std::invalid_argument)
            << size.first << " x " << size.second;
    }
    std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(kTransports[0]);
    EXPECT_THROW(pPresenter->Resize(0, 5), std::invalid_argument) << "resized to 0 x 5";
}

TEST_F(PresenterTest, TheEnvironmentTurnsSharedMemoryOff) {
    struct {
        const char* value;
        bool bShared;
    } cases[] = {{"1", false}, {"0", true}, {"", true}, {nullptr, true}};
    for (const auto& c : cases) {
        const std::string shown = c.value != nullptr
                                      ? "QUIBEL_X11_NO_SHM=\"" + std::string(c.value) + "\""
                                      : "QUIBEL_X11_NO_SHM unset";
        if (c.value != nullptr)
            setenv("QUIBEL_X11_NO_SHM", c.value, 1);
        else
            unsetenv("QUIBEL_X11_NO_SHM");
        x11::Presenter presenter(D(), m_pWindow->Id(), m_format, kWidth, kHeight);
        unsetenv("QUIBEL_X11_NO_SHM");
        EXPECT_EQ(presenter.UsesSharedMemory(), c.bShared)
            << shown << ": " << presenter.NotSharedReason();
        EXPECT_EQ(presenter.NotSharedReason(), c.bShared ? "" : "shared memory was not asked for")
            << shown;
        m_pWindow->Clear();
        auto pSurface = PatternSurface(kWidth, kHeight, m_nBits, 4);
        presenter.Put(*pSurface, RECT{0, 0, kWidth, kHeight});
        EXPECT_EQ(PixelDifferences(
                      Pixels(),
                      AfterPut(Background(), kWidth, *pSurface, RECT{0, 0, kWidth, kHeight}, 0),
                      kWidth),
                  "")
            << shown;
    }
}

TEST_F(PresenterTest, LeavesNoSharedSegmentBehind) {
    ASSERT_EQ(SharedMemoryHeld(), "0 memory files, 0 segments") << "before the test";
    for (const SharedKind& kind : kSharedKinds) {
        const KindInEffect inEffect(kind);
        {
            std::unique_ptr<x11::Presenter> pPresenter = MakePresenter(kTransports[0]);
            for (const auto& size : {std::make_pair(kWidth, kHeight), std::make_pair(9, 7)}) {
                pPresenter->Resize(size.first, size.second);
                const std::string shown = std::string(kind.name) + ", " +
                                          std::to_string(size.first) + " x " +
                                          std::to_string(size.second);
                ASSERT_EQ(SharedMemoryHeld(), Held(kind, 1)) << shown << ": one for the image";
                if (kind.bFile) {
                    EXPECT_EQ(OpenMemoryFiles(), 0)
                        << shown << ": a descriptor of the memory file is still open";
                    continue;
                }
                const std::vector<Segment> segments = OurSegments();
                EXPECT_EQ(segments[0].nAttached, 2u)
                    << shown << ": attached by this process and the server";
                EXPECT_NE(segments[0].mode & kMarkedForRemoval, 0u)
                    << shown << ": the segment is not marked for removal (mode " << std::oct
                    << segments[0].mode << ")";
            }
            std::unique_ptr<x11::Presenter> pPlain = MakePresenter(kTransports[2]);
            EXPECT_EQ(SharedMemoryHeld(), Held(kind, 1))
                << kind.name << ": a plain presenter made shared memory";
        }
        EXPECT_EQ(SharedMemoryHeld(), Held(kind, 0))
            << kind.name << ": left after the presenters went";
    }
}

// A depth-32 visual (with alpha) is true colour too; its alpha bits are set.
TEST_F(PresenterTest, SetsTheAlphaOfADepth32Visual) {
    XVisualInfo info;
    if (XMatchVisualInfo(D(), Screen(), 32, TrueColor, &info) == 0)
        GTEST_SKIP() << "the display offers no TrueColor visual of depth 32";
    const x11::VisualCheck check = x11::VisualCheck(x11::ClassifyVisual(info.visual, 32));
    ASSERT_TRUE(check.bSupported) << check.error;
    TestWindow window(D(), WindowSpec{info.visual, 32, kWidth, kHeight, 0, true});
    const unsigned long alpha = 0xFFFFFFFFul & ~(info.red_mask | info.green_mask | info.blue_mask);
    auto pSurface = PatternSurface(kWidth, kHeight, 32, 5);
    const RECT rect{2, 3, 50, 40};
    for (const Transport& transport : kTransports) {
        window.Clear();
        x11::Presenter presenter(D(), window.Id(), check.format, kWidth, kHeight,
                                 transport.options);
        EXPECT_EQ(presenter.MakeSurface(), nullptr)
            << transport.name << ": a surface cannot be an image with alpha bits";
        EXPECT_EQ(presenter.MakeSharedBitmap(kWidth, kHeight), nullptr)
            << transport.name << ": a shared bitmap cannot be an image with alpha bits";
        presenter.Put(*pSurface, rect);
        EXPECT_EQ(PixelDifferences(WindowPixels(D(), window.Id(), kWidth, kHeight),
                                   AfterPut(Background(), kWidth, *pSurface, rect, alpha), kWidth),
                  "")
            << transport.name;
    }
}

} // namespace
