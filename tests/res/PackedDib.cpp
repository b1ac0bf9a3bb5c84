#include "PackedDib.h"

#include <cstring>

bool PackedDib::Read(const std::vector<unsigned char>& bytes, PackedDib& dib, std::string& error) {
    if (bytes.size() < sizeof(BITMAPINFOHEADER)) {
        error = "only " + std::to_string(bytes.size()) + " bytes, shorter than a header";
        return false;
    }
    std::memcpy(&dib.header, bytes.data(), sizeof(BITMAPINFOHEADER));
    const std::size_t tableStart = dib.header.biSize;
    const std::size_t tableSize = sizeof(RGBQUAD) * dib.colours.size();
    if (tableStart < sizeof(BITMAPINFOHEADER) || bytes.size() < tableStart + tableSize) {
        error = "biSize " + std::to_string(tableStart) + " and 256 colours do not fit in " +
                std::to_string(bytes.size()) + " bytes";
        return false;
    }
    std::memcpy(dib.colours.data(), bytes.data() + tableStart, tableSize);
    dib.pixelData.assign(bytes.begin() + static_cast<std::ptrdiff_t>(tableStart + tableSize),
                         bytes.end());
    return true;
}
