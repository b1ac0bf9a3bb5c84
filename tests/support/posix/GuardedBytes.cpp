// Guarded bytes on a POSIX system: an anonymous mapping whose data pages are made
// read-only and whose last page gets no access. Whether a page is so is read back from
// the kernel's list of the process's mappings, /proc/self/maps.
#include "GuardedBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace testsupport {

namespace {

size_t PageSize() {
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct FileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

// The permissions ("r-xp", "---p", ...) of the mapping that holds address, or an
// empty text when none does.
std::string PermissionsAt(std::uintptr_t address) {
    std::unique_ptr<std::FILE, FileCloser> pMaps(std::fopen("/proc/self/maps", "r"));
    if (pMaps == nullptr)
        return std::string();
    char line[512];
    while (std::fgets(line, sizeof line, pMaps.get()) != nullptr) {
        std::uintmax_t start = 0;
        std::uintmax_t end = 0;
        char permissions[5] = "";
        if (std::sscanf(line, "%" SCNxMAX "-%" SCNxMAX " %4s", &start, &end, permissions) != 3)
            continue;
        if (address >= start && address < end)
            return permissions;
    }
    return std::string();
}

} // namespace

GuardedBytes::GuardedBytes(const BYTE* pData, size_t nSize) : m_nSize(static_cast<DWORD>(nSize)) {
    size_t nPage = PageSize();
    size_t nDataPages = (nSize + nPage - 1) / nPage;
    if (nDataPages == 0)
        nDataPages = 1;
    size_t nDataBytes = nDataPages * nPage;
    void* pMapped = mmap(nullptr, nDataBytes + nPage, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapped == MAP_FAILED)
        return;
    m_pBase = static_cast<BYTE*>(pMapped);
    m_nMapped = nDataBytes + nPage;
    m_pData = m_pBase + nDataBytes - nSize;
    if (nSize != 0)
        std::memcpy(m_pData, pData, nSize);
    mprotect(m_pBase, nDataBytes, PROT_READ);
    mprotect(m_pBase + nDataBytes, nPage, PROT_NONE);
}

GuardedBytes::~GuardedBytes() {
    if (m_pBase != nullptr)
        munmap(m_pBase, m_nMapped);
}

bool StartsNoAccessPage(const void* p) {
    std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p);
    if (address % PageSize() != 0)
        return false;
    return PermissionsAt(address).compare(0, 3, "---") == 0;
}

} // namespace testsupport
