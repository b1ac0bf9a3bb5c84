// The module under test, loaded as a data file so its resources can be read.
#pragma once

#include <windows.h>

#include <vector>

class CResourceModule {
public:
    CResourceModule();
    ~CResourceModule();
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;

    static const char* Path() { return QUIBEL_RESOURCE_MODULE; }
    HMODULE Handle() const { return m_hModule; }
    bool IsLoaded() const { return m_hModule != nullptr; }
    // A copy of the resource's bytes; empty if there is no such resource.
    std::vector<unsigned char> Bytes(LPCSTR name, LPCSTR type) const;

private:
    HMODULE m_hModule;
};
