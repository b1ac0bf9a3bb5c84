// Writes true-colour PNG files with stored (uncompressed) deflate blocks, for looking at the art.
#pragma once

#include "RgbImage.h"

#include <cstdint>
#include <string>
#include <vector>

class CPngWriter {
public:
    static bool Save(const CRgbImage& image, const std::string& path);

private:
    static std::vector<std::uint8_t> Scanlines(const CRgbImage& image);
    static std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& data);
    static void AppendChunk(std::vector<std::uint8_t>& out, const char* type,
                            const std::vector<std::uint8_t>& data);
    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc);
    static std::uint32_t Adler32(const std::vector<std::uint8_t>& data);
};
