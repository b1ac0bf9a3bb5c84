#include "gdi/Rle8.h"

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

    void Put(BYTE index) {
        if (m_x < m_nWidth)
            m_sink.Put(static_cast<int>(m_x), static_cast<int>(m_y), index);
        ++m_x;
    }

    void Fill(BYTE nCount, BYTE index) {
        for (int i = 0; i < nCount; ++i)
            Put(index);
    }

    void Copy(BYTE nCount) {
        BYTE index = 0;
        for (int i = 0; i < nCount; ++i) {
            if (!Next(&index))
                return;
            Put(index);
        }
        if (nCount % 2 != 0)
            Next(&index);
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
