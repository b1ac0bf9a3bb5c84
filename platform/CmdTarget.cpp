#include "CmdTarget.h"
#include "Wnd.h"

const MessageTable* CCmdTarget::GetThisMessageTable() {
    static const MessageEntry entries[] = {{0, 0, 0, MessageSig::End, nullptr}};
    static const MessageTable table = {nullptr, entries};
    return &table;
}

const MessageTable* CCmdTarget::GetMessageTable() const {
    return GetThisMessageTable();
}

const MessageEntry* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const MessageTable* pTable = GetMessageTable(); pTable != nullptr;
         pTable = pTable->pfnGetBaseTable != nullptr ? pTable->pfnGetBaseTable() : nullptr) {
        for (const MessageEntry* pEntry = pTable->pEntries; pEntry->sig != MessageSig::End;
             ++pEntry) {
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

LRESULT CCmdTarget::CallHandler(const MessageEntry& entry, WPARAM wParam, LPARAM lParam) {
    switch (entry.sig) {
    case MessageSig::Void:
        (this->*entry.pfn)();
        return 0;
    case MessageSig::IntCreate:
        return (this->*reinterpret_cast<int (CCmdTarget::*)(LPCREATESTRUCT)>(entry.pfn))(
            reinterpret_cast<LPCREATESTRUCT>(lParam));
    case MessageSig::VoidTimer:
        (this->*reinterpret_cast<void (CCmdTarget::*)(UINT_PTR)>(entry.pfn))(wParam);
        return 0;
    case MessageSig::Bool:
        return (this->*reinterpret_cast<BOOL (CCmdTarget::*)()>(entry.pfn))();
    case MessageSig::VoidWnd:
        (this->*reinterpret_cast<void (CCmdTarget::*)(CWnd*)>(entry.pfn))(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case MessageSig::ResultWpLp:
        return (this->*reinterpret_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(entry.pfn))(
            wParam, lParam);
    case MessageSig::End:
        break;
    }
    return 0;
}
