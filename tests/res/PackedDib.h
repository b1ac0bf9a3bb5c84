// The parts of a packed device-independent bitmap: header, 256 colour entries, pixel data.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

struct PackedDib {
    BITMAPINFOHEADER header{};
    std::array<RGBQUAD, 256> colours{};
    std::vector<unsigned char> pixelData; // everything after the colour table

    // Splits `bytes`; false, with the reason in `error`, if they are too short for the
    // header or a full colour table.
    static bool Read(const std::vector<unsigned char>& bytes, PackedDib& dib, std::string& error);
};
