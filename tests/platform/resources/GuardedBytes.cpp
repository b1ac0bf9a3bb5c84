#include "GuardedBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

CGuardedBytes::CGuardedBytes(const std::vector<BYTE>& bytes)
    : CGuardedBytes(bytes.data(), bytes.size()) {}

CGuardedBytes::CGuardedBytes(const BYTE* pBytes, size_t nSize) : m_nSize(nSize) {
    size_t nPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t nDataPages = (nSize + nPage - 1) / nPage;
    m_nMappingSize = (nDataPages + 1) * nPage;
    m_pMapping =
        mmap(nullptr, m_nMappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_pMapping == MAP_FAILED)
        throw std::runtime_error("mmap failed");
    BYTE* pGuard = static_cast<BYTE*>(m_pMapping) + nDataPages * nPage;
    if (mprotect(pGuard, nPage, PROT_NONE) != 0) {
        munmap(m_pMapping, m_nMappingSize);
        throw std::runtime_error("mprotect failed");
    }
    BYTE* pData = pGuard - nSize;
    if (nSize != 0)
        std::memcpy(pData, pBytes, nSize);
    m_pData = pData;
}

CGuardedBytes::~CGuardedBytes() {
    munmap(m_pMapping, m_nMappingSize);
}
