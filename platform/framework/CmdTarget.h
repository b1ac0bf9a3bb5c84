// Message tables: each class names its handlers by message (or by command id
// and notification code); a lookup that finds nothing goes on in the base
// class's table, and a message no table takes goes to the default window
// procedure.
//
// Where a message is handled:
// - In the table, whenever a class answers a message: one entry per message,
//   ON_CREATE() and the like for the handlers with fixed names, ON_MESSAGE,
//   ON_COMMAND_ID and ON_CLICKED for the others. A handler that also wants the
//   system's behaviour calls Default().
// - In a window procedure (a WindowProc override) only when the class must see
//   messages before any table does, whatever the tables do with them:
//   watching input across several messages, refusing a message outright, or
//   acting on a message and still letting the inherited handler run. It passes
//   every message it lets through to the inherited WindowProc, so the tables
//   still run; it never replaces a handler that a table could hold.
// A class that declares one of the fixed-name handlers lists it in its own
// table: END_MESSAGE_TABLE does not compile otherwise. CWnd's own handlers are
// the default processing the others fall back on and stay out of its table.
#pragma once

#include "Object.h"

#include <type_traits>

class CCmdTarget;
class CWnd;

// Runs one handler: its arguments come from the message's WPARAM and LPARAM.
typedef LRESULT (*HandlerCall)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);

struct MessageEntry {
    UINT nMessage;
    UINT nCode;          // notification code, for WM_COMMAND
    UINT nID;            // command or control id, for WM_COMMAND
    HandlerCall pfnCall; // null ends a table
};

struct MessageTable {
    const MessageTable* (*pfnGetBaseTable)();
    const MessageEntry* pEntries;
};

class CCmdTarget : public CObject {
public:
    // The message table of the object's class.
    virtual const MessageTable* GetMessageTable() const;
    // Runs the command handler of this object's tables for a command id and code.
    virtual BOOL OnCmdMsg(UINT nID, UINT nCode);
    // The first entry for a message in this object's tables, or null.
    const MessageEntry* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
    LRESULT CallHandler(const MessageEntry& entry, WPARAM wParam, LPARAM lParam) {
        return entry.pfnCall(this, wParam, lParam);
    }

protected:
    static const MessageTable* GetThisMessageTable();
};

// How each kind of handler is called. The handler's type is checked here: an
// entry whose handler has another signature does not compile.
namespace message_call {

// The window a WPARAM names (a temporary object for a window of another program).
CWnd* WindowOf(WPARAM wParam);

template <class T, auto pfn> LRESULT Void(CCmdTarget* pTarget, WPARAM, LPARAM) {
    void (T::*pfnHandler)() = pfn;
    (static_cast<T*>(pTarget)->*pfnHandler)();
    return 0;
}

template <class T, auto pfn> LRESULT Create(CCmdTarget* pTarget, WPARAM, LPARAM lParam) {
    int (T::*pfnHandler)(LPCREATESTRUCT) = pfn;
    return (static_cast<T*>(pTarget)->*pfnHandler)(reinterpret_cast<LPCREATESTRUCT>(lParam));
}

template <class T, auto pfn> LRESULT Timer(CCmdTarget* pTarget, WPARAM wParam, LPARAM) {
    void (T::*pfnHandler)(UINT_PTR) = pfn;
    (static_cast<T*>(pTarget)->*pfnHandler)(wParam);
    return 0;
}

// WM_SIZE: the kind of change, then the client area's new width and height.
template <class T, auto pfn> LRESULT Size(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) {
    void (T::*pfnHandler)(UINT, int, int) = pfn;
    (static_cast<T*>(pTarget)->*pfnHandler)(static_cast<UINT>(wParam),
                                            static_cast<int>(LOWORD(lParam)),
                                            static_cast<int>(HIWORD(lParam)));
    return 0;
}

template <class T, auto pfn> LRESULT Bool(CCmdTarget* pTarget, WPARAM, LPARAM) {
    BOOL (T::*pfnHandler)() = pfn;
    return (static_cast<T*>(pTarget)->*pfnHandler)();
}

template <class T, auto pfn> LRESULT Wnd(CCmdTarget* pTarget, WPARAM wParam, LPARAM) {
    void (T::*pfnHandler)(CWnd*) = pfn;
    (static_cast<T*>(pTarget)->*pfnHandler)(WindowOf(wParam));
    return 0;
}

template <class T, auto pfn> LRESULT Params(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) {
    LRESULT (T::*pfnHandler)(WPARAM, LPARAM) = pfn;
    return (static_cast<T*>(pTarget)->*pfnHandler)(wParam, lParam);
}

constexpr bool TableHas(const MessageEntry* pEntry, UINT nMessage) {
    for (; pEntry->pfnCall != nullptr; ++pEntry) {
        if (pEntry->nMessage == nMessage)
            return true;
    }
    return false;
}

// The type of T's member of a handler's name, or void when T has none. A
// handler T itself declares has the type Sig T::*, an inherited one names its
// base class instead. A friend of every class with a table, so that protected
// and private handlers count.
struct HandlerProbe {
    template <class T, class Sig> using Declared = Sig T::*;

    template <class T> static auto OnCreate(int) -> decltype(&T::OnCreate);
    template <class T> static void OnCreate(...);
    template <class T> static auto OnPaint(int) -> decltype(&T::OnPaint);
    template <class T> static void OnPaint(...);
    template <class T> static auto OnTimer(int) -> decltype(&T::OnTimer);
    template <class T> static void OnTimer(...);
    template <class T> static auto OnDestroy(int) -> decltype(&T::OnDestroy);
    template <class T> static void OnDestroy(...);
    template <class T> static auto OnSize(int) -> decltype(&T::OnSize);
    template <class T> static void OnSize(...);
    template <class T> static auto OnQueryNewPalette(int) -> decltype(&T::OnQueryNewPalette);
    template <class T> static void OnQueryNewPalette(...);
    template <class T> static auto OnPaletteChanged(int) -> decltype(&T::OnPaletteChanged);
    template <class T> static void OnPaletteChanged(...);
};

} // namespace message_call

// clang-format off
#define DECLARE_MESSAGE_TABLE()                                                                  \
    friend struct message_call::HandlerProbe;                                                    \
                                                                                                 \
protected:                                                                                       \
    static const MessageTable* GetThisMessageTable();                                            \
                                                                                                 \
public:                                                                                          \
    const MessageTable* GetMessageTable() const override;

#define BEGIN_MESSAGE_TABLE(theClass, baseClass)                                                 \
    const MessageTable* theClass::GetMessageTable() const { return GetThisMessageTable(); }      \
    const MessageTable* theClass::GetThisMessageTable() {                                        \
        using ThisClass = theClass;                                                              \
        using TheBaseClass = baseClass;                                                          \
        static constexpr MessageEntry entries[] = {

#define MESSAGE_TABLE_LISTS_HANDLER(name, signature, message, entry)                           \
    static_assert(!std::is_same_v<decltype(message_call::HandlerProbe::name<ThisClass>(0)),      \
                                  message_call::HandlerProbe::Declared<ThisClass, signature>> || \
                      message_call::TableHas(entries, message),                                  \
                  #name " is declared but the message table has no " #entry);

#define END_MESSAGE_TABLE()                                                                      \
    { 0, 0, 0, nullptr }                                                                         \
    }                                                                                            \
    ;                                                                                            \
    MESSAGE_TABLE_LISTS_HANDLER(OnCreate, int(LPCREATESTRUCT), WM_CREATE, ON_CREATE())           \
    MESSAGE_TABLE_LISTS_HANDLER(OnPaint, void(), WM_PAINT, ON_PAINT())                           \
    MESSAGE_TABLE_LISTS_HANDLER(OnTimer, void(UINT_PTR), WM_TIMER, ON_TIMER())                   \
    MESSAGE_TABLE_LISTS_HANDLER(OnDestroy, void(), WM_DESTROY, ON_DESTROY())                     \
    MESSAGE_TABLE_LISTS_HANDLER(OnSize, void(UINT, int, int), WM_SIZE, ON_SIZE())                \
    MESSAGE_TABLE_LISTS_HANDLER(OnQueryNewPalette, BOOL(), WM_QUERYNEWPALETTE,                   \
                                ON_QUERYNEWPALETTE())                                            \
    MESSAGE_TABLE_LISTS_HANDLER(OnPaletteChanged, void(CWnd*), WM_PALETTECHANGED,                \
                                ON_PALETTECHANGED())                                             \
    static constexpr MessageTable table = {&TheBaseClass::GetThisMessageTable, entries};         \
    return &table;                                                                               \
    }

#define ON_CREATE()                                                                              \
    {WM_CREATE, 0, 0, &message_call::Create<ThisClass, &ThisClass::OnCreate>},
#define ON_PAINT()                                                                               \
    {WM_PAINT, 0, 0, &message_call::Void<ThisClass, &ThisClass::OnPaint>},
#define ON_TIMER()                                                                               \
    {WM_TIMER, 0, 0, &message_call::Timer<ThisClass, &ThisClass::OnTimer>},
#define ON_DESTROY()                                                                             \
    {WM_DESTROY, 0, 0, &message_call::Void<ThisClass, &ThisClass::OnDestroy>},
#define ON_SIZE()                                                                                \
    {WM_SIZE, 0, 0, &message_call::Size<ThisClass, &ThisClass::OnSize>},
#define ON_QUERYNEWPALETTE()                                                                     \
    {WM_QUERYNEWPALETTE, 0, 0, &message_call::Bool<ThisClass, &ThisClass::OnQueryNewPalette>},
#define ON_PALETTECHANGED()                                                                      \
    {WM_PALETTECHANGED, 0, 0, &message_call::Wnd<ThisClass, &ThisClass::OnPaletteChanged>},
#define ON_MESSAGE(message, fn)                                                                  \
    {message, 0, 0, &message_call::Params<ThisClass, &ThisClass::fn>},
// A menu or accelerator command, or a button's click (both have code 0).
#define ON_COMMAND_ID(id, fn)                                                                    \
    {WM_COMMAND, 0, id, &message_call::Void<ThisClass, &ThisClass::fn>},
#define ON_CLICKED(id, fn)                                                                       \
    {WM_COMMAND, BN_CLICKED, id, &message_call::Void<ThisClass, &ThisClass::fn>},
// clang-format on
