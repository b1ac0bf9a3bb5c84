// Message tables: each class names its handlers by message (or by command id
// and notification code); a lookup that finds nothing goes on in the base
// class's table.
#pragma once

#include "Object.h"

class CCmdTarget;
class CWnd;

// How a handler is called: its arguments come from the message's WPARAM and
// LPARAM.
enum class MessageSig {
    End,
    Void,       // void OnX()
    IntCreate,  // int OnCreate(LPCREATESTRUCT)
    VoidTimer,  // void OnTimer(UINT_PTR nIDEvent)
    Bool,       // BOOL OnX()
    VoidWnd,    // void OnX(CWnd* pWnd)  (the window of WPARAM)
    ResultWpLp, // LRESULT OnX(WPARAM, LPARAM)
};

typedef void (CCmdTarget::*GenericHandler)();

struct MessageEntry {
    UINT nMessage;
    UINT nCode; // notification code, for WM_COMMAND
    UINT nID;   // command or control id, for WM_COMMAND
    MessageSig sig;
    GenericHandler pfn;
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
    LRESULT CallHandler(const MessageEntry& entry, WPARAM wParam, LPARAM lParam);

protected:
    static const MessageTable* GetThisMessageTable();
};

// clang-format off
#define DECLARE_MESSAGE_TABLE()                                                                  \
protected:                                                                                       \
    static const MessageTable* GetThisMessageTable();                                            \
                                                                                                 \
public:                                                                                          \
    const MessageTable* GetMessageTable() const override;

#define BEGIN_MESSAGE_TABLE(theClass, baseClass)                                                 \
    const MessageTable* theClass::GetMessageTable() const { return GetThisMessageTable(); }      \
    const MessageTable* theClass::GetThisMessageTable() {                                        \
        using ThisClass [[maybe_unused]] = theClass;                                             \
        using TheBaseClass = baseClass;                                                          \
        static const MessageEntry entries[] = {

#define END_MESSAGE_TABLE()                                                                      \
    { 0, 0, 0, MessageSig::End, nullptr }                                                        \
    }                                                                                            \
    ;                                                                                            \
    static const MessageTable table = {&TheBaseClass::GetThisMessageTable, entries};             \
    return &table;                                                                               \
    }

#define MESSAGE_HANDLER(type, fn) reinterpret_cast<GenericHandler>(static_cast<type>(fn))

#define ON_CREATE()                                                                              \
    {WM_CREATE, 0, 0, MessageSig::IntCreate,                                                     \
     MESSAGE_HANDLER(int (CCmdTarget::*)(LPCREATESTRUCT), &ThisClass::OnCreate)},
#define ON_PAINT()                                                                               \
    {WM_PAINT, 0, 0, MessageSig::Void, MESSAGE_HANDLER(void (CCmdTarget::*)(), &ThisClass::OnPaint)},
#define ON_TIMER()                                                                               \
    {WM_TIMER, 0, 0, MessageSig::VoidTimer,                                                      \
     MESSAGE_HANDLER(void (CCmdTarget::*)(UINT_PTR), &ThisClass::OnTimer)},
#define ON_DESTROY()                                                                             \
    {WM_DESTROY, 0, 0, MessageSig::Void,                                                         \
     MESSAGE_HANDLER(void (CCmdTarget::*)(), &ThisClass::OnDestroy)},
#define ON_QUERYNEWPALETTE()                                                                     \
    {WM_QUERYNEWPALETTE, 0, 0, MessageSig::Bool,                                                 \
     MESSAGE_HANDLER(BOOL (CCmdTarget::*)(), &ThisClass::OnQueryNewPalette)},
#define ON_PALETTECHANGED()                                                                      \
    {WM_PALETTECHANGED, 0, 0, MessageSig::VoidWnd,                                               \
     MESSAGE_HANDLER(void (CCmdTarget::*)(CWnd*), &ThisClass::OnPaletteChanged)},
#define ON_MESSAGE(message, fn)                                                                  \
    {message, 0, 0, MessageSig::ResultWpLp,                                                      \
     MESSAGE_HANDLER(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::fn)},
// A menu or accelerator command, or a button's click (both have code 0).
#define ON_COMMAND_ID(id, fn)                                                                    \
    {WM_COMMAND, 0, id, MessageSig::Void, MESSAGE_HANDLER(void (CCmdTarget::*)(), &ThisClass::fn)},
#define ON_CLICKED(id, fn)                                                                       \
    {WM_COMMAND, BN_CLICKED, id, MessageSig::Void,                                               \
     MESSAGE_HANDLER(void (CCmdTarget::*)(), &ThisClass::fn)},
// clang-format on
