// Message-map macros: each class lists the messages, commands and notifications
// it handles in one block, with typed handlers.
//
//   BEGIN_MSG_MAP(CMainFrame)
//       ON_WM_CREATE(OnCreate)                      // int OnCreate(CREATESTRUCTW&)
//       ON_COMMAND_RANGE(137, 139, OnUnit)          // void OnUnit(UINT nID)
//       ON_NOTIFY_T(TVN_SELCHANGEDW, 130, NMTREEVIEWW, OnSelChanged)  // LRESULT (NMTREEVIEWW&)
//   END_MSG_MAP_CHAIN(CFrameWnd)
//
// Each entry binds its handler to a member-function pointer of the exact
// expected type, so a handler with the wrong signature does not compile.
// An entry that matched has handled the message unless its handler called
// SetMsgHandled(FALSE); unhandled messages go to the chained base class.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "framework/cmdtarget.h"
#include "framework/messages.h"

#define BEGIN_MSG_MAP(theClass)                                                              \
public:                                                                                      \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,            \
                              LRESULT& lResult) override                                     \
    {                                                                                        \
        using ThisClass = theClass;                                                          \
        (void)sizeof(ThisClass);                                                             \
        (void)hWnd;                                                                          \
        (void)wParam;                                                                        \
        (void)lParam;

#define END_MSG_MAP_CHAIN(baseClass)                                                         \
        return baseClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult);         \
    }

// Calls one handler under the "handled unless it says otherwise" rule; nested
// messages sent from inside the handler keep their own flag.
#define TV_MSG_CALL(stmt)                                                                    \
    {                                                                                        \
        const BOOL bOuterHandled = this->m_bMsgHandled;                                      \
        this->m_bMsgHandled = TRUE;                                                          \
        stmt;                                                                                \
        const BOOL bHandled = this->m_bMsgHandled;                                           \
        this->m_bMsgHandled = bOuterHandled;                                                 \
        if (bHandled)                                                                        \
            return TRUE;                                                                     \
    }

// --- Raw messages -------------------------------------------------------------------

// LRESULT func(WPARAM, LPARAM)
#define ON_MESSAGE(msg, func)                                                                \
    if (uMsg == (msg)) {                                                                     \
        LRESULT (ThisClass::*pfn)(WPARAM, LPARAM) = &ThisClass::func;                        \
        TV_MSG_CALL(lResult = (this->*pfn)(wParam, lParam))                                  \
    }

// --- Window messages with typed arguments --------------------------------------------

// int func(CREATESTRUCTW&): -1 fails the creation.
#define ON_WM_CREATE(func)                                                                   \
    if (uMsg == WM_CREATE) {                                                                 \
        int (ThisClass::*pfn)(CREATESTRUCTW&) = &ThisClass::func;                            \
        TV_MSG_CALL(lResult = (this->*pfn)(*reinterpret_cast<CREATESTRUCTW*>(lParam)))       \
    }

// void func()
#define TV_ON_VOID(msg, func)                                                                \
    if (uMsg == (msg)) {                                                                     \
        void (ThisClass::*pfn)() = &ThisClass::func;                                         \
        TV_MSG_CALL(((this->*pfn)(), lResult = 0))                                           \
    }
#define ON_WM_DESTROY(func) TV_ON_VOID(WM_DESTROY, func)
#define ON_WM_CLOSE(func) TV_ON_VOID(WM_CLOSE, func)
#define ON_WM_PAINT(func) TV_ON_VOID(WM_PAINT, func)
#define ON_WM_SYSCOLORCHANGE(func) TV_ON_VOID(WM_SYSCOLORCHANGE, func)
#define ON_WM_CANCELMODE(func) TV_ON_VOID(WM_CANCELMODE, func)

// void func(MINMAXINFO&): the handler changes the sizes it wants changed.
#define ON_WM_GETMINMAXINFO(func)                                                            \
    if (uMsg == WM_GETMINMAXINFO) {                                                          \
        void (ThisClass::*pfn)(MINMAXINFO&) = &ThisClass::func;                              \
        TV_MSG_CALL(((this->*pfn)(*reinterpret_cast<MINMAXINFO*>(lParam)), lResult = 0))     \
    }

// void func(UINT nType, int cx, int cy)
#define ON_WM_SIZE(func)                                                                     \
    if (uMsg == WM_SIZE) {                                                                   \
        void (ThisClass::*pfn)(UINT, int, int) = &ThisClass::func;                           \
        TV_MSG_CALL(((this->*pfn)(static_cast<UINT>(wParam), (short)LOWORD(lParam),          \
                                  (short)HIWORD(lParam)), lResult = 0))                      \
    }

// void func(HDC hDC, UINT nFlags)
#define ON_WM_PRINTCLIENT(func)                                                              \
    if (uMsg == WM_PRINTCLIENT) {                                                            \
        void (ThisClass::*pfn)(HDC, UINT) = &ThisClass::func;                                \
        TV_MSG_CALL(((this->*pfn)(reinterpret_cast<HDC>(wParam), static_cast<UINT>(lParam)), \
                     lResult = 0))                                                           \
    }

// BOOL func(HDC hDC): TRUE when the background counts as erased.
#define ON_WM_ERASEBKGND(func)                                                               \
    if (uMsg == WM_ERASEBKGND) {                                                             \
        BOOL (ThisClass::*pfn)(HDC) = &ThisClass::func;                                      \
        TV_MSG_CALL(lResult = (this->*pfn)(reinterpret_cast<HDC>(wParam)))                   \
    }

// void func(UINT_PTR nIDEvent)
#define ON_WM_TIMER(func)                                                                    \
    if (uMsg == WM_TIMER) {                                                                  \
        void (ThisClass::*pfn)(UINT_PTR) = &ThisClass::func;                                 \
        TV_MSG_CALL(((this->*pfn)(static_cast<UINT_PTR>(wParam)), lResult = 0))              \
    }

// void func(HWND hOther): the window losing (SETFOCUS) or gaining (KILLFOCUS) the focus.
#define ON_WM_SETFOCUS(func)                                                                 \
    if (uMsg == WM_SETFOCUS) {                                                               \
        void (ThisClass::*pfn)(HWND) = &ThisClass::func;                                     \
        TV_MSG_CALL(((this->*pfn)(reinterpret_cast<HWND>(wParam)), lResult = 0))             \
    }
#define ON_WM_KILLFOCUS(func)                                                                \
    if (uMsg == WM_KILLFOCUS) {                                                              \
        void (ThisClass::*pfn)(HWND) = &ThisClass::func;                                     \
        TV_MSG_CALL(((this->*pfn)(reinterpret_cast<HWND>(wParam)), lResult = 0))             \
    }

// void func(UINT nSBCode, UINT nPos, HWND hScrollBar)
#define TV_ON_SCROLL(msg, func)                                                              \
    if (uMsg == (msg)) {                                                                     \
        void (ThisClass::*pfn)(UINT, UINT, HWND) = &ThisClass::func;                         \
        TV_MSG_CALL(((this->*pfn)(LOWORD(wParam), HIWORD(wParam),                            \
                                  reinterpret_cast<HWND>(lParam)), lResult = 0))             \
    }
#define ON_WM_VSCROLL(func) TV_ON_SCROLL(WM_VSCROLL, func)
#define ON_WM_HSCROLL(func) TV_ON_SCROLL(WM_HSCROLL, func)

// BOOL func(UINT nKeys, short zDelta, POINT ptScreen)
#define ON_WM_MOUSEWHEEL(func)                                                               \
    if (uMsg == WM_MOUSEWHEEL) {                                                             \
        BOOL (ThisClass::*pfn)(UINT, short, POINT) = &ThisClass::func;                       \
        TV_MSG_CALL(lResult = (this->*pfn)(LOWORD(wParam), (short)HIWORD(wParam),            \
                                           POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)})) \
    }

// void func(UINT nKeys, POINT pt) for the client-area mouse messages.
#define TV_ON_MOUSE(msg, func)                                                               \
    if (uMsg == (msg)) {                                                                     \
        void (ThisClass::*pfn)(UINT, POINT) = &ThisClass::func;                              \
        TV_MSG_CALL(((this->*pfn)(static_cast<UINT>(wParam),                                 \
                                  POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)}),      \
                     lResult = 0))                                                           \
    }
#define ON_WM_MOUSEMOVE(func) TV_ON_MOUSE(WM_MOUSEMOVE, func)
#define ON_WM_LBUTTONDOWN(func) TV_ON_MOUSE(WM_LBUTTONDOWN, func)
#define ON_WM_LBUTTONUP(func) TV_ON_MOUSE(WM_LBUTTONUP, func)
#define ON_WM_LBUTTONDBLCLK(func) TV_ON_MOUSE(WM_LBUTTONDBLCLK, func)
#define ON_WM_RBUTTONDOWN(func) TV_ON_MOUSE(WM_RBUTTONDOWN, func)
#define ON_WM_RBUTTONUP(func) TV_ON_MOUSE(WM_RBUTTONUP, func)

// BOOL func(HWND hWnd, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR(func)                                                                \
    if (uMsg == WM_SETCURSOR) {                                                              \
        BOOL (ThisClass::*pfn)(HWND, UINT, UINT) = &ThisClass::func;                         \
        TV_MSG_CALL(lResult = (this->*pfn)(reinterpret_cast<HWND>(wParam), LOWORD(lParam),   \
                                           HIWORD(lParam)))                                  \
    }

// void func(UINT nChar, UINT nRepCnt, UINT nFlags)
#define TV_ON_KEY(msg, func)                                                                 \
    if (uMsg == (msg)) {                                                                     \
        void (ThisClass::*pfn)(UINT, UINT, UINT) = &ThisClass::func;                         \
        TV_MSG_CALL(((this->*pfn)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)), \
                     lResult = 0))                                                           \
    }
#define ON_WM_KEYDOWN(func) TV_ON_KEY(WM_KEYDOWN, func)
#define ON_WM_CHAR(func) TV_ON_KEY(WM_CHAR, func)

// UINT func()
#define ON_WM_GETDLGCODE(func)                                                               \
    if (uMsg == WM_GETDLGCODE) {                                                             \
        UINT (ThisClass::*pfn)() = &ThisClass::func;                                         \
        TV_MSG_CALL(lResult = (this->*pfn)())                                                \
    }

// void func(HFONT hFont, BOOL bRedraw) / HFONT func()
#define ON_WM_SETFONT(func)                                                                  \
    if (uMsg == WM_SETFONT) {                                                                \
        void (ThisClass::*pfn)(HFONT, BOOL) = &ThisClass::func;                              \
        TV_MSG_CALL(((this->*pfn)(reinterpret_cast<HFONT>(wParam), (BOOL)LOWORD(lParam)),    \
                     lResult = 0))                                                           \
    }
#define ON_WM_GETFONT(func)                                                                  \
    if (uMsg == WM_GETFONT) {                                                                \
        HFONT (ThisClass::*pfn)() = &ThisClass::func;                                        \
        TV_MSG_CALL(lResult = reinterpret_cast<LRESULT>((this->*pfn)()))                     \
    }

// void func(UINT uFlags, LPCWSTR lpszSection)
#define ON_WM_SETTINGCHANGE(func)                                                            \
    if (uMsg == WM_SETTINGCHANGE) {                                                          \
        void (ThisClass::*pfn)(UINT, LPCWSTR) = &ThisClass::func;                            \
        TV_MSG_CALL(((this->*pfn)(static_cast<UINT>(wParam),                                 \
                                  reinterpret_cast<LPCWSTR>(lParam)), lResult = 0))          \
    }

// void func(int nDpi, const RECT& rcSuggested): the window moved to a screen of
// another DPI; rcSuggested is where the system proposes to put it (screen).
#define ON_WM_DPICHANGED(func)                                                               \
    if (uMsg == 0x02E0 /* WM_DPICHANGED */) {                                                \
        void (ThisClass::*pfn)(int, const RECT&) = &ThisClass::func;                         \
        TV_MSG_CALL(((this->*pfn)(static_cast<int>(LOWORD(wParam)),                          \
                                  *reinterpret_cast<const RECT*>(lParam)), lResult = 0))     \
    }

// BOOL func(HWND hFocus, LPARAM lInitParam): FALSE when the handler set the focus itself.
#define ON_WM_INITDIALOG(func)                                                               \
    if (uMsg == WM_INITDIALOG) {                                                             \
        BOOL (ThisClass::*pfn)(HWND, LPARAM) = &ThisClass::func;                             \
        TV_MSG_CALL(lResult = (this->*pfn)(reinterpret_cast<HWND>(wParam), lParam))          \
    }

// void func(HWND hWnd, POINT ptScreen)
#define ON_WM_CONTEXTMENU(func)                                                              \
    if (uMsg == WM_CONTEXTMENU) {                                                            \
        void (ThisClass::*pfn)(HWND, POINT) = &ThisClass::func;                              \
        TV_MSG_CALL(((this->*pfn)(reinterpret_cast<HWND>(wParam),                            \
                                  POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)}),      \
                     lResult = 0))                                                           \
    }

// HBRUSH func(HDC hDC, HWND hCtl, UINT nCtlType) for every WM_CTLCOLOR* message.
#define ON_WM_CTLCOLOR(func)                                                                 \
    if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC) {                            \
        HBRUSH (ThisClass::*pfn)(HDC, HWND, UINT) = &ThisClass::func;                        \
        TV_MSG_CALL(lResult = reinterpret_cast<LRESULT>((this->*pfn)(                        \
                        reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),       \
                        uMsg - WM_CTLCOLORMSGBOX)))                                          \
    }

// --- Hit testing and mouse capture ----------------------------------------------------

// LRESULT func(POINT ptScreen): a hit-test code (HTCLIENT, HTTRANSPARENT, ...).
// The point is signed: screens left of or above the primary one have negative
// coordinates.
#define ON_WM_NCHITTEST(func)                                                                \
    if (uMsg == WM_NCHITTEST) {                                                              \
        LRESULT (ThisClass::*pfn)(POINT) = &ThisClass::func;                                 \
        TV_MSG_CALL(lResult = (this->*pfn)(POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)})) \
    }

// void func(HWND hNewCapture): this window lost the mouse capture to hNewCapture
// (null when the capture was released).
#define ON_WM_CAPTURECHANGED(func)                                                           \
    if (uMsg == WM_CAPTURECHANGED) {                                                         \
        void (ThisClass::*pfn)(HWND) = &ThisClass::func;                                     \
        TV_MSG_CALL(((this->*pfn)(reinterpret_cast<HWND>(lParam)), lResult = 0))             \
    }

// --- Commands -------------------------------------------------------------------------

// Menu items and accelerators (lParam 0, code 0 or 1) or a button click (code 0).
#define TV_IS_COMMAND(id)                                                                    \
    (uMsg == WM_COMMAND && LOWORD(wParam) == (id) &&                                         \
     (lParam == 0 ? HIWORD(wParam) <= 1 : HIWORD(wParam) == 0))

// void func()
#define ON_COMMAND(id, func)                                                                 \
    if (uMsg == WM_TV_HASCOMMAND && wParam == (id)) {                                        \
        lResult = TRUE;                                                                      \
        return TRUE;                                                                         \
    }                                                                                        \
    if (TV_IS_COMMAND(id)) {                                                                 \
        void (ThisClass::*pfn)() = &ThisClass::func;                                         \
        TV_MSG_CALL(((this->*pfn)(), lResult = 0))                                           \
    }

// void func(UINT nID)
#define ON_COMMAND_RANGE(idFirst, idLast, func)                                              \
    if (uMsg == WM_TV_HASCOMMAND && wParam >= (idFirst) && wParam <= (idLast)) {             \
        lResult = TRUE;                                                                      \
        return TRUE;                                                                         \
    }                                                                                        \
    if (uMsg == WM_COMMAND && LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast) &&   \
        (lParam == 0 ? HIWORD(wParam) <= 1 : HIWORD(wParam) == 0)) {                         \
        void (ThisClass::*pfn)(UINT) = &ThisClass::func;                                     \
        TV_MSG_CALL(((this->*pfn)(LOWORD(wParam)), lResult = 0))                             \
    }

// void func(): a control notification code from a child control id.
#define ON_CONTROL(nCode, id, func)                                                           \
    if (uMsg == WM_COMMAND && lParam != 0 && LOWORD(wParam) == (id) &&                       \
        HIWORD(wParam) == (nCode)) {                                                          \
        void (ThisClass::*pfn)() = &ThisClass::func;                                         \
        TV_MSG_CALL(((this->*pfn)(), lResult = 0))                                           \
    }

// void func(CCmdUI&): asked while idle whether the command is enabled or checked.
#define ON_UPDATE_COMMAND_UI(id, func)                                                       \
    if (uMsg == WM_TV_UPDATECMDUI && wParam == (id)) {                                       \
        void (ThisClass::*pfn)(CCmdUI&) = &ThisClass::func;                                  \
        TV_MSG_CALL(((this->*pfn)(*reinterpret_cast<CCmdUI*>(lParam)), lResult = 0))         \
    }

// --- Notifications --------------------------------------------------------------------

// LRESULT func(NMHDR&)
#define ON_NOTIFY(nCode, id, func)                                                            \
    if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == (UINT)(nCode) &&       \
        reinterpret_cast<NMHDR*>(lParam)->idFrom == (UINT_PTR)(id)) {                        \
        LRESULT (ThisClass::*pfn)(NMHDR&) = &ThisClass::func;                                \
        TV_MSG_CALL(lResult = (this->*pfn)(*reinterpret_cast<NMHDR*>(lParam)))               \
    }

// LRESULT func(Type&), Type being the notification's own record.
#define ON_NOTIFY_T(nCode, id, Type, func)                                                    \
    if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == (UINT)(nCode) &&       \
        reinterpret_cast<NMHDR*>(lParam)->idFrom == (UINT_PTR)(id)) {                        \
        LRESULT (ThisClass::*pfn)(Type&) = &ThisClass::func;                                 \
        TV_MSG_CALL(lResult = (this->*pfn)(*reinterpret_cast<Type*>(lParam)))                \
    }

// Notifications from any child with this code (the report list's header has id 0
// and answers through these as well).
#define ON_NOTIFY_CODE_T(nCode, Type, func)                                                   \
    if (uMsg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == (UINT)(nCode)) {       \
        LRESULT (ThisClass::*pfn)(Type&) = &ThisClass::func;                                 \
        TV_MSG_CALL(lResult = (this->*pfn)(*reinterpret_cast<Type*>(lParam)))                \
    }

// --- Reflected to the control's own wrapper -------------------------------------------

// LRESULT func(Type&): the control's notification, handled by the control itself.
#define ON_NOTIFY_REFLECT_T(nCode, Type, func)                                                \
    if (uMsg == WM_TV_REFLECT_BASE + WM_NOTIFY &&                                            \
        reinterpret_cast<NMHDR*>(lParam)->code == (UINT)(nCode)) {                            \
        LRESULT (ThisClass::*pfn)(Type&) = &ThisClass::func;                                 \
        TV_MSG_CALL(lResult = (this->*pfn)(*reinterpret_cast<Type*>(lParam)))                \
    }

// void func(): a WM_COMMAND control notification (e.g. STN_CLICKED) of the control itself.
#define ON_CONTROL_REFLECT(nCode, func)                                                       \
    if (uMsg == WM_TV_REFLECT_BASE + WM_COMMAND && HIWORD(wParam) == (nCode)) {               \
        void (ThisClass::*pfn)() = &ThisClass::func;                                         \
        TV_MSG_CALL(((this->*pfn)(), lResult = 0))                                           \
    }

// HBRUSH func(HDC hDC, UINT nCtlType): the control chooses its own colours.
#define ON_CTLCOLOR_REFLECT(func)                                                            \
    if (uMsg >= WM_TV_REFLECT_BASE + WM_CTLCOLORMSGBOX &&                                    \
        uMsg <= WM_TV_REFLECT_BASE + WM_CTLCOLORSTATIC) {                                    \
        HBRUSH (ThisClass::*pfn)(HDC, UINT) = &ThisClass::func;                              \
        TV_MSG_CALL(lResult = reinterpret_cast<LRESULT>((this->*pfn)(                        \
                        reinterpret_cast<HDC>(wParam),                                       \
                        uMsg - WM_TV_REFLECT_BASE - WM_CTLCOLORMSGBOX)))                     \
    }
