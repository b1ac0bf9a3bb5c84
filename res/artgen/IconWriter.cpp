#include "IconWriter.h"

#include "ByteWriter.h"

namespace {

constexpr std::uint16_t kTypeIcon = 1;
constexpr std::uint16_t kTypeCursor = 2;
constexpr std::uint32_t kDirectorySize = 6;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint8_t kOpaqueFrom = 128; // coverage from which the AND mask shows the picture

} // namespace

bool CIconWriter::SaveIcon(const std::vector<CRgbImage>& images, const std::string& path) {
    CByteWriter out;
    out.U16(0);
    out.U16(kTypeIcon);
    out.U16(static_cast<std::uint16_t>(images.size()));
    std::vector<std::vector<std::uint8_t>> data;
    for (const CRgbImage& image : images) {
        data.push_back(IconImage(image));
    }
    auto offset = static_cast<std::uint32_t>(kDirectorySize + kEntrySize * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.U8(static_cast<std::uint8_t>(images[i].Width()));
        out.U8(static_cast<std::uint8_t>(images[i].Height()));
        out.U8(0); // no colour table
        out.U8(0);
        out.U16(1);  // planes
        out.U16(32); // bits per pixel
        out.U32(static_cast<std::uint32_t>(data[i].size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const auto& image : data) {
        out.Append(image);
    }
    return out.SaveAs(path);
}

bool CIconWriter::SaveInvisibleCursor(int size, const std::string& path) {
    const std::vector<std::uint8_t> image = InvisibleCursorImage(size);
    CByteWriter out;
    out.U16(0);
    out.U16(kTypeCursor);
    out.U16(1);
    out.U8(static_cast<std::uint8_t>(size));
    out.U8(static_cast<std::uint8_t>(size));
    out.U8(2); // colours
    out.U8(0);
    out.U16(0); // hot spot x
    out.U16(0); // hot spot y
    out.U32(static_cast<std::uint32_t>(image.size()));
    out.U32(kDirectorySize + kEntrySize);
    out.Append(image);
    return out.SaveAs(path);
}

std::vector<std::uint8_t> CIconWriter::IconImage(const CRgbImage& image) {
    const int w = image.Width();
    const int h = image.Height();
    const std::size_t maskRow = MaskRowBytes(w);
    const std::size_t colourSize = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    const std::size_t maskSize = maskRow * static_cast<std::size_t>(h);
    std::vector<std::uint8_t> out;
    AppendInfoHeader(out, w, h, 32, static_cast<std::uint32_t>(colourSize + maskSize));
    std::vector<std::uint8_t> mask(maskSize, 0);
    for (int y = h - 1; y >= 0; --y) {
        const std::size_t maskOffset = static_cast<std::size_t>(h - 1 - y) * maskRow;
        for (int x = 0; x < w; ++x) {
            const Rgb c = image.Colour(x, y);
            const std::uint8_t alpha = image.Coverage(x, y);
            out.insert(out.end(), {c.b, c.g, c.r, alpha});
            if (alpha < kOpaqueFrom) {
                mask[maskOffset + static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
    }
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

std::vector<std::uint8_t> CIconWriter::InvisibleCursorImage(int size) {
    const std::size_t maskSize = MaskRowBytes(size) * static_cast<std::size_t>(size);
    std::vector<std::uint8_t> out;
    AppendInfoHeader(out, size, size, 1, static_cast<std::uint32_t>(2 * maskSize));
    out.insert(out.end(), {0, 0, 0, 0, 255, 255, 255, 0}); // black, white
    out.insert(out.end(), maskSize, 0x00);                 // XOR mask
    out.insert(out.end(), maskSize, 0xFF);                 // AND mask
    return out;
}

void CIconWriter::AppendInfoHeader(std::vector<std::uint8_t>& out, int width, int height,
                                   std::uint16_t bitCount, std::uint32_t imageSize) {
    CByteWriter header;
    header.U32(40);
    header.I32(width);
    header.I32(2 * height); // picture and AND mask
    header.U16(1);
    header.U16(bitCount);
    header.U32(0); // BI_RGB
    header.U32(imageSize);
    header.I32(0);
    header.I32(0);
    header.U32(0);
    header.U32(0);
    out.insert(out.end(), header.Bytes().begin(), header.Bytes().end());
}
