// CLinkLabel: a static text control that opens a web or mail address when
// clicked, with its own cursor, colours, tooltip and error box. The targets
// are always the program's own texts (its resources or its dialog templates).
#pragma once
#include <windows.h>

#include <string>

#include "framework/handles.h"
#include "framework/tooltipctrl.h"
#include "framework/wnd.h"

// Where the link cursor comes from: a cursor resource of another module.
struct LinkCursorSource {
    std::wstring module;
    UINT nID = 0;
};

// A private copy of cursor nID of the module at path (loaded as data, then
// unloaded again); null when the module or the cursor is missing.
HCURSOR LoadCursorCopyFromModule(const std::wstring& path, UINT nID);

class CLinkLabel : public CWnd {
public:
    CLinkLabel() = default;
    // Gives the window its own font back before this object's copy goes away.
    ~CLinkLabel() override;

    // Binds to a static control of a dialog: SS_NOTIFY, the target (the
    // window's text unless SetURL came first), the link font, the size of the
    // text, the link cursor and the tooltip.
    BOOL Attach(HWND hStatic);

    // Stores the target; with a window, sizes it to its text and shows the
    // target as the tooltip.
    void SetURL(const std::wstring& url);
    const std::wstring& GetURL() const { return m_strURL; }

    BOOL IsVisited() const { return m_bVisited; }
    BOOL IsOverControl() const { return m_bOverControl; }
    HCURSOR GetLinkCursor() const { return m_hLinkCursor.Get(); }
    // The colour the text is drawn in now (hover, visited or plain link).
    COLORREF GetCurrentTextColor() const;
    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }

    // The link error box: "Unable to open hyperlink:" and the text for code.
    virtual void ReportError(INT_PTR code);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BEGIN_MSG_MAP(CLinkLabel)
        ON_CTLCOLOR_REFLECT(OnCtlColor)
        ON_WM_SETCURSOR(OnSetCursor)
        ON_WM_MOUSEMOVE(OnMouseMove)
        ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
        ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    END_MSG_MAP_CHAIN(CWnd)

    COLORREF m_crLink = RGB(0, 0, 238);
    COLORREF m_crVisited = RGB(128, 0, 128);
    COLORREF m_crHover = RGB(255, 24, 0);
    BOOL m_bUnderline = FALSE;
    BOOL m_bAdjustToFit = TRUE;

protected:
    // winhlp32.exe in the Windows folder, cursor 106.
    virtual LinkCursorSource GetLinkCursorSource() const;

    HBRUSH OnCtlColor(HDC hDC, UINT nCtlType);
    BOOL OnSetCursor(HWND hWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, POINT pt);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    void OnClicked();

private:
    void SetDefaultFont();
    void PositionWindow();
    void SetHover(BOOL bOver);
    void RedrawNow();

    BOOL m_bOverControl = FALSE;
    BOOL m_bVisited = FALSE;
    std::wstring m_strURL;
    CFont m_font;
    HFONT m_hOriginalFont = nullptr; // the dialog's font; not ours
    CIconHandle m_hLinkCursor;
    CToolTipCtrl m_ToolTip;
};
