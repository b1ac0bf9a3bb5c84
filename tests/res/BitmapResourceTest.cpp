// The frame sheets and the logo as the module carries them: header fields, colour tables,
// the run-length data, and the pictures themselves.
#include "Colour.h"
#include "PackedDib.h"
#include "ResourceModule.h"
#include "Rle8Decoder.h"
#include "StaticColours.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

using testsupport::ColourOf;
using testsupport::kStaticColourCount;
using testsupport::kStaticColours;
using testsupport::StaticPaletteIndex;

constexpr int kColumns = 9;
constexpr int kRows = 4;
constexpr int kFrames = kColumns * kRows;
constexpr unsigned char kTransparent = 255;
constexpr unsigned char kFirstArt = 10;
constexpr unsigned char kLastArt = 245;

struct BitmapCase {
    int id;
    int width;
    int height;
};

const BitmapCase kBitmaps[] = {
    {IDB_FRAMES_FULL, 1440, 640}, {IDB_FRAMES_PREVIEW, 360, 160}, {IDB_LOGO, 110, 120}};

struct SheetCase {
    int id;
    int cell;
    int margin; // least distance of the cube from each side of its cell
};

const SheetCase kSheets[] = {{IDB_FRAMES_FULL, 160, 6}, {IDB_FRAMES_PREVIEW, 40, 2}};

bool IsBlack(const RGBQUAD& q) {
    return q.rgbRed == 0 && q.rgbGreen == 0 && q.rgbBlue == 0;
}
bool IsWhite(const RGBQUAD& q) {
    return q.rgbRed == 255 && q.rgbGreen == 255 && q.rgbBlue == 255;
}

std::string Describe(const RGBQUAD& q) {
    return "(" + std::to_string(q.rgbRed) + ", " + std::to_string(q.rgbGreen) + ", " +
           std::to_string(q.rgbBlue) + ")";
}

class BitmapResourceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_module.IsLoaded()) << "cannot load " << CResourceModule::Path()
                                         << " as a data file, error " << GetLastError();
    }

    // The bitmap's parts and its decoded pixels, top row first.
    void Load(int id, PackedDib& dib, std::vector<unsigned char>& pixels) {
        const std::vector<unsigned char> bytes = m_module.Bytes(MAKEINTRESOURCEA(id), RT_BITMAP);
        ASSERT_FALSE(bytes.empty()) << "no bitmap resource " << id;
        std::string error;
        ASSERT_TRUE(PackedDib::Read(bytes, dib, error)) << "bitmap " << id << ": " << error;
        ASSERT_EQ(BI_RLE8, dib.header.biCompression) << "bitmap " << id;
        ASSERT_TRUE(CRle8Decoder::Decode(dib.pixelData, dib.header.biWidth, dib.header.biHeight,
                                         pixels, error))
            << "bitmap " << id << ": " << error;
    }

    CResourceModule m_module;
};

TEST_F(BitmapResourceTest, HeadersDescribeRle8PicturesOfTheirSize) {
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        const std::vector<unsigned char> bytes = m_module.Bytes(MAKEINTRESOURCEA(c.id), RT_BITMAP);
        PackedDib dib;
        std::string error;
        ASSERT_TRUE(PackedDib::Read(bytes, dib, error)) << error;
        const BITMAPINFOHEADER& h = dib.header;
        EXPECT_EQ(40u, h.biSize);
        EXPECT_EQ(c.width, h.biWidth);
        EXPECT_EQ(c.height, h.biHeight) << "positive: rows stored bottom-up";
        EXPECT_EQ(1, h.biPlanes);
        EXPECT_EQ(8, h.biBitCount);
        EXPECT_EQ(static_cast<DWORD>(BI_RLE8), h.biCompression);
        EXPECT_EQ(0u, h.biClrUsed);
        EXPECT_NE(0u, h.biSizeImage);
        EXPECT_EQ(bytes.size(), 40u + 1024u + h.biSizeImage)
            << "the resource holds exactly the header, 256 colours and the pixel data";
    }
}

TEST_F(BitmapResourceTest, SheetsHoldTheStaticColoursInTheSystemOrder) {
    for (const SheetCase& s : kSheets) {
        PackedDib dib;
        std::vector<unsigned char> pixels;
        ASSERT_NO_FATAL_FAILURE(Load(s.id, dib, pixels));
        for (int i = 0; i < kStaticColourCount; ++i) {
            const int index = StaticPaletteIndex(i);
            const COLORREF want = kStaticColours[i];
            const RGBQUAD& got = dib.colours[static_cast<std::size_t>(index)];
            EXPECT_TRUE(ColourOf(got) == want)
                << "bitmap " << s.id << " entry " << index << " is " << Describe(got)
                << ", the system's static colour is (" << int{GetRValue(want)} << ", "
                << int{GetGValue(want)} << ", " << int{GetBValue(want)} << ")";
        }
    }
}

TEST_F(BitmapResourceTest, SheetPixelsAreTransparentOrArtColoursAndUnusedEntriesAreBlack) {
    for (const SheetCase& s : kSheets) {
        SCOPED_TRACE("bitmap " + std::to_string(s.id));
        PackedDib dib;
        std::vector<unsigned char> pixels;
        ASSERT_NO_FATAL_FAILURE(Load(s.id, dib, pixels));
        std::set<unsigned char> used;
        const auto width = static_cast<std::size_t>(dib.header.biWidth);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const unsigned char p = pixels[i];
            if (p != kTransparent && (p < kFirstArt || p > kLastArt)) {
                ADD_FAILURE() << "pixel (" << i % width << ", " << i / width << ") uses index "
                              << int{p} << ", neither the background 255 nor a colour 10-245";
                break;
            }
            used.insert(p);
        }
        for (int index = kFirstArt; index <= kLastArt; ++index) {
            const RGBQUAD& q = dib.colours[static_cast<std::size_t>(index)];
            if (used.count(static_cast<unsigned char>(index)) != 0) {
                EXPECT_FALSE(IsBlack(q)) << "entry " << index << " is used but black; the saver "
                                         << "treats black entries as unused";
                EXPECT_FALSE(IsWhite(q)) << "entry " << index << " is used but pure white";
            } else {
                EXPECT_TRUE(IsBlack(q)) << "entry " << index << " is unused but " << Describe(q);
            }
        }
        EXPECT_GT(used.size(), 20u) << "the cube is shaded with many colours";
    }
}

// Cube pixels of one cell: their count and bounding box in cell coordinates.
struct CellContent {
    int count = 0;
    int left = 0;
    int top = 0;
    int right = -1; // inclusive
    int bottom = -1;
};

CellContent ContentOf(const std::vector<unsigned char>& pixels, int width, int cell, int frame) {
    CellContent c;
    c.left = cell;
    c.top = cell;
    const int x0 = frame % kColumns * cell;
    const int y0 = frame / kColumns * cell;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x0 + x);
            if (pixels[at] != kTransparent) {
                ++c.count;
                c.left = std::min(c.left, x);
                c.top = std::min(c.top, y);
                c.right = std::max(c.right, x);
                c.bottom = std::max(c.bottom, y);
            }
        }
    }
    return c;
}

TEST_F(BitmapResourceTest, EveryFrameShowsACubeInsideItsCellWithAMargin) {
    for (const SheetCase& s : kSheets) {
        PackedDib dib;
        std::vector<unsigned char> pixels;
        ASSERT_NO_FATAL_FAILURE(Load(s.id, dib, pixels));
        ASSERT_EQ(kColumns * s.cell, dib.header.biWidth);
        ASSERT_EQ(kRows * s.cell, dib.header.biHeight);
        for (int f = 0; f < kFrames; ++f) {
            const CellContent c = ContentOf(pixels, dib.header.biWidth, s.cell, f);
            EXPECT_GE(c.count, s.cell * s.cell / 4)
                << "bitmap " << s.id << " frame " << f << " has only " << c.count << " cube pixels";
            if (c.count == 0) {
                continue;
            }
            const int last = s.cell - 1 - s.margin;
            EXPECT_TRUE(c.left >= s.margin && c.top >= s.margin && c.right <= last &&
                        c.bottom <= last)
                << "bitmap " << s.id << " frame " << f << ": cube spans (" << c.left << ", "
                << c.top << ") to (" << c.right << ", " << c.bottom << "), allowed is " << s.margin
                << " to " << last;
        }
    }
}

// How far two frames are apart as the screen shows them: the sum over the cell of the
// red, green and blue differences, with the transparent background shown as black.
double Difference(const PackedDib& dib, const std::vector<unsigned char>& pixels, int cell, int a,
                  int b) {
    const auto width = static_cast<std::size_t>(dib.header.biWidth);
    auto colour = [&](int frame, int x, int y) {
        const std::size_t row = static_cast<std::size_t>(frame / kColumns * cell + y);
        const std::size_t column = static_cast<std::size_t>(frame % kColumns * cell + x);
        const unsigned char index = pixels[row * width + column];
        return index == kTransparent ? RGBQUAD{0, 0, 0, 0} : dib.colours[index];
    };
    double sum = 0.0;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const RGBQUAD p = colour(a, x, y);
            const RGBQUAD q = colour(b, x, y);
            sum += std::abs(p.rgbRed - q.rgbRed) + std::abs(p.rgbGreen - q.rgbGreen) +
                   std::abs(p.rgbBlue - q.rgbBlue);
        }
    }
    return sum;
}

TEST_F(BitmapResourceTest, FramesTurnInEvenStepsAndTheLastLeadsIntoTheFirst) {
    for (const SheetCase& s : kSheets) {
        PackedDib dib;
        std::vector<unsigned char> pixels;
        ASSERT_NO_FATAL_FAILURE(Load(s.id, dib, pixels));
        std::vector<double> steps;
        for (int f = 0; f < kFrames; ++f) {
            steps.push_back(Difference(dib, pixels, s.cell, f, (f + 1) % kFrames));
        }
        std::vector<double> sorted = steps;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        ASSERT_GT(median, 0.0) << "bitmap " << s.id << ": the frames do not change";
        for (int f = 0; f < kFrames; ++f) {
            const double ratio = steps[static_cast<std::size_t>(f)] / median;
            EXPECT_TRUE(ratio >= 0.6 && ratio <= 1.6)
                << "bitmap " << s.id << ": the step from frame " << f << " to " << (f + 1) % kFrames
                << " is " << ratio << " times a typical step";
        }
    }
}

TEST_F(BitmapResourceTest, LogoUsesEntriesUpTo245OnTheLightGreyBackground) {
    PackedDib dib;
    std::vector<unsigned char> pixels;
    ASSERT_NO_FATAL_FAILURE(Load(IDB_LOGO, dib, pixels));
    const RGBQUAD& grey = dib.colours[7];
    EXPECT_TRUE(grey.rgbRed == 192 && grey.rgbGreen == 192 && grey.rgbBlue == 192)
        << "entry 7 is " << Describe(grey);
    const int w = dib.header.biWidth;
    const int h = dib.header.biHeight;
    const std::size_t corners[] = {0, static_cast<std::size_t>(w - 1),
                                   static_cast<std::size_t>((h - 1) * w),
                                   static_cast<std::size_t>(h * w - 1)};
    for (std::size_t at : corners) {
        EXPECT_EQ(7, pixels[at]) << "corner pixel " << at << " is not the background";
    }
    const auto highest = *std::max_element(pixels.begin(), pixels.end());
    EXPECT_LE(highest, kLastArt) << "the logo uses index " << int{highest};
    const auto drawn =
        std::count_if(pixels.begin(), pixels.end(), [](unsigned char p) { return p != 7; });
    EXPECT_GT(drawn, w * h / 5) << "only " << drawn << " pixels differ from the background";
}

} // namespace
