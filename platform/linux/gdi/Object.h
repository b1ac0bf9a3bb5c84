// Every graphics object and the table of live ones. A handle is the address of its
// object; it is valid while the object is in the table, so a stale handle is refused
// instead of followed (and its memory is held back a while: HandleMemory.h).
#pragma once

#include "gdi/HandleMemory.h"
#include "Win32Gdi.h"

#include <memory>

namespace gdi {

class Object : public HandleAllocated {
public:
    explicit Object(int nType) : m_nType(nType) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The type as GetObjectType names it (OBJ_PEN, ...).
    int Type() const { return m_nType; }

    // Stock objects are shared: never deleted, selected anywhere.
    bool IsStock() const { return m_bStock; }
    void MakeStock() { m_bStock = true; }

    // A selected object is not deleted (DeleteObject refuses it).
    void Selected() { ++m_nSelections; }
    void Deselected() { --m_nSelections; }
    bool IsSelected() const { return m_nSelections > 0; }

private:
    int m_nType;
    bool m_bStock = false;
    int m_nSelections = 0;
};

namespace table {

void Add(const void* hHandle, std::unique_ptr<Object> pObject);
Object* Find(const void* hHandle);
// Deletes the object of a handle; false for a handle of none.
bool Remove(const void* hHandle);

} // namespace table

// Puts a new object in the table and gives it as its own handle type.
template <class TObject> TObject* Adopt(std::unique_ptr<TObject> pObject) {
    TObject* pRaw = pObject.get();
    table::Add(pRaw, std::move(pObject));
    return pRaw;
}

// The object of a handle when it is a live one of the class asked for, else null.
template <class TObject> TObject* Find(const void* hHandle) {
    Object* pObject = table::Find(hHandle);
    if (pObject == nullptr || !TObject::IsOfType(pObject->Type()))
        return nullptr;
    return static_cast<TObject*>(pObject);
}

} // namespace gdi
