#include "ClearedSettings.h"
#include "StoredSpeed.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

void DeleteStoredSettings() {
    LONG status = RegDeleteTreeA(HKEY_CURRENT_USER, kAppPath);
    EXPECT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND)
        << "RegDeleteTreeA: " << status;
    status = RegDeleteKeyA(HKEY_CURRENT_USER, kMakerPath);
    // Another program of the maker may keep its own settings there.
    EXPECT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ||
                status == ERROR_ACCESS_DENIED)
        << "RegDeleteKeyA: " << status;
}

} // namespace

struct ClearedSettings::Held {
    Held() { DeleteStoredSettings(); }
    ~Held() { DeleteStoredSettings(); }
};

ClearedSettings::ClearedSettings() : m_pHeld(std::make_unique<Held>()) {}

ClearedSettings::~ClearedSettings() = default;

} // namespace testsupport
