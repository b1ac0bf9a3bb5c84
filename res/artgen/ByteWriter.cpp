#include "ByteWriter.h"

#include <fstream>

void CByteWriter::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value & 0xFFu));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void CByteWriter::U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value & 0xFFFFu));
    U16(static_cast<std::uint16_t>(value >> 16));
}

void CByteWriter::U32BigEndian(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        U8(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

void CByteWriter::Append(const std::vector<std::uint8_t>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

bool CByteWriter::SaveAs(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(reinterpret_cast<const char*>(m_bytes.data()),
               static_cast<std::streamsize>(m_bytes.size()));
    return static_cast<bool>(file);
}
