/*
 * Binds framework objects to dialogs made by the system's dialog manager. AfxDialogProc takes the
 * object from the creation parameter on WM_INITDIALOG, subclasses the window to it and passes the
 * message to its map; later messages reach the map through the subclass. DoModal runs a modal
 * loop, while Create and CreateFromTemplate make modeless dialogs. EndDialog chooses how to close
 * from m_bModal.
 */
#include "framework/dialog.h"

#include "framework/winapp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

INT_PTR CALLBACK AfxDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_INITDIALOG)
        return FALSE; // everything after binding reaches the map through the subclass
    auto* pDlg = reinterpret_cast<CWnd*>(lParam);
    // The dialog manager is the system's code: nothing may unwind through it.
    try {
        // If the object is already bound or subclassing fails, TRUE lets the system set the focus
        // as usual.
        if (!pDlg || pDlg->m_hWnd || !pDlg->SubclassWindow(hDlg))
            return TRUE;
        LRESULT lResult = 0;
        // The map's answer decides the focus. An unhandled message falls to TRUE below.
        if (pDlg->ProcessWindowMessage(hDlg, WM_INITDIALOG, wParam, lParam, lResult))
            return static_cast<INT_PTR>(lResult);
    } catch (...) {
        ReportHandlerException(hDlg, WM_INITDIALOG);
    }
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    // An object bound to a window cannot run a second dialog.
    if (m_hWnd)
        return -1;
    HWND hOwner = m_hParentWnd ? m_hParentWnd : AfxGetMainWnd();
    // m_bModal is set only while the modal loop runs, so that EndDialog ends the loop instead of
    // destroying the window.
    m_bModal = TRUE;
    const INT_PTR nResult = ::DialogBoxParamW(::GetModuleHandleW(nullptr),
                                              MAKEINTRESOURCEW(m_nIDTemplate), hOwner,
                                              &AfxDialogProc, reinterpret_cast<LPARAM>(this));
    m_bModal = FALSE;
    return nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, HWND hParent)
{
    if (m_hWnd)
        return FALSE;
    m_nIDTemplate = nIDTemplate;
    m_hParentWnd = hParent;
    return CreateFromTemplate(nIDTemplate, hParent);
}

BOOL CWnd::CreateFromTemplate(UINT nIDTemplate, HWND hParent)
{
    HWND hDlg = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nIDTemplate),
                                     hParent, &AfxDialogProc, reinterpret_cast<LPARAM>(this));
    if (!hDlg)
        return FALSE;
    // Binding happens inside WM_INITDIALOG. If it did not (for example, the object was already
    // bound), the new window is destroyed rather than left without its object.
    if (m_hWnd != hDlg) {
        ::DestroyWindow(hDlg);
        return FALSE;
    }
    TakeOwnershipOfWindow();
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    if (!m_hWnd)
        return;
    // A modal dialog must end through ::EndDialog so that DialogBoxParamW returns nResult. A
    // modeless one is destroyed.
    if (m_bModal)
        ::EndDialog(m_hWnd, nResult);
    else
        ::DestroyWindow(m_hWnd);
}

BOOL CDialog::OnInitDialogMessage(HWND, LPARAM)
{
    // Child dialogs such as dialog bars keep their placement; only top-level ones are centred.
    const BOOL bSetFocus = OnInitDialog();
    // Only now has the dialog its final size: OnInitDialog may fit it to its texts.
    if (!(::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CHILD))
        CenterWindow();
    return bSetFocus;
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
