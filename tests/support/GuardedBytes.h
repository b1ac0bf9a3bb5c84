// Read-only bytes that end exactly where a no-access page begins, so that reading (or
// writing) past their end faults. One implementation per platform (win32/, posix/).
#pragma once

#include "Object.h"

#include <cstddef>
#include <vector>

namespace testsupport {

class GuardedBytes {
public:
    explicit GuardedBytes(const std::vector<BYTE>& bytes);
    GuardedBytes(const BYTE* pData, size_t nSize);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const BYTE* Data() const { return m_pData; }
    DWORD Size() const { return m_nSize; }
    // TRUE when the page at the end is set up as no-access, as the system reports it.
    bool EndIsGuarded() const;

private:
    BYTE* m_pBase = nullptr;
    size_t m_nMapped = 0;
    BYTE* m_pData = nullptr;
    DWORD m_nSize = 0;
};

// TRUE when p is the first byte of a page that can be neither read nor written, as
// the system's own record of the process's memory says.
bool StartsNoAccessPage(const void* p);

} // namespace testsupport
