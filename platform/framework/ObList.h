// A doubly linked list of untyped pointers. Nodes are taken from blocks of a
// fixed number of nodes, and freed nodes are reused before a new block is made.
#pragma once

#include "Object.h"

struct ListNode;
typedef ListNode* POSITION;

class CObList : public CObject {
public:
    explicit CObList(int nBlockSize = 10);
    ~CObList() override;

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    void* GetHead() const;
    void* GetTail() const;
    POSITION GetHeadPosition() const { return m_pHead; }
    // Returns the element at pos and moves pos to the next one (null after the tail).
    void* GetNext(POSITION& pos) const;

    POSITION AddHead(void* p);
    POSITION AddTail(void* p);
    void* RemoveHead();
    void RemoveAll();

    // Blocks allocated so far; each holds the block size in nodes.
    int GetBlockCount() const { return m_nBlocks; }

private:
    ListNode* NewNode(ListNode* pPrev, ListNode* pNext, void* p);
    void FreeNode(ListNode* pNode);

    ListNode* m_pHead = nullptr;
    ListNode* m_pTail = nullptr;
    ListNode* m_pFree = nullptr;
    void* m_pBlocks = nullptr;
    int m_nCount = 0;
    int m_nBlocks = 0;
    int m_nBlockSize;
};
