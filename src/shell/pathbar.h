// CPathBar: the first band of the main frame's rebar. The user types a folder
// path or picks one from the history and opens it with the "Set path" button
// or the Enter key; opening goes through the application's OpenDocumentFile.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "framework/bitmapbutton.h"
#include "framework/dialogbar.h"
#include "framework/tooltipctrl.h"
#include "res/resource.h"
#include "shell/historycombo.h"
#include "shell/whitebackground.h"

class CPathBar : public CDialogBar {
public:
    // Opens a path; TRUE when it was opened (the folder is shown now).
    using OpenPathHandler = std::function<BOOL(const std::wstring& path)>;

    CPathBar() = default;
    // The history is saved by the combo box's WM_DESTROY, which needs the
    // window to go while the combo box is still bound.
    ~CPathBar() override;

    // Create it as CDialogBar::Create(hFrame, IDD_PATHBAR, CBRS_TOP, AFX_IDW_DIALOGBAR).

    // Replaces the road to the application's OpenDocumentFile (empty = that road).
    void SetOpenPathHandler(OpenPathHandler handler) { m_fnOpenPath = std::move(handler); }
    // Whether a path that is on no disk is known all the same (a folder of an
    // opened scan file): the "Set path" button is enabled for it too.
    using KnownPathHandler = std::function<BOOL(const std::wstring& path)>;
    void SetKnownPathHandler(KnownPathHandler handler) { m_fnKnownPath = std::move(handler); }

    // The typed text of the combo box's edit field.
    std::wstring GetPathText() const;
    void SetPathText(const std::wstring& text);
    // Shows the folder shown in the edit field; the history does not take it in.
    void ShowPath(const std::wstring& text) { m_wndPathCombo.ShowText(text); }

    CHistoryComboBox& GetPathCombo() { return m_wndPathCombo; }
    CBitmapButton& GetSetPathButton() { return m_btnSetPath; }
    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }

    // Opens the typed path; a folder opened joins the history list at once
    // (the list then offers it in this session), and the history is saved
    // (the "Set path" click). A path that was not opened stays in the edit
    // field, selected, to be corrected.
    void OnSetPath();

    // The bar decides the enabled state of its own button; the frame's handlers
    // are asked afterwards about the other controls.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;
    // Enter runs the "Set path" click for any text typed (the road tells of a
    // path that is not there); every message is shown to the tooltip and
    // still dispatched.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BEGIN_MSG_MAP(CPathBar)
        ON_WM_INITDIALOG(OnInitDialog)
        ON_UPDATE_COMMAND_UI(IDC_SETPATH, OnUpdateSetPath)
        ON_COMMAND(IDC_SETPATH, OnSetPath)
        ON_CONTROL(CBN_SELCHANGE, IDC_PATHCOMBO, OnPathSelChange)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
        ON_WM_CTLCOLOR(OnCtlColor)
    END_MSG_MAP_CHAIN(CDialogBar)

protected:
    BOOL OnInitDialog(HWND hFocus, LPARAM lInitParam);
    void OnUpdateSetPath(CCmdUI& cmdUI);
    void OnPathSelChange();
    BOOL OnEraseBkgnd(HDC hDC) { return m_background.Erase(m_hWnd, hDC); }
    HBRUSH OnCtlColor(HDC hDC, HWND, UINT nCtlType) { return m_background.CtlColor(hDC, nCtlType); }

    BOOL OpenPath(const std::wstring& path);

private:
    CHistoryComboBox m_wndPathCombo;
    CBitmapButton m_btnSetPath;
    CToolTipCtrl m_ToolTip;
    CWhiteBackground m_background;
    OpenPathHandler m_fnOpenPath;
    KnownPathHandler m_fnKnownPath;
};
