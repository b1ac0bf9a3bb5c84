// The plain services whose answer is Windows' own.
#include "System.h"

namespace sys {

HWND WindowFromNumber(long nNumber) {
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(nNumber));
}

unsigned RandomSeed() {
    return static_cast<unsigned>(::GetTickCount());
}

bool HasDialogs() {
    return true;
}

std::string SettingLocation(const std::string& strSectionPath, const char* pszEntry,
                            unsigned long /*nValue*/) {
    return "the DWORD value " + std::string(pszEntry) + " of the registry key HKEY_CURRENT_USER\\" +
           strSectionPath;
}

std::string SettingSource(const std::string& strSectionPath, const char* pszEntry) {
    return "from " + SettingLocation(strSectionPath, pszEntry, 0) + ", or the default without it";
}

std::string UnreadableSettings() {
    return std::string();
}

} // namespace sys
