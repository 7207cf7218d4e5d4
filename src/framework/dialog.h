// CDialog: a dialog made from a dialog template resource, modal (DoModal) or
// modeless as a child (Create, for dialog bars). Its messages run through the
// message map like any other window's; WM_INITDIALOG arrives there too.
#pragma once
#include <windows.h>

#include "framework/wnd.h"

// The dialog procedure of every framework dialog: the creation parameter is
// the CWnd to bind; on WM_INITDIALOG the window is subclassed to it and the
// message goes to its map (whose answer says whether the system sets the focus).
INT_PTR CALLBACK AfxDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate = 0, HWND hParent = nullptr)
        : m_nIDTemplate(nIDTemplate), m_hParentWnd(hParent)
    {
    }

    // Runs the dialog until EndDialog; returns its result, or -1 when the
    // template cannot be used. The owner is hParent, else the main window.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless from template nIDTemplate as a window of hParent.
    virtual BOOL Create(UINT nIDTemplate, HWND hParent);
    void EndDialog(int nResult);

    // The default answer to WM_INITDIALOG: TRUE lets the system set the focus.
    // Afterwards a top-level dialog is centred over its owner.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDTemplate;

    BEGIN_MSG_MAP(CDialog)
        ON_WM_INITDIALOG(OnInitDialogMessage)
        ON_COMMAND(IDOK, OnOK)
        ON_COMMAND(IDCANCEL, OnCancel)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    BOOL OnInitDialogMessage(HWND hFocus, LPARAM lInitParam);

    HWND m_hParentWnd;
    BOOL m_bModal = FALSE;
};
