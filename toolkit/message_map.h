#pragma once
// Static message tables. Each class's table is a pointer to its base
// class's table plus an array of entries; an entry names a message (or a
// command with its notification code and identifier) and a handler thunk
// that casts the handler to the one signature its message allows, so a
// handler of the wrong signature does not compile.

#include "toolkit/types.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

// Calls one handler: the target, the message's parameters, and for commands
// the extra data (the CCmdUI of an update request).
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, void* pExtra);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // 0 ends the table
    UINT nCode;    // notification code of a WM_COMMAND entry
    UINT nID;      // first and last command identifier of a WM_COMMAND entry
    UINT nLastID;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Where a command handler was found, for callers that only ask whether one exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    AFX_PMSG pmf = nullptr;
};

#define afx_msg

#define DECLARE_MESSAGE_MAP()                                                                      \
  protected:                                                                                       \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;                                              \
                                                                                                   \
  private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                          \
    {0, 0, 0, 0, nullptr}                                                                          \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]};         \
    return &messageMap;                                                                            \
    }

// The handler thunk: 'self' is the target as the class of the table.
#define AFX_MSG_THUNK(...)                                                                         \
    [](CCmdTarget* target, WPARAM wParam, LPARAM lParam, void* pExtra) -> LRESULT {                \
        ThisClass* self = static_cast<ThisClass*>(target);                                         \
        (void)self, (void)wParam, (void)lParam, (void)pExtra;                                      \
        __VA_ARGS__                                                                                \
    }

// Fails to compile unless the handler has exactly the given signature. The
// thunk then calls the handler by name, which also reaches handlers that
// the class inherits from a second base class.
#define AFX_CHECK_HANDLER(signature, memberFxn)                                                    \
    static_cast<void>(sizeof(static_cast<signature>(&ThisClass::memberFxn)))

#define ON_WM_CREATE()                                                                             \
    {WM_CREATE, 0, 0, 0,                                                                           \
     AFX_MSG_THUNK(AFX_CHECK_HANDLER(int (ThisClass::*)(LPCREATESTRUCT), OnCreate);                \
                   return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)},

#define AFX_ON_MOUSE(message, memberFxn)                                                           \
    {message, 0, 0, 0,                                                                             \
     AFX_MSG_THUNK(AFX_CHECK_HANDLER(void (ThisClass::*)(UINT, CPoint), memberFxn);                \
                   self->memberFxn(static_cast<UINT>(wParam),                                      \
                                   CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));            \
                   return 0;)},

#define ON_WM_LBUTTONDOWN() AFX_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)

#define ON_WM_SETFOCUS()                                                                           \
    {WM_SETFOCUS, 0, 0, 0,                                                                         \
     AFX_MSG_THUNK(AFX_CHECK_HANDLER(void (ThisClass::*)(CWnd*), OnSetFocus);                      \
                   self->OnSetFocus(reinterpret_cast<CWnd*>(wParam)); return 0;)},

#define AFX_ON_VOID_MESSAGE(message, memberFxn)                                                    \
    {message, 0, 0, 0,                                                                             \
     AFX_MSG_THUNK(AFX_CHECK_HANDLER(void (ThisClass::*)(), memberFxn); self->memberFxn();         \
                   return 0;)},

#define ON_WM_PAINT() AFX_ON_VOID_MESSAGE(WM_PAINT, OnPaint)
#define ON_WM_DESTROY() AFX_ON_VOID_MESSAGE(WM_DESTROY, OnDestroy)

#define ON_WM_SIZE()                                                                               \
    {WM_SIZE, 0, 0, 0,                                                                             \
     AFX_MSG_THUNK(AFX_CHECK_HANDLER(void (ThisClass::*)(UINT, int, int), OnSize);                 \
                   self->OnSize(static_cast<UINT>(wParam),                                         \
                                LOWORD(static_cast<std::uintptr_t>(lParam)),                       \
                                HIWORD(static_cast<std::uintptr_t>(lParam)));                      \
                   return 0;)},

// Commands: a menu choice, or a control's notification, by identifier.
#define ON_CONTROL(code, id, memberFxn)                                                            \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),            \
     AFX_MSG_THUNK(AFX_CHECK_HANDLER(void (ThisClass::*)(), memberFxn); self->memberFxn();         \
                   return 0;)},

#define ON_COMMAND(id, memberFxn) ON_CONTROL(CN_COMMAND, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id),                   \
     static_cast<UINT>(id),                                                                        \
     AFX_MSG_THUNK(AFX_CHECK_HANDLER(void (ThisClass::*)(CCmdUI*), memberFxn);                     \
                   self->memberFxn(static_cast<CCmdUI*>(pExtra)); return 0;)},
