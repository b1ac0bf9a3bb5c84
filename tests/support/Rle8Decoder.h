// Decodes run-length encoded 8-bit pixel data (BI_RLE8) with every bound checked.
#pragma once

#include <string>
#include <vector>

class CRle8Decoder {
public:
    // Fills `pixels` with width x height indices, top row first. False, with the reason in
    // `error`, if the data runs past a row or the picture, ends before end-of-bitmap, has
    // bytes after it, writes a pixel twice or leaves one undefined.
    static bool Decode(const std::vector<unsigned char>& data, int width, int height,
                       std::vector<unsigned char>& pixels, std::string& error);

private:
    CRle8Decoder(const std::vector<unsigned char>& data, int width, int height);

    bool Run(std::string& error);
    bool Next(unsigned char& byte, std::string& error);
    bool Put(unsigned char index, std::string& error);
    bool Escape(unsigned char code, bool& ended, std::string& error);
    bool AllDefined(std::string& error) const;
    std::string Where() const;

    const std::vector<unsigned char>& m_data;
    int m_nWidth;
    int m_nHeight;
    std::vector<unsigned char> m_pixels;
    std::vector<bool> m_defined;
    std::size_t m_nPos = 0;
    int m_x = 0;
    int m_y = 0; // counted from the bottom row, as the data stores them
};
