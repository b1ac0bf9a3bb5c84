#include "VersionInfo.h"

CVersionInfo::CVersionInfo(const char* path) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0) {
        return;
    }
    m_data.resize(size);
    if (!GetFileVersionInfoA(path, 0, size, m_data.data())) {
        m_data.clear();
    }
}

const VS_FIXEDFILEINFO* CVersionInfo::Fixed() {
    void* value = nullptr;
    UINT length = 0;
    if (!Query("\\", value, length) || length < sizeof(VS_FIXEDFILEINFO)) {
        return nullptr;
    }
    return static_cast<const VS_FIXEDFILEINFO*>(value);
}

bool CVersionInfo::Query(const std::string& path, void*& value, UINT& length) {
    return IsLoaded() && VerQueryValueA(m_data.data(), path.c_str(), &value, &length) != FALSE;
}
