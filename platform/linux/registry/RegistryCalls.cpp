// The registry's calls over the per-user settings file (SettingsFile.h). Only
// HKEY_CURRENT_USER and the keys opened below it are handles; access rights are
// accepted and not enforced.
//
// Creating a key writes nothing: the key is remembered, for this settings file, until
// the process ends, so that it opens afterwards as the system's would, and a file
// appears only when a value is set. A key exists when the file has a section for it or
// for a key below it, or when this process created it.
#include "registry/SettingsFile.h"
#include "registry/SettingsOverride.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace win {

class RegistryKey {
public:
    explicit RegistryKey(std::string path) : m_strPath(std::move(path)) {}
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

} // namespace win

namespace {

std::set<HKEY>& OpenKeys() {
    static std::set<HKEY> keys;
    return keys;
}

// Keys created by this process, each as its settings file and its path, lower case.
std::set<std::string>& CreatedKeys() {
    static std::set<std::string> keys;
    return keys;
}

std::string CreatedKeyEntry(const std::string& file, const std::string& path) {
    std::string entry = file + '\n' + path;
    for (char& c : entry)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return entry;
}

// The path of a handle below HKEY_CURRENT_USER ("" for that key itself).
bool PathOfHandle(HKEY hKey, std::string* path) {
    if (hKey == HKEY_CURRENT_USER) {
        path->clear();
        return true;
    }
    if (OpenKeys().count(hKey) == 0)
        return false;
    *path = hKey->Path();
    return true;
}

LONG SubKeyPath(HKEY hKey, LPCSTR lpSubKey, std::string* path) {
    if (!PathOfHandle(hKey, path))
        return ERROR_INVALID_HANDLE;
    if (lpSubKey == nullptr || *lpSubKey == '\0')
        return ERROR_SUCCESS;
    if (!settings::IsWritableKeyName(lpSubKey))
        return ERROR_INVALID_PARAMETER;
    *path = path->empty() ? std::string(lpSubKey) : *path + '\\' + lpSubKey;
    return ERROR_SUCCESS;
}

bool KeyExists(const std::string& file, const std::string& path) {
    if (path.empty())
        return true;
    settings::LoadedSettings loaded = settings::LoadSettings(file);
    if (loaded.store.HasKey(path))
        return true;
    std::string entry = CreatedKeyEntry(file, path);
    for (const std::string& created : CreatedKeys())
        if (created == entry || created.compare(0, entry.size() + 1, entry + '\\') == 0)
            return true;
    return false;
}

HKEY NewHandle(const std::string& path) {
    HKEY hKey = new win::RegistryKey(path);
    OpenKeys().insert(hKey);
    return hKey;
}

LONG CopyOut(const settings::Value& value, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    if (lpType != nullptr)
        *lpType = value.nType;
    if (lpcbData == nullptr)
        return ERROR_SUCCESS;
    DWORD nSize = static_cast<DWORD>(value.data.size());
    DWORD nRoom = *lpcbData;
    *lpcbData = nSize;
    if (lpData == nullptr)
        return ERROR_SUCCESS;
    if (nRoom < nSize)
        return ERROR_MORE_DATA;
    if (nSize != 0)
        std::memcpy(lpData, value.data.data(), nSize);
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR /*lpClass*/,
                        DWORD /*dwOptions*/, REGSAM /*samDesired*/,
                        const LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, PHKEY phkResult,
                        LPDWORD lpdwDisposition) {
    if (Reserved != 0 || phkResult == nullptr || lpSubKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::string path;
    LONG status = SubKeyPath(hKey, lpSubKey, &path);
    if (status != ERROR_SUCCESS)
        return status;
    std::string file = settings::SettingsFilePath();
    bool existed = KeyExists(file, path);
    if (!existed)
        CreatedKeys().insert(CreatedKeyEntry(file, path));
    *phkResult = NewHandle(path);
    if (lpdwDisposition != nullptr)
        *lpdwDisposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM /*samDesired*/,
                      PHKEY phkResult) {
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::string path;
    LONG status = SubKeyPath(hKey, lpSubKey, &path);
    if (status != ERROR_SUCCESS)
        return status;
    if (!KeyExists(settings::SettingsFilePath(), path))
        return ERROR_FILE_NOT_FOUND;
    *phkResult = NewHandle(path);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                         LPBYTE lpData, LPDWORD lpcbData) {
    std::string path;
    if (!PathOfHandle(hKey, &path))
        return ERROR_INVALID_HANDLE;
    if (lpReserved != nullptr || (lpData != nullptr && lpcbData == nullptr))
        return ERROR_INVALID_PARAMETER;
    const std::string name = lpValueName != nullptr ? lpValueName : "";
    if (const settings::Value* pGiven = settings::FindOverride(name))
        return CopyOut(*pGiven, lpType, lpData, lpcbData);
    settings::LoadedSettings loaded = settings::LoadSettings(settings::SettingsFilePath());
    const settings::Value* value = loaded.store.FindValue(path, name);
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    return CopyOut(*value, lpType, lpData, lpcbData);
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD /*Reserved*/, DWORD dwType,
                       const BYTE* lpData, DWORD cbData) {
    std::string path;
    if (!PathOfHandle(hKey, &path))
        return ERROR_INVALID_HANDLE;
    if (lpValueName == nullptr || !settings::IsWritableValueName(lpValueName) ||
        (lpData == nullptr && cbData != 0))
        return ERROR_INVALID_PARAMETER;
    settings::Value value{dwType, std::vector<BYTE>(lpData, lpData + cbData)};
    return settings::SaveSettings(settings::SettingsFilePath(), {path, lpValueName, value});
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    std::string path;
    if (!PathOfHandle(hKey, &path))
        return ERROR_INVALID_HANDLE;
    std::string name = lpValueName != nullptr ? lpValueName : "";
    return settings::SaveSettings(settings::SettingsFilePath(), {path, name, std::nullopt});
}

LSTATUS RegCloseKey(HKEY hKey) {
    if (hKey == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    if (OpenKeys().erase(hKey) == 0)
        return ERROR_INVALID_HANDLE;
    delete hKey;
    return ERROR_SUCCESS;
}
