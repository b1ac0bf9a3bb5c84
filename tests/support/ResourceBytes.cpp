#include "ResourceBytes.h"

namespace testsupport {

std::vector<BYTE> ResourceBytes(UINT nId, LPCSTR lpszType) {
    HMODULE hModule = GetModuleHandleA(nullptr);
    HRSRC hInfo = FindResourceA(hModule, MAKEINTRESOURCEA(nId), lpszType);
    if (hInfo == nullptr)
        return {};
    const BYTE* pData = static_cast<const BYTE*>(LockResource(LoadResource(hModule, hInfo)));
    if (pData == nullptr)
        return {};
    return std::vector<BYTE>(pData, pData + SizeofResource(hModule, hInfo));
}

} // namespace testsupport
