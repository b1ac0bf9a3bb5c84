#include "CmdTarget.h"
#include "Wnd.h"

CWnd* message_call::WindowOf(WPARAM wParam) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
}

const MessageTable* CCmdTarget::GetThisMessageTable() {
    static constexpr MessageEntry entries[] = {{0, 0, 0, nullptr}};
    static constexpr MessageTable table = {nullptr, entries};
    return &table;
}

const MessageTable* CCmdTarget::GetMessageTable() const {
    return GetThisMessageTable();
}

const MessageEntry* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const MessageTable* pTable = GetMessageTable(); pTable != nullptr;
         pTable = pTable->pfnGetBaseTable != nullptr ? pTable->pfnGetBaseTable() : nullptr) {
        for (const MessageEntry* pEntry = pTable->pEntries; pEntry->pfnCall != nullptr; ++pEntry) {
            if (pEntry->nMessage != nMessage)
                continue;
            if (nMessage != WM_COMMAND || (pEntry->nID == nID && pEntry->nCode == nCode))
                return pEntry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, UINT nCode) {
    const MessageEntry* pEntry = FindMessageEntry(WM_COMMAND, nCode, nID);
    if (pEntry == nullptr)
        return FALSE;
    CallHandler(*pEntry, 0, 0);
    return TRUE;
}
