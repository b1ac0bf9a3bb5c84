// Pictures whose bytes do not hold what the format needs. Each is placed so that it
// ends exactly where a no-access page begins: reading past its end faults the test.
// Refused pictures give FALSE, no message and an empty object whose size is kept.
#include "MyBitmap256TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace bmp256test;

namespace {

typedef std::vector<BYTE> Bytes;

const DWORD kTable = 256 * sizeof(RGBQUAD);

Bytes Picture13x10() {
    return MakeTestPicture(13, 10).Packed();
}

Bytes Rle8Picture() {
    return MakeTestPicture(13, 10).UseRle8().Packed();
}

Bytes Cut(Bytes bytes, size_t nSize) {
    bytes.resize(nSize);
    return bytes;
}

Bytes WithHeader(Bytes bytes, const std::function<void(BITMAPINFOHEADER&)>& change) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    change(header);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

Bytes WithSizeImage(Bytes bytes, DWORD nSizeImage) {
    return WithHeader(bytes, [=](BITMAPINFOHEADER& h) { h.biSizeImage = nSizeImage; });
}

struct MemoryCase {
    const char* name;
    std::function<Bytes()> make;
    bool bLoads;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class MyBitmap256Malformed : public testing::TestWithParam<MemoryCase> {
protected:
    void LoadFirstPicture() {
        Bytes dib = MakeTestPicture(7, 5).Packed();
        ASSERT_TRUE(m_bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
        m_first = HandlesOf(m_bitmap);
    }

    MessageCatcher m_messages;
    CMyBitmap256 m_bitmap;
    Handles m_first = {};
};

TEST_P(MyBitmap256Malformed, LoadsOrIsRefusedWithoutReadingPastTheEnd) {
    const MemoryCase& c = GetParam();
    LoadFirstPicture();
    GuardedBytes bytes(c.make());
    ASSERT_TRUE(bytes.EndIsGuarded());
    BOOL bLoaded = m_bitmap.LoadFromMemory(bytes.Data(), bytes.Size(), TRUE);
    EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts();
    EXPECT_TRUE(AllDeleted(m_first));
    if (c.bLoads) {
        EXPECT_TRUE(bLoaded);
        EXPECT_TRUE(m_bitmap.m_bLoaded);
        EXPECT_NE(m_bitmap.m_pBitmap, nullptr);
        EXPECT_NE(m_bitmap.m_pMask, nullptr);
    } else {
        EXPECT_FALSE(bLoaded);
        EXPECT_FALSE(m_bitmap.m_bLoaded);
        EXPECT_EQ(m_bitmap.m_pPalette, nullptr);
        EXPECT_EQ(m_bitmap.m_pBitmap, nullptr);
        EXPECT_EQ(m_bitmap.m_pMask, nullptr);
        EXPECT_EQ(m_bitmap.m_sizeBitmap.cx, 7);
        EXPECT_EQ(m_bitmap.m_sizeBitmap.cy, 5);
    }
}

// 13 x 10: header 40, table 1024, rows of 16 bytes: 1224 bytes in all.
const MemoryCase kMemoryCases[] = {
    {"Whole", Picture13x10, true},
    {"WholeWithoutSizeImage", [] { return WithSizeImage(Picture13x10(), 0); }, true},
    {"WholeRle8", Rle8Picture, true},
    {"TrailingBytes",
     [] {
         Bytes b = Picture13x10();
         b.resize(b.size() + 77, 0xCD);
         return b;
     },
     true},
    {"LargerHeader", [] { return MakeTestPicture(13, 10).SetHeaderSize(124).Packed(); }, true},
    {"ClrUsed256", [] { return MakeTestPicture(13, 10).SetClrUsed(256).Packed(); }, true},
    // Rows of 4 bytes, estimated as 8 when biSizeImage is 0: used as far as they go.
    {"NarrowWithoutSizeImage", [] { return MakeTestPicture(4, 10).SetSizeImage(0).Packed(); },
     true},
    {"Width65535", [] { return dib::DibBuilder(65535, 1).Packed(); }, true},
    {"Height65535", [] { return dib::DibBuilder(1, 65535).UseRle8().Packed(); }, true},

    {"Empty", [] { return Bytes(); }, false},
    {"OneByte", [] { return Cut(Picture13x10(), 1); }, false},
    {"HeaderCutShort", [] { return Cut(Picture13x10(), 39); }, false},
    {"HeaderOnly", [] { return Cut(Picture13x10(), 40); }, false},
    {"TableCutShort", [] { return Cut(Picture13x10(), 40 + kTable - 1); }, false},
    {"NoPixels", [] { return Cut(Picture13x10(), 40 + kTable); }, false},
    {"RowsOneByteShort", [] { return Cut(Picture13x10(), 1223); }, false},
    {"RowsOneByteShortWithoutSizeImage", [] { return Cut(WithSizeImage(Picture13x10(), 0), 1223); },
     false},
    {"Rle8OneByteShort",
     [] {
         Bytes b = Rle8Picture();
         return Cut(b, b.size() - 1);
     },
     false},
    {"SizeImageBeyondTheData", [] { return WithSizeImage(Picture13x10(), 161); }, false},
    {"Rle8SizeImageBeyondTheData",
     [] {
         Bytes b = Rle8Picture();
         return WithSizeImage(b, static_cast<DWORD>(b.size()));
     },
     false},
    {"Rle8WithoutSizeImage", [] { return WithSizeImage(Rle8Picture(), 0); }, false},
    // A resource's copy holds biSize + 1024 + biSizeImage bytes: here too few rows.
    {"SizeImageBelowTheRows", [] { return WithSizeImage(Picture13x10(), 100); }, false},
    {"HeaderSize39",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biSize = 39; }); }, false},
    {"HeaderSize12",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biSize = 12; }); }, false},
    {"HeaderSize0",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biSize = 0; }); }, false},
    {"HeaderSizeBeyondTheData",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biSize = 1225; }); },
     false},
    {"HeaderSizeHuge",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biSize = 0xFFFFFFF0u; }); },
     false},
    {"Width0",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biWidth = 0; }); }, false},
    {"WidthNegative",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biWidth = -13; }); },
     false},
    {"Width65536", [] { return dib::DibBuilder(65536, 1).Packed(); }, false},
    {"WidthHuge",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; }); },
     false},
    {"Height0",
     [] { return WithHeader(Picture13x10(), [](BITMAPINFOHEADER& h) { h.biHeight = 0; }); }, false},
    {"Height65536", [] { return dib::DibBuilder(1, 65536).UseRle8().Packed(); }, false},
    {"TopDown", [] { return MakeTestPicture(13, 10).UseTopDown().Packed(); }, false},
    {"TopDownRle8", [] { return MakeTestPicture(13, 10).UseTopDown().UseRle8().Packed(); }, false},
    {"ClrUsed257", [] { return MakeTestPicture(13, 10).SetClrUsed(257).Packed(); }, false},
    {"CompressionRle4",
     [] {
         return WithHeader(Rle8Picture(), [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE4; });
     },
     false},
    {"CompressionBitfields",
     [] {
         return WithHeader(Picture13x10(),
                           [](BITMAPINFOHEADER& h) { h.biCompression = BI_BITFIELDS; });
     },
     false},
    {"CompressionJpeg",
     [] {
         return WithHeader(Rle8Picture(), [](BITMAPINFOHEADER& h) { h.biCompression = BI_JPEG; });
     },
     false},
    {"CompressionPng",
     [] {
         return WithHeader(Rle8Picture(), [](BITMAPINFOHEADER& h) { h.biCompression = BI_PNG; });
     },
     false},
    {"Depth24HeaderCutShort", [] { return Cut(dib::PackedOfDepth(3, 3, 24), 39); }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MyBitmap256Malformed, testing::ValuesIn(kMemoryCases),
                         [](const testing::TestParamInfo<MemoryCase>& c) {
                             return std::string(c.param.name);
                         });

// Pictures of other depths flush against the page: the message, nothing read beyond.
TEST(MyBitmap256Guarded, OtherDepthsGiveTheMessageWithoutReadingPastTheEnd) {
    for (int nBits : {1, 4, 24, 32}) {
        SCOPED_TRACE(std::to_string(nBits) + " bits per pixel");
        MessageCatcher messages;
        GuardedBytes bytes(dib::PackedOfDepth(5, 3, static_cast<WORD>(nBits)));
        ASSERT_TRUE(bytes.EndIsGuarded());
        CMyBitmap256 bitmap;
        EXPECT_FALSE(bitmap.LoadFromMemory(bytes.Data(), bytes.Size(), FALSE));
        ASSERT_EQ(messages.Messages().size(), 1u) << messages.Texts();
        EXPECT_EQ(messages.Messages()[0].text, "Not a 256 colour bitmap");
        EXPECT_FALSE(bitmap.m_bLoaded);
        EXPECT_EQ(bitmap.m_sizeBitmap.cx, 0);
    }
}

// A 13 x 10 picture whose top row, the last one stored, alternates transparent
// and opaque pixels.
dib::DibBuilder TopRowPicture() {
    dib::DibBuilder picture(13, 10);
    picture.UseStaticColours().SetColour(12, 40, 90, 160).FillIndices(12);
    for (int x = 0; x < 13; x += 2)
        picture.SetIndex(x, 0, 255);
    return picture;
}

void ExpectTopRow(CMyBitmap256& bitmap) {
    for (int x = 0; x < 13; ++x)
        EXPECT_EQ(bitmap.IsOpaquePixel(x, 0) != FALSE, x % 2 == 1) << "top row, x " << x;
    EXPECT_TRUE(bitmap.IsOpaquePixel(0, 1));
}

TEST(MyBitmap256Guarded, WithoutSizeImageTheCopyIsHeaderTableAnd160Bytes) {
    // The 13 x 10 rows are estimated as 10 x 16 = 160 bytes. The size passed claims a
    // page more than is readable: copying more than 40 + 1024 + 160 bytes would fault.
    Bytes dib = TopRowPicture().SetSizeImage(0).Packed();
    ASSERT_EQ(dib.size(), 40u + 1024u + 160u);
    GuardedBytes bytes(dib);
    ASSERT_TRUE(bytes.EndIsGuarded());
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromMemory(bytes.Data(), bytes.Size() + 4096, TRUE));
    EXPECT_EQ(bitmap.m_sizeBitmap.cx, 13);
    EXPECT_EQ(bitmap.m_sizeBitmap.cy, 10);
    ExpectTopRow(bitmap);
}

TEST(MyBitmap256Guarded, WithSizeImageTheCopyEndsAfterThePixelData) {
    Bytes dib = TopRowPicture().UseRle8().Packed();
    GuardedBytes bytes(dib);
    ASSERT_TRUE(bytes.EndIsGuarded());
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromMemory(bytes.Data(), bytes.Size() + 4096, TRUE));
    ExpectTopRow(bitmap);
}

TEST(MyBitmap256Guarded, TheCallersBytesAreNotWritten) {
    // The guarded bytes are read-only: building the mask works on a private copy.
    GuardedBytes bytes(TopRowPicture().Packed());
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromMemory(bytes.Data(), bytes.Size(), TRUE));
    ExpectTopRow(bitmap);
}

// Files: the DIB after the 14-byte file header runs to the end of the file.
struct FileCase {
    const char* name;
    std::function<Bytes()> make;
    bool bLoads;
};

class MyBitmap256MalformedFile : public testing::TestWithParam<FileCase> {};

TEST_P(MyBitmap256MalformedFile, LoadsOrIsRefusedWithoutMessage) {
    MessageCatcher messages;
    TempFile file(GetParam().make());
    CMyBitmap256 bitmap;
    EXPECT_EQ(bitmap.LoadBitmap(file.Path(), TRUE) != FALSE, GetParam().bLoads);
    EXPECT_EQ(bitmap.m_bLoaded != FALSE, GetParam().bLoads);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Texts();
    if (!GetParam().bLoads) {
        EXPECT_EQ(bitmap.m_pBitmap, nullptr);
        EXPECT_EQ(bitmap.m_sizeBitmap.cx, 0);
    }
}

Bytes FileOf(const Bytes& dib) {
    return dib::FileFromPacked(dib, 40 + kTable);
}

const FileCase kFileCases[] = {
    {"Whole", [] { return FileOf(Picture13x10()); }, true},
    {"WholeRle8", [] { return FileOf(Rle8Picture()); }, true},
    // biSizeImage is only an upper bound here: the rows run to the end of the file.
    {"SizeImageBelowTheRows", [] { return FileOf(WithSizeImage(Picture13x10(), 100)); }, true},
    {"EmptyFile", [] { return Bytes(); }, false},
    {"ThirteenBytes", [] { return Cut(FileOf(Picture13x10()), 13); }, false},
    {"FileHeaderOnly", [] { return Cut(FileOf(Picture13x10()), 14); }, false},
    {"HeaderCutShort", [] { return Cut(FileOf(Picture13x10()), 14 + 39); }, false},
    {"TableCutShort", [] { return Cut(FileOf(Picture13x10()), 14 + 40 + 1000); }, false},
    {"RowsOneByteShort", [] { return Cut(FileOf(Picture13x10()), 14 + 1223); }, false},
    {"Rle8OneByteShort",
     [] {
         Bytes b = FileOf(Rle8Picture());
         return Cut(b, b.size() - 1);
     },
     false},
    {"TopDown", [] { return MakeTestPicture(13, 10).UseTopDown().File(); }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MyBitmap256MalformedFile, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& c) {
                             return std::string(c.param.name);
                         });

} // namespace
