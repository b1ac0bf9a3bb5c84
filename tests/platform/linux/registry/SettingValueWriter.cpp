// settings_value_writer KEY NAME NUMBER: stores NUMBER as the REG_DWORD NAME under
// HKEY_CURRENT_USER\KEY through the registry's calls, as the program's settings do; for
// scripts that run many writers of different values at once. Exit 0 when it is stored,
// else 1 with the reason on stderr; 2 for a wrong command line.
#include "Win32Registry.h"
#include "registry/SettingsFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: settings_value_writer KEY NAME NUMBER\n");
        return 2;
    }
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, argv[1], 0, nullptr, 0, KEY_WRITE, nullptr, &hKey,
                        nullptr) != ERROR_SUCCESS) {
        std::fprintf(stderr, "settings_value_writer: the key '%s' cannot be made\n", argv[1]);
        return 1;
    }
    DWORD value = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10));
    LONG status = RegSetValueExA(hKey, argv[2], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof value);
    RegCloseKey(hKey);
    if (status != ERROR_SUCCESS) {
        std::fprintf(stderr, "settings_value_writer: %s not stored (%ld): %s\n", argv[2],
                     static_cast<long>(status), settings::LastWriteFailure().c_str());
        return 1;
    }
    return 0;
}
