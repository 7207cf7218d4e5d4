// CWnd: a C++ object bound to one HWND, with a message map, reflection of
// control notifications to the control's own wrapper, and subclassing.
#pragma once
#include <windows.h>

#include <string>

#include "base/hook.h"
#include "framework/msgmap.h"

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    // Destroys a window this object created; restores the procedure of one it subclassed.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The wrapper bound to hWnd, or null when the window has none.
    static CWnd* FromHandle(HWND hWnd);
    // The wrapper of hWnd as a T (run-time class checked), or null.
    template <class T>
    static T* FromHandleAs(HWND hWnd)
    {
        return DynamicDowncast<T>(FromHandle(hWnd));
    }

    // Creates a window of any class. Windows of classes whose procedure is
    // CWnd::WndProc are bound from their first message; windows of system
    // classes (controls) are subclassed right after creation.
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClass, LPCWSTR lpszName, DWORD dwStyle,
                  const RECT& rect, HWND hParent, UINT_PTR nIDOrMenu, LPVOID lpParam = nullptr);
    BOOL DestroyWindow();

    // Binds this object to an existing window and routes its messages through
    // the map; unhandled ones go to the window's previous procedure.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, HWND hParent);
    HWND UnsubclassWindow();

    // Registers a window class whose procedure is CWnd::WndProc. TRUE when the
    // class exists afterwards (registered now or before).
    static BOOL RegisterWndClass(LPCWSTR lpszClass, UINT nStyle, HCURSOR hCursor,
                                 HBRUSH hbrBackground, HICON hIcon = nullptr);
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    // The default processing of messages the map does not handle.
    virtual LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Runs for queued messages aimed at this window or its children before dispatch.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Runs after WM_NCDESTROY, when the object is no longer bound (self-deleting
    // pop-ups, views and frames); when the window was destroyed from inside
    // one of its own messages, only once that message has returned.
    virtual void PostNcDestroy() {}

    BOOL RouteCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    // Convenience wrappers.
    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(m_hWnd, uMsg, wParam, lParam);
    }
    BOOL PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageW(m_hWnd, uMsg, wParam, lParam);
    }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    HWND GetDlgItem(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
    BOOL IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    std::wstring GetWindowText() const;
    void SetWindowText(const std::wstring& text) { ::SetWindowTextW(m_hWnd, text.c_str()); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    // Centres a top-level window over hAlternateOwner, else its owner, else the
    // work area of its monitor; it stays within that work area.
    void CenterWindow(HWND hAlternateOwner = nullptr);
    // Sends a message to every descendant window (depth first).
    void SendMessageToDescendants(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The window inside hParent that takes the keyboard focus: the first child
    // (in z-order) that is visible and enabled and neither a static nor a
    // header control (those are only looked at or clicked), or rather the
    // window of that kind inside it, if it holds one. Null when there is none.
    static HWND FindFocusTarget(HWND hParent);

    // Asks every child control of this window, by its id, for its enabled state
    // through pTarget's update handlers (dialog bars and their buttons).
    void UpdateDialogControls(CCmdTarget* pTarget);

protected:
    // The whole life of one message: reflection to a child, the map, the default.
    virtual LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Hands a child's notification back to the child's wrapper; TRUE when it consumed it.
    BOOL ReflectChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

    WNDPROC m_pfnSuper = nullptr; // previous procedure of a subclassed window

    // A window this object subclassed but made itself (modeless dialogs):
    // destroyed with the object like a window from CreateEx.
    void TakeOwnershipOfWindow() { m_bOwnsWindow = m_hWnd != nullptr; }
    // Creates a modeless dialog from a template resource as a window of hParent,
    // bound to this object and owned by it (dialogs and dialog bars; defined
    // with the dialog procedure).
    BOOL CreateFromTemplate(UINT nIDTemplate, HWND hParent);
    // Creates a window of a system class (edit, button) bound to this object
    // before its first message, so that the map sees WM_NCCREATE and WM_CREATE
    // and a WM_CREATE answer of -1 fails the creation. Owned like CreateEx's.
    BOOL CreateBoundEx(const CREATESTRUCTW& cs);

private:
    // What a message whose handler threw answers: its default processing.
    static LRESULT DefaultAfterException(CWnd* pWnd, HWND hWnd, UINT uMsg, WPARAM wParam,
                                         LPARAM lParam);
    static LRESULT CALLBACK CreationHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    void Bind(HWND hWnd);
    void Unbind();
    BOOL m_bOwnsWindow = FALSE; // created by CreateEx, destroyed with the object
    int m_nMsgDepth = 0;               // messages of this object being handled (nesting)
    BOOL m_bNcDestroyPending = FALSE;  // WM_NCDESTROY seen; PostNcDestroy when depth is 0
};

// An exception that a message handler lets escape stops at the window
// procedure, for it must never unwind through the system's code: it is
// described for the debugger (OutputDebugStringW), handed to this hook, and
// the message gets its default processing (a creation message fails the
// creation instead). The test programs install a hook that fails the test.
using HandlerExceptionReport = void(HWND hWnd, UINT uMsg, const std::wstring& what);
CHook<HandlerExceptionReport>& HandlerExceptionHook();
// Reports the exception in flight; only from inside a catch block.
void ReportHandlerException(HWND hWnd, UINT uMsg) noexcept;
