#include "BmpWriter.h"

#include "ByteWriter.h"

namespace {

constexpr int kMaxCount = 255;
constexpr int kShortestRun = 3;     // shorter runs go into literal stretches
constexpr int kShortestLiteral = 3; // counts 0-2 after a zero byte are escapes
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kColourTableSize = 256 * 4;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::int32_t kPixelsPerMetre = 2835; // 72 dots per inch

} // namespace

bool CBmpWriter::Save(const CIndexedImage& image, const std::string& path) {
    const std::vector<std::uint8_t> pixels = EncodeRle8(image);
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + kColourTableSize;
    const auto pixelSize = static_cast<std::uint32_t>(pixels.size());
    CByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(pixelOffset + pixelSize);
    out.U32(0);
    out.U32(pixelOffset);
    out.U32(kInfoHeaderSize);
    out.I32(image.Width());
    out.I32(image.Height());
    out.U16(1);
    out.U16(8);
    out.U32(kBiRle8);
    out.U32(pixelSize);
    out.I32(kPixelsPerMetre);
    out.I32(kPixelsPerMetre);
    out.U32(0);
    out.U32(0);
    for (const Rgb& c : image.Colours()) {
        out.U8(c.b);
        out.U8(c.g);
        out.U8(c.r);
        out.U8(0);
    }
    out.Append(pixels);
    return out.SaveAs(path);
}

std::vector<std::uint8_t> CBmpWriter::EncodeRle8(const CIndexedImage& image) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.Width()));
    for (int y = image.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width(); ++x) {
            row[static_cast<std::size_t>(x)] = image.Index(x, y);
        }
        EncodeRow(row, out);
        out.push_back(0);
        out.push_back(y == 0 ? 1 : 0);
    }
    return out;
}

void CBmpWriter::EncodeRow(const std::vector<std::uint8_t>& row, std::vector<std::uint8_t>& out) {
    std::size_t x = 0;
    while (x < row.size()) {
        const int literal = LiteralLength(row, x);
        if (literal == 0) {
            const int run = RunLength(row, x);
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(row[x]);
            x += static_cast<std::size_t>(run);
        } else if (literal < kShortestLiteral) {
            for (int i = 0; i < literal; ++i, ++x) {
                out.push_back(1);
                out.push_back(row[x]);
            }
        } else {
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(literal));
            out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(x),
                       row.begin() + static_cast<std::ptrdiff_t>(x) + literal);
            if (literal % 2 != 0) {
                out.push_back(0); // literal stretches end on a 16-bit boundary
            }
            x += static_cast<std::size_t>(literal);
        }
    }
}

int CBmpWriter::RunLength(const std::vector<std::uint8_t>& row, std::size_t start) {
    int n = 1;
    while (start + static_cast<std::size_t>(n) < row.size() && n < kMaxCount &&
           row[start + static_cast<std::size_t>(n)] == row[start]) {
        ++n;
    }
    return n;
}

int CBmpWriter::LiteralLength(const std::vector<std::uint8_t>& row, std::size_t start) {
    int n = 0;
    while (start + static_cast<std::size_t>(n) < row.size() && n < kMaxCount &&
           RunLength(row, start + static_cast<std::size_t>(n)) < kShortestRun) {
        ++n;
    }
    return n;
}
