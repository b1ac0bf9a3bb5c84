#include "PtrArray.h"

int CPtrArray::Add(void* p) {
    m_items.push_back(p);
    return GetSize() - 1;
}

void CPtrArray::RemoveAt(int nIndex) {
    m_items.erase(m_items.begin() + nIndex);
}

void CPtrArray::RemoveAll() {
    m_items.clear();
    m_items.shrink_to_fit();
}
