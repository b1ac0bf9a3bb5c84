#include "ObList.h"

#include <cstdlib>
#include <new>

struct ListNode {
    ListNode* pNext;
    ListNode* pPrev;
    void* data;
};

namespace {

// A block starts with the link to the previous block, then its nodes.
struct BlockHeader {
    BlockHeader* pNext;
};

ListNode* NodesOf(BlockHeader* pBlock) {
    return reinterpret_cast<ListNode*>(pBlock + 1);
}

} // namespace

CObList::CObList(int nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}

CObList::~CObList() {
    RemoveAll();
}

void* CObList::GetHead() const {
    return m_pHead != nullptr ? m_pHead->data : nullptr;
}

void* CObList::GetTail() const {
    return m_pTail != nullptr ? m_pTail->data : nullptr;
}

void* CObList::GetNext(POSITION& pos) const {
    ListNode* pNode = pos;
    pos = pNode->pNext;
    return pNode->data;
}

POSITION CObList::AddHead(void* p) {
    ListNode* pNode = NewNode(nullptr, m_pHead, p);
    if (m_pHead != nullptr)
        m_pHead->pPrev = pNode;
    else
        m_pTail = pNode;
    m_pHead = pNode;
    return pNode;
}

POSITION CObList::AddTail(void* p) {
    ListNode* pNode = NewNode(m_pTail, nullptr, p);
    if (m_pTail != nullptr)
        m_pTail->pNext = pNode;
    else
        m_pHead = pNode;
    m_pTail = pNode;
    return pNode;
}

void* CObList::RemoveHead() {
    ListNode* pOld = m_pHead;
    if (pOld == nullptr)
        return nullptr;
    void* data = pOld->data;
    m_pHead = pOld->pNext;
    if (m_pHead != nullptr)
        m_pHead->pPrev = nullptr;
    else
        m_pTail = nullptr;
    FreeNode(pOld);
    return data;
}

void CObList::RemoveAll() {
    BlockHeader* pBlock = static_cast<BlockHeader*>(m_pBlocks);
    while (pBlock != nullptr) {
        BlockHeader* pNext = pBlock->pNext;
        std::free(pBlock);
        pBlock = pNext;
    }
    m_pBlocks = nullptr;
    m_pHead = m_pTail = m_pFree = nullptr;
    m_nCount = 0;
    m_nBlocks = 0;
}

ListNode* CObList::NewNode(ListNode* pPrev, ListNode* pNext, void* p) {
    if (m_pFree == nullptr) {
        size_t size = sizeof(BlockHeader) + sizeof(ListNode) * static_cast<size_t>(m_nBlockSize);
        BlockHeader* pBlock = static_cast<BlockHeader*>(std::malloc(size));
        if (pBlock == nullptr)
            throw std::bad_alloc();
        pBlock->pNext = static_cast<BlockHeader*>(m_pBlocks);
        m_pBlocks = pBlock;
        ++m_nBlocks;
        ListNode* pNodes = NodesOf(pBlock);
        for (int i = m_nBlockSize - 1; i >= 0; --i) {
            pNodes[i].pNext = m_pFree;
            m_pFree = &pNodes[i];
        }
    }
    ListNode* pNode = m_pFree;
    m_pFree = pNode->pNext;
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    pNode->data = p;
    ++m_nCount;
    return pNode;
}

void CObList::FreeNode(ListNode* pNode) {
    pNode->pNext = m_pFree;
    m_pFree = pNode;
    --m_nCount;
}
