// A module file's version resource, read through the system's version functions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CVersionInfo {
public:
    explicit CVersionInfo(const char* path);

    bool IsLoaded() const { return !m_data.empty(); }
    // The fixed part, or null if it is missing or short.
    const VS_FIXEDFILEINFO* Fixed();
    // A value by its path ("\\StringFileInfo\\040904B0\\CompanyName"); false if missing.
    bool Query(const std::string& path, void*& value, UINT& length);

private:
    std::vector<unsigned char> m_data;
};
