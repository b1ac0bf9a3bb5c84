// The plain services whose answer is this system's own.
#include "System.h"

#include "ProcessSeed.h"

#include "registry/SettingsFile.h"
#include "window/Backend.h"

#include <unistd.h>

namespace sys {

HWND WindowFromNumber(long nNumber) {
    if (nNumber <= 0)
        return nullptr;
    return win::TheBackend().WindowOfNumber(static_cast<unsigned long>(nNumber));
}

unsigned RandomSeed() {
    return ProcessSeed(::GetTickCount(), static_cast<unsigned long>(getpid()));
}

bool HasDialogs() {
    return false;
}

std::string SettingLocation(const std::string& strSectionPath, const char* pszEntry) {
    const std::string line = std::string(pszEntry) + "=dword:0000000f";
    return "the line " + line + " (hexadecimal: 0000000f is 15) in the section [" + strSectionPath +
           "] of " + settings::SettingsFilePath();
}

} // namespace sys
