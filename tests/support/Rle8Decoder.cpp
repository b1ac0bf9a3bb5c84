#include "Rle8Decoder.h"

bool CRle8Decoder::Decode(const std::vector<unsigned char>& data, int width, int height,
                          std::vector<unsigned char>& pixels, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    CRle8Decoder decoder(data, width, height);
    if (!decoder.Run(error) || !decoder.AllDefined(error)) {
        return false;
    }
    pixels = decoder.m_pixels;
    return true;
}

CRle8Decoder::CRle8Decoder(const std::vector<unsigned char>& data, int width, int height)
    : m_data(data), m_nWidth(width), m_nHeight(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      m_defined(m_pixels.size(), false) {}

std::string CRle8Decoder::Where() const {
    return " at data offset " + std::to_string(m_nPos) + " (row " + std::to_string(m_y) +
           " from the bottom, column " + std::to_string(m_x) + ")";
}

bool CRle8Decoder::Next(unsigned char& byte, std::string& error) {
    if (m_nPos >= m_data.size()) {
        error = "data ends without end-of-bitmap" + Where();
        return false;
    }
    byte = m_data[m_nPos++];
    return true;
}

bool CRle8Decoder::Put(unsigned char index, std::string& error) {
    if (m_x >= m_nWidth || m_y >= m_nHeight) {
        error = "pixel outside the picture" + Where();
        return false;
    }
    const std::size_t offset =
        static_cast<std::size_t>(m_nHeight - 1 - m_y) * static_cast<std::size_t>(m_nWidth) +
        static_cast<std::size_t>(m_x);
    if (m_defined[offset]) {
        error = "pixel written twice" + Where();
        return false;
    }
    m_pixels[offset] = index;
    m_defined[offset] = true;
    ++m_x;
    return true;
}

bool CRle8Decoder::Escape(unsigned char code, bool& ended, std::string& error) {
    unsigned char a = 0;
    unsigned char b = 0;
    switch (code) {
    case 0: // end of line
        m_x = 0;
        ++m_y;
        return true;
    case 1: // end of bitmap
        ended = true;
        return true;
    case 2: // delta: skip right and up
        if (!Next(a, error) || !Next(b, error)) {
            return false;
        }
        m_x += a;
        m_y += b;
        return true;
    default: // a literal stretch, padded to an even length
        for (int i = 0; i < code; ++i) {
            if (!Next(a, error) || !Put(a, error)) {
                return false;
            }
        }
        return code % 2 == 0 || Next(a, error);
    }
}

bool CRle8Decoder::Run(std::string& error) {
    bool ended = false;
    while (!ended) {
        unsigned char count = 0;
        unsigned char value = 0;
        if (!Next(count, error) || !Next(value, error)) {
            return false;
        }
        if (count == 0) {
            if (!Escape(value, ended, error)) {
                return false;
            }
            continue;
        }
        for (int i = 0; i < count; ++i) {
            if (!Put(value, error)) {
                return false;
            }
        }
    }
    if (m_nPos != m_data.size()) {
        error = std::to_string(m_data.size() - m_nPos) + " bytes after end-of-bitmap";
        return false;
    }
    return true;
}

bool CRle8Decoder::AllDefined(std::string& error) const {
    for (std::size_t i = 0; i < m_defined.size(); ++i) {
        if (!m_defined[i]) {
            const std::size_t w = static_cast<std::size_t>(m_nWidth);
            error = "pixel (" + std::to_string(i % w) + ", " + std::to_string(i / w) +
                    ") is never defined";
            return false;
        }
    }
    return true;
}
