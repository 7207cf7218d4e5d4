// CReportEdit: the report list's in-place editor, a single-line edit laid over
// one cell, optionally with a "..." button beside it. It tells its list once
// that editing ended and deletes itself with its window. User-interface thread only.
#pragma once
#include <windows.h>

#include "framework/ctrlwnd.h"
#include "reportctrl/reportdefs.h"

class CReportEdit : public CEdit {
    DECLARE_DYNAMIC(CReportEdit)
public:
    CReportEdit(int nItem, int nSubItem, BOOL bButton);

    // The editor over rc (client coordinates of the list hParent), id 0. Once
    // this succeeds the object belongs to its window and deletes itself with
    // it; on failure the caller still owns it.
    BOOL Create(const RECT& rc, HWND hParent);

    int GetItem() const { return m_iItem; }
    int GetSubItem() const { return m_iSubItem; }
    BOOL HasButton() const { return m_bButton; }
    HWND GetButton() const { return m_wndButton.m_hWnd; }
    UINT GetEndKey() const { return m_nEndKey; }

    // Tab, Enter and Escape end editing (the list takes the focus back); system
    // characters would reach the menu of a window that does not have the focus.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BEGIN_MSG_MAP(CReportEdit)
        ON_WM_CREATE(OnCreate)
        ON_WM_GETDLGCODE(OnGetDlgCode)
        ON_WM_KILLFOCUS(OnKillFocus)
    END_MSG_MAP_CHAIN(CEdit)

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PostNcDestroy() override;
    int OnCreate(CREATESTRUCTW& cs);
    UINT OnGetDlgCode();
    void OnKillFocus(HWND hNew);

private:
    // Where the end report goes: the owner, or the parent when there is none.
    HWND ReportTarget() const;
    // Sends RCN_ENDEDIT with the text, once, and closes the window.
    void ReportEnd();
    // Asks the list's parent for a new text through RCN_EDITBUTTON.
    void PressButton();

    BOOL m_bEnding = FALSE;
    BOOL m_bDeleteWithWindow = FALSE;
    int m_iItem;
    int m_iSubItem;
    BOOL m_bButton;
    CButton m_wndButton; // a sibling of the editor: a child of the list
    UINT m_nEndKey = VK_RETURN;
};
