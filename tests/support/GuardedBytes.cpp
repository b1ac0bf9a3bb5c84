// What both platforms' guarded bytes share.
#include "GuardedBytes.h"

namespace testsupport {

GuardedBytes::GuardedBytes(const std::vector<BYTE>& bytes)
    : GuardedBytes(bytes.data(), bytes.size()) {}

bool GuardedBytes::EndIsGuarded() const {
    return m_pBase != nullptr && StartsNoAccessPage(m_pData + m_nSize);
}

} // namespace testsupport
