#include "ClearedSettings.h"
#include "posix/FreshSettingsFolder.h"

#include <gtest/gtest.h>

namespace testsupport {

struct ClearedSettings::Held {
    FreshSettingsFolder folder;
};

ClearedSettings::ClearedSettings() : m_pHeld(std::make_unique<Held>()) {
    EXPECT_FALSE(m_pHeld->folder.Path().empty()) << "no fresh settings folder could be made";
}

ClearedSettings::~ClearedSettings() = default;

} // namespace testsupport
