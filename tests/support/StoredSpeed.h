// The program's one setting as the per-user registry holds it: the value Speed in
// HKCU\Software\<maker>\<title>\Settings, read and written with the registry
// functions themselves, not through the code under test.
#pragma once

#include "SpeedSetting.h"

#include "Object.h"

#include <optional>
#include <vector>

namespace testsupport {

const char kAppTitle[] = "Quibel Configuration Screen Saver";
const char kMaker[] = "Corvane";
const char kMakerPath[] = "Software\\Corvane";
const char kAppPath[] = "Software\\Corvane\\Quibel Configuration Screen Saver";
const char kSettingsPath[] = "Software\\Corvane\\Quibel Configuration Screen Saver\\Settings";

// A stored value as it is: its type and its bytes.
struct RawValue {
    DWORD nType = REG_NONE;
    std::vector<BYTE> data;
};

// The stored Speed of any type; nothing when there is none.
std::optional<RawValue> StoredSpeedValue();
// The stored Speed when it is a REG_DWORD of 4 bytes.
std::optional<DWORD> StoredSpeed();
void StoreSpeed(DWORD nSpeed);
// Stores Speed as the bytes given, of the type given.
void StoreSpeedValue(DWORD nType, const void* pData, DWORD nSize);
void ForgetSpeed();

// Keeps the stored Speed as it was found and puts it back on destruction.
class KeptSpeed {
public:
    KeptSpeed();
    ~KeptSpeed();
    KeptSpeed(const KeptSpeed&) = delete;
    KeptSpeed& operator=(const KeptSpeed&) = delete;

private:
    std::optional<RawValue> m_found;
};

} // namespace testsupport
