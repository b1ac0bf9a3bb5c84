#include "PngWriter.h"

#include "ByteWriter.h"

#include <algorithm>

namespace {

constexpr std::size_t kStoredBlockMax = 65535;
constexpr std::uint8_t kColourTypeRgb = 2;

} // namespace

bool CPngWriter::Save(const CRgbImage& image, const std::string& path) {
    CByteWriter header;
    header.U32BigEndian(static_cast<std::uint32_t>(image.Width()));
    header.U32BigEndian(static_cast<std::uint32_t>(image.Height()));
    header.U8(8); // bits per channel
    header.U8(kColourTypeRgb);
    header.U8(0); // deflate
    header.U8(0); // adaptive filtering
    header.U8(0); // not interlaced

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(png, "IHDR", header.Bytes());
    AppendChunk(png, "IDAT", StoredZlib(Scanlines(image)));
    AppendChunk(png, "IEND", {});
    CByteWriter file;
    file.Append(png);
    return file.SaveAs(path);
}

std::vector<std::uint8_t> CPngWriter::Scanlines(const CRgbImage& image) {
    std::vector<std::uint8_t> data;
    for (int y = 0; y < image.Height(); ++y) {
        data.push_back(0); // filter: none
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb c = image.Colour(x, y);
            data.push_back(c.r);
            data.push_back(c.g);
            data.push_back(c.b);
        }
    }
    return data;
}

std::vector<std::uint8_t> CPngWriter::StoredZlib(const std::vector<std::uint8_t>& data) {
    CByteWriter out;
    out.U8(0x78); // deflate, 32 KiB window
    out.U8(0x01); // no preset dictionary, check bits
    std::size_t pos = 0;
    do {
        const std::size_t len = std::min(kStoredBlockMax, data.size() - pos);
        const bool last = pos + len == data.size();
        out.U8(last ? 1 : 0);
        out.U16(static_cast<std::uint16_t>(len));
        out.U16(static_cast<std::uint16_t>(~len & 0xFFFFu));
        out.Append(
            std::vector<std::uint8_t>(data.begin() + static_cast<std::ptrdiff_t>(pos),
                                      data.begin() + static_cast<std::ptrdiff_t>(pos + len)));
        pos += len;
    } while (pos < data.size());
    out.U32BigEndian(Adler32(data));
    return out.Bytes();
}

void CPngWriter::AppendChunk(std::vector<std::uint8_t>& out, const char* type,
                             const std::vector<std::uint8_t>& data) {
    CByteWriter chunk;
    chunk.U32BigEndian(static_cast<std::uint32_t>(data.size()));
    for (int i = 0; i < 4; ++i) {
        chunk.U8(static_cast<std::uint8_t>(type[i]));
    }
    chunk.Append(data);
    const std::vector<std::uint8_t>& bytes = chunk.Bytes();
    chunk.U32BigEndian(Crc32(bytes.data() + 4, bytes.size() - 4, 0));
    out.insert(out.end(), chunk.Bytes().begin(), chunk.Bytes().end());
}

std::uint32_t CPngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::uint32_t CPngWriter::Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}
