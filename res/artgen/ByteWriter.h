// A growing buffer of bytes with little- and big-endian integer writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CByteWriter {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void U32BigEndian(std::uint32_t value);
    void Append(const std::vector<std::uint8_t>& bytes);

    std::size_t Size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // Writes the buffer to a file; false if the file cannot be written.
    bool SaveAs(const std::string& path) const;

private:
    std::vector<std::uint8_t> m_bytes;
};
