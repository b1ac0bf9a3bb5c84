// A copy of some bytes that ends where a page the process may not touch begins, so that
// reading a single byte past the copy faults.
#pragma once

#include "Win32Types.h"

#include <vector>

class CGuardedBytes {
public:
    explicit CGuardedBytes(const std::vector<BYTE>& bytes);
    CGuardedBytes(const BYTE* pBytes, size_t nSize);
    ~CGuardedBytes();
    CGuardedBytes(const CGuardedBytes&) = delete;
    CGuardedBytes& operator=(const CGuardedBytes&) = delete;

    const BYTE* Data() const { return m_pData; }
    size_t Size() const { return m_nSize; }

private:
    void* m_pMapping = nullptr;
    size_t m_nMappingSize = 0;
    const BYTE* m_pData = nullptr;
    size_t m_nSize = 0;
};
