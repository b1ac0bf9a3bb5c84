#include "ResourceModule.h"

CResourceModule::CResourceModule()
    : m_hModule(LoadLibraryExA(Path(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}

CResourceModule::~CResourceModule() {
    if (m_hModule != nullptr) {
        FreeLibrary(m_hModule);
    }
}

std::vector<unsigned char> CResourceModule::Bytes(LPCSTR name, LPCSTR type) const {
    HRSRC found = FindResourceA(m_hModule, name, type);
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(m_hModule, found);
    const DWORD size = SizeofResource(m_hModule, found);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    if (bytes == nullptr) {
        return {};
    }
    return std::vector<unsigned char>(bytes, bytes + size);
}
