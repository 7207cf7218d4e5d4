// Wrappers for windows of the system's control classes that see their own
// creation: PreCreateWindow may change the creation record, and WM_NCCREATE and
// WM_CREATE reach the wrapper's map (a WM_CREATE answer of -1 fails Create).
#pragma once
#include <windows.h>

#include "framework/wnd.h"

class CCtrlWnd : public CWnd {
    DECLARE_DYNAMIC(CCtrlWnd)
public:
    // A window of this wrapper's system class as a child (or owned pop-up) of
    // hParent at rect, owned by this object.
    BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID,
                DWORD dwExStyle = 0);

protected:
    // The system class the wrapper creates ("Edit", "Button").
    virtual LPCWSTR SystemClassName() const = 0;
    // Last word on the creation record before the window is made; FALSE cancels.
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
};

// A window of the system's edit class.
class CEdit : public CCtrlWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    // Selects characters nStart up to nEnd (-1: to the end).
    void SetSel(int nStart, int nEnd) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd); }
    DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
    void ScrollCaret() { SendMessage(EM_SCROLLCARET); }

protected:
    LPCWSTR SystemClassName() const override { return L"Edit"; }
};

// A window of the system's button class.
class CButton : public CCtrlWnd {
    DECLARE_DYNAMIC(CButton)

protected:
    LPCWSTR SystemClassName() const override { return L"Button"; }
};
