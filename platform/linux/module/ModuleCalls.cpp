// GetModuleHandleA and GetModuleFileNameA for the program's one module.
#include "module/ProgramModule.h"

#include "Win32Module.h"

#include <cstring>
#include <string>

namespace {

std::string Capitals(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

size_t LastSeparator(const std::string& path) {
    return path.find_last_of("\\/");
}

// A module name as the system compares it: without an extension ".dll" is meant, and a
// trailing point stands for no extension.
std::string NameAsMeant(std::string name) {
    size_t nSeparator = LastSeparator(name);
    size_t nFileStart = nSeparator == std::string::npos ? 0 : nSeparator + 1;
    size_t nDot = name.find_last_of('.');
    if (nDot == std::string::npos || nDot < nFileStart)
        return name + ".dll";
    if (nDot == name.size() - 1)
        name.pop_back();
    return name;
}

// A name with a path is compared with the program's path, a bare name with its file name;
// both without regard to case.
bool NamesProgram(const char* pszName) {
    std::string path = resources::ProgramPath();
    if (path.empty())
        return false;
    std::string name = NameAsMeant(pszName);
    size_t nPathSeparator = LastSeparator(path);
    if (LastSeparator(name) == std::string::npos && nPathSeparator != std::string::npos)
        path.erase(0, nPathSeparator + 1);
    return Capitals(name) == Capitals(path);
}

} // namespace

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
    if (lpModuleName == nullptr || NamesProgram(lpModuleName))
        return resources::ProgramInstance();
    return nullptr;
}

// The length copied without the null; a path that does not fit is cut to nSize - 1
// characters and the null, and gives nSize. Another module, or no room at all, gives 0.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    if (!resources::IsProgramModule(hModule) || lpFilename == nullptr || nSize == 0)
        return 0;
    std::string path = resources::ProgramPath();
    if (path.empty())
        return 0;
    if (path.size() < nSize) {
        std::memcpy(lpFilename, path.c_str(), path.size() + 1);
        return static_cast<DWORD>(path.size());
    }
    std::memcpy(lpFilename, path.data(), nSize - 1);
    lpFilename[nSize - 1] = '\0';
    return nSize;
}
