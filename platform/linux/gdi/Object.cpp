#include "gdi/Object.h"

#include <unordered_map>

namespace gdi {
namespace table {

namespace {

typedef std::unordered_map<const void*, std::unique_ptr<Object>> Objects;

// Made on first use and never destroyed: objects that static wrappers delete while
// the program ends must still find it.
Objects& Live() {
    static Objects* pObjects = new Objects;
    return *pObjects;
}

} // namespace

void Add(const void* hHandle, std::unique_ptr<Object> pObject) {
    Live()[hHandle] = std::move(pObject);
}

Object* Find(const void* hHandle) {
    if (hHandle == nullptr)
        return nullptr;
    auto it = Live().find(hHandle);
    return it != Live().end() ? it->second.get() : nullptr;
}

bool Remove(const void* hHandle) {
    return Live().erase(hHandle) != 0;
}

} // namespace table
} // namespace gdi
