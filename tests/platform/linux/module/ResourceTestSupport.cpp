#include "ResourceTestSupport.h"

#include <fstream>
#include <iterator>

namespace restest {

HMODULE ModuleOf(ModuleKind kind) {
    static int notAModule = 0;
    switch (kind) {
    case ModuleKind::Null:
        return nullptr;
    case ModuleKind::Program:
        return GetModuleHandleA(nullptr);
    case ModuleKind::Foreign:
        return reinterpret_cast<HMODULE>(&notAModule);
    }
    return nullptr;
}

const char* NameOf(ModuleKind kind) {
    switch (kind) {
    case ModuleKind::Null:
        return "null module";
    case ModuleKind::Program:
        return "the program's module";
    case ModuleKind::Foreign:
        return "a handle of no module";
    }
    return "?";
}

std::string Shown(LPCSTR lpszArgument) {
    if (lpszArgument == nullptr)
        return "null";
    if (IS_INTRESOURCE(lpszArgument))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(lpszArgument));
    return "\"" + std::string(lpszArgument) + "\"";
}

std::vector<BYTE> ResourceBytes(LPCSTR lpName, LPCSTR lpType) {
    HRSRC hInfo = FindResourceA(nullptr, lpName, lpType);
    if (hInfo == nullptr)
        return {};
    HGLOBAL hData = LoadResource(nullptr, hInfo);
    DWORD nSize = SizeofResource(nullptr, hInfo);
    const BYTE* pBytes = static_cast<const BYTE*>(LockResource(hData));
    if (pBytes == nullptr)
        return {};
    return std::vector<BYTE>(pBytes, pBytes + nSize);
}

std::vector<BYTE> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
}

std::vector<BYTE> Bytes(const std::string& text) {
    return std::vector<BYTE>(text.begin(), text.end());
}

} // namespace restest
