#include "registry/SettingsOverride.h"

#include <vector>

namespace settings {

namespace {

std::vector<NamedValue>& Overrides() {
    static auto* pOverrides = new std::vector<NamedValue>;
    return *pOverrides;
}

} // namespace

void OverrideDword(const std::string& name, DWORD nValue) {
    std::vector<BYTE> bytes(sizeof nValue);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(nValue >> (8 * i));
    for (NamedValue& named : Overrides())
        if (SameName(named.name, name)) {
            named.value = Value{REG_DWORD, bytes};
            return;
        }
    Overrides().push_back({name, Value{REG_DWORD, bytes}});
}

const Value* FindOverride(const std::string& name) {
    for (const NamedValue& named : Overrides())
        if (SameName(named.name, name))
            return &named.value;
    return nullptr;
}

} // namespace settings
