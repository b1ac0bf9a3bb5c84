// FindResourceA and the calls that give a found resource's bytes, over the program's
// resource table. Only the program's module has resources.
#include "module/ProgramModule.h"
#include "module/ResourceTable.h"

#include "Win32Module.h"

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    if (!resources::IsProgramModule(hModule) || lpName == nullptr || lpType == nullptr)
        return nullptr;
    resources::ResourceKey name = resources::ResourceKey::FromArgument(lpName);
    resources::ResourceKey type = resources::ResourceKey::FromArgument(lpType);
    if (!name.IsValid() || !type.IsValid())
        return nullptr;
    return resources::FindInTable(type, name);
}

// The resource's bytes are in memory already: the handle is their address.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
    if (!resources::IsProgramModule(hModule) || !resources::IsTableResource(hResInfo))
        return nullptr;
    return const_cast<BYTE*>(hResInfo->Data());
}

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo) {
    if (!resources::IsProgramModule(hModule) || !resources::IsTableResource(hResInfo))
        return 0;
    return hResInfo->Size();
}

LPVOID LockResource(HGLOBAL hResData) {
    return hResData;
}
