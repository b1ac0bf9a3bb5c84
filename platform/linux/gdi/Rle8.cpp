#include "gdi/Rle8.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

namespace {

const BYTE kEndOfLine = 0;
const BYTE kEndOfBitmap = 1;
const BYTE kDelta = 2;

class Decoder {
public:
    Decoder(const BYTE* pData, size_t nSize, int nWidth, int nHeight, Rle8Sink& sink)
        : m_pData(pData), m_nSize(nSize), m_nWidth(nWidth), m_nHeight(nHeight), m_sink(sink) {}

    void Run() {
        BYTE first = 0;
        BYTE second = 0;
        while (m_y < m_nHeight && Next(&first) && Next(&second)) {
            if (first != 0)
                Fill(first, second);
            else if (second == kEndOfLine)
                NewLine();
            else if (second == kEndOfBitmap)
                return;
            else if (second == kDelta)
                Move();
            else
                Copy(second);
        }
    }

private:
    bool Next(BYTE* pByte) {
        if (m_nRead >= m_nSize)
            return false;
        *pByte = m_pData[m_nRead++];
        return true;
    }

    // How many of n pixels from the current place fall within the row.
    int Visible(std::int64_t n) const {
        return m_x < m_nWidth ? static_cast<int>(std::min(n, m_nWidth - m_x)) : 0;
    }

    void Fill(BYTE nCount, BYTE index) {
        const int nVisible = Visible(nCount);
        if (nVisible > 0)
            m_sink.PutRun(static_cast<int>(m_x), static_cast<int>(m_y), nVisible, index);
        m_x += nCount;
    }

    // The indices that follow, as many as the data holds, then the pad byte of an odd count.
    void Copy(BYTE nCount) {
        const size_t nHeld = std::min<size_t>(nCount, m_nSize - m_nRead);
        const int nVisible = Visible(static_cast<std::int64_t>(nHeld));
        if (nVisible > 0)
            m_sink.PutIndices(static_cast<int>(m_x), static_cast<int>(m_y), m_pData + m_nRead,
                              nVisible);
        m_nRead += nHeld;
        m_x += static_cast<std::int64_t>(nHeld);
        BYTE pad = 0;
        if (nHeld == nCount && nCount % 2 != 0)
            Next(&pad);
    }

    void NewLine() {
        m_x = 0;
        ++m_y;
    }

    void Move() {
        BYTE dx = 0;
        BYTE dy = 0;
        if (!Next(&dx) || !Next(&dy)) {
            m_y = m_nHeight;
            return;
        }
        m_x += dx;
        m_y += dy;
    }

    const BYTE* m_pData;
    size_t m_nSize;
    size_t m_nRead = 0;
    std::int64_t m_nWidth;
    std::int64_t m_nHeight;
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
    Rle8Sink& m_sink;
};

} // namespace

void DecodeRle8(const BYTE* pData, size_t nSize, int nWidth, int nHeight, Rle8Sink& sink) {
    Decoder(pData, nSize, nWidth, nHeight, sink).Run();
}

} // namespace gdi
