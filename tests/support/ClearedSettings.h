// No stored settings of the program while the object lives, from its construction on.
// Under Windows the application's key, and the maker's unless another program keeps
// settings there, are deleted at both ends. The native store cannot forget a key it
// created until the process ends; there the object gives the store a fresh settings
// folder of its own instead.
#pragma once

#include <memory>

namespace testsupport {

class ClearedSettings {
public:
    ClearedSettings();
    ~ClearedSettings();
    ClearedSettings(const ClearedSettings&) = delete;
    ClearedSettings& operator=(const ClearedSettings&) = delete;

private:
    struct Held;
    std::unique_ptr<Held> m_pHeld;
};

} // namespace testsupport
