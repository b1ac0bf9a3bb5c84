// Guarded bytes on Windows: committed pages made read-only, then one of no access.
#include "GuardedBytes.h"

#include <cstring>

namespace testsupport {

namespace {

size_t PageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace

GuardedBytes::GuardedBytes(const BYTE* pData, size_t nSize) : m_nSize(static_cast<DWORD>(nSize)) {
    size_t nPage = PageSize();
    size_t nDataPages = (nSize + nPage - 1) / nPage;
    if (nDataPages == 0)
        nDataPages = 1;
    size_t nDataBytes = nDataPages * nPage;
    m_pBase = static_cast<BYTE*>(
        VirtualAlloc(nullptr, nDataBytes + nPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (m_pBase == nullptr)
        return;
    m_nMapped = nDataBytes + nPage;
    m_pData = m_pBase + nDataBytes - nSize;
    if (nSize != 0)
        std::memcpy(m_pData, pData, nSize);
    DWORD nOld = 0;
    VirtualProtect(m_pBase, nDataBytes, PAGE_READONLY, &nOld);
    VirtualProtect(m_pBase + nDataBytes, nPage, PAGE_NOACCESS, &nOld);
}

GuardedBytes::~GuardedBytes() {
    if (m_pBase != nullptr)
        VirtualFree(m_pBase, 0, MEM_RELEASE);
}

bool StartsNoAccessPage(const void* p) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(p, &info, sizeof info) != sizeof info)
        return false;
    return info.State == MEM_COMMIT && info.Protect == PAGE_NOACCESS && info.BaseAddress == p;
}

} // namespace testsupport
