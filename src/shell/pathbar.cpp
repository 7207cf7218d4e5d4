#include "shell/pathbar.h"

#include "base/longpath.h"
#include "framework/resstring.h"
#include "framework/winapp.h"
#include "model/folderpath.h"

CPathBar::~CPathBar()
{
    if (IsWindow())
        DestroyWindow();
}

BOOL CPathBar::OnInitDialog(HWND, LPARAM)
{
    m_wndPathCombo.Attach(GetDlgItem(IDC_PATHCOMBO)); // loads the history
    if (m_btnSetPath.SubclassDlgItem(IDC_SETPATH, m_hWnd))
        m_btnSetPath.LoadBitmaps(IDB_SETPATH, 0, 0, IDB_SETPATH_DISABLED);
    if (m_ToolTip.Create(m_hWnd)) {
        m_ToolTip.AddTool(GetDlgItem(IDC_SETPATH), AfxLoadString(IDS_SETPATH_TIP));
        m_ToolTip.Activate(TRUE);
    }
    FitTextsToFont();
    return TRUE;
}

std::wstring CPathBar::GetPathText() const
{
    return m_wndPathCombo.IsWindow() ? m_wndPathCombo.GetWindowText() : std::wstring();
}

void CPathBar::SetPathText(const std::wstring& text)
{
    if (m_wndPathCombo.IsWindow())
        m_wndPathCombo.SetWindowText(text);
}

void CPathBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    UpdateDialogControls(this);
    CDialogBar::OnUpdateCmdUI(pTarget, bDisableIfNoHandler);
}

void CPathBar::OnUpdateSetPath(CCmdUI& cmdUI)
{
    // The whole text: a path may be longer than MAX_PATH.
    const std::wstring path = GetPathText();
    cmdUI.Enable(!path.empty() &&
                 (PathAttributes(path) != INVALID_FILE_ATTRIBUTES || (m_fnKnownPath && m_fnKnownPath(path))));
}

BOOL CPathBar::OpenPath(const std::wstring& path)
{
    if (m_fnOpenPath)
        return m_fnOpenPath(path);
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OpenDocumentFile(path) != nullptr;
}

void CPathBar::OnSetPath()
{
    const std::wstring path = GetPathText();
    // Only a folder that was opened joins the history.
    const BOOL bOpened = OpenPath(path);
    const DWORD dwAttributes = PathAttributes(path);
    if (bOpened && m_wndPathCombo.IsWindow() && dwAttributes != INVALID_FILE_ATTRIBUTES &&
        (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        m_wndPathCombo.AddToHistory(FolderDisplayText(path));
    m_wndPathCombo.SaveHistory();
    if (!bOpened && m_wndPathCombo.IsWindow()) {
        // The road has said why (a box); the text stays, selected, to be
        // corrected or typed over.
        m_wndPathCombo.SetWindowText(path);
        m_wndPathCombo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        ::SetFocus(m_wndPathCombo.m_hWnd);
    }
}

void CPathBar::OnPathSelChange()
{
    const LRESULT sel = m_wndPathCombo.SendMessage(CB_GETCURSEL);
    if (sel == CB_ERR)
        return;
    const LRESULT len = m_wndPathCombo.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(sel));
    if (len == CB_ERR)
        return;
    std::wstring path(static_cast<size_t>(len) + 1, L'\0');
    const LRESULT got = m_wndPathCombo.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(sel),
                                                   reinterpret_cast<LPARAM>(path.data()));
    path.resize(got == CB_ERR ? 0 : static_cast<size_t>(got));
    // Chosen and opened, the entry is the most recently used: the last to go.
    if (OpenPath(path))
        m_wndPathCombo.AddToHistory(path);
}

BOOL CPathBar::PreTranslateMessage(MSG* pMsg)
{
    // Enter answers whatever was typed, as an address bar does: a path that
    // is not there is told, not passed over in silence. (The button stays a
    // sign of a path that exists.)
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !GetPathText().empty())
        OnSetPath();
    m_ToolTip.RelayEvent(pMsg);
    return CDialogBar::PreTranslateMessage(pMsg);
}
