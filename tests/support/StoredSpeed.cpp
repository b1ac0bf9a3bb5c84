#include "StoredSpeed.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testsupport {

namespace {

HKEY OpenSettings(REGSAM access) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsPath, 0, access, &hKey) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

} // namespace

std::optional<RawValue> StoredSpeedValue() {
    HKEY hKey = OpenSettings(KEY_READ);
    if (hKey == nullptr)
        return std::nullopt;
    RawValue value;
    DWORD nSize = 0;
    LONG status = RegQueryValueExA(hKey, kSpeedEntry, nullptr, &value.nType, nullptr, &nSize);
    if (status == ERROR_SUCCESS) {
        value.data.resize(nSize);
        status = RegQueryValueExA(hKey, kSpeedEntry, nullptr, &value.nType,
                                  value.data.empty() ? nullptr : value.data.data(), &nSize);
    }
    RegCloseKey(hKey);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<DWORD> StoredSpeed() {
    std::optional<RawValue> value = StoredSpeedValue();
    if (!value || value->nType != REG_DWORD || value->data.size() != sizeof(DWORD))
        return std::nullopt;
    DWORD nSpeed = 0;
    std::memcpy(&nSpeed, value->data.data(), sizeof nSpeed);
    return nSpeed;
}

void StoreSpeed(DWORD nSpeed) {
    StoreSpeedValue(REG_DWORD, &nSpeed, sizeof nSpeed);
}

void StoreSpeedValue(DWORD nType, const void* pData, DWORD nSize) {
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &hKey, nullptr),
              ERROR_SUCCESS)
        << "cannot open HKCU\\" << kSettingsPath;
    LONG status =
        RegSetValueExA(hKey, kSpeedEntry, 0, nType, static_cast<const BYTE*>(pData), nSize);
    RegCloseKey(hKey);
    ASSERT_EQ(status, ERROR_SUCCESS) << "storing Speed of type " << nType;
}

void ForgetSpeed() {
    HKEY hKey = OpenSettings(KEY_WRITE);
    if (hKey == nullptr)
        return;
    RegDeleteValueA(hKey, kSpeedEntry);
    RegCloseKey(hKey);
}

KeptSpeed::KeptSpeed() : m_found(StoredSpeedValue()) {}

KeptSpeed::~KeptSpeed() {
    if (m_found)
        StoreSpeedValue(m_found->nType, m_found->data.empty() ? nullptr : m_found->data.data(),
                        static_cast<DWORD>(m_found->data.size()));
    else
        ForgetSpeed();
}

} // namespace testsupport
