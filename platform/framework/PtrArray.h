// A growable array of untyped pointers; it owns only its storage.
#pragma once

#include "Object.h"

#include <vector>

class CPtrArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    void* GetAt(int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }
    void* operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, void* p) { m_items[static_cast<size_t>(nIndex)] = p; }
    int Add(void* p);
    void RemoveAt(int nIndex);
    void RemoveAll();

private:
    std::vector<void*> m_items;
};
