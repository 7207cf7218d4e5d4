// CDialogBar: a control bar made from a dialog template (no caption, child
// style). Its controls are enabled and checked while idle by the frame's update
// handlers, matched by control id; their commands reach the frame.
#pragma once
#include <windows.h>

#include <vector>

#include "framework/controlbar.h"
#include "framework/dpi.h"
#include "framework/handles.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    // Creates the bar from template nIDTemplate as a child of hParent (the
    // frame) with bar style nStyle and id nID. WM_INITDIALOG reaches the map.
    virtual BOOL Create(HWND hParent, UINT nIDTemplate, UINT nStyle, UINT nID);

    // The template's size in pixels.
    SIZE CalcFixedSize() const override { return m_sizeDefault; }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;
    // Tab and Shift+Tab move between the bar's controls; every other key goes on
    // to the frame's accelerators and the control with the focus.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The bar laid out at dpi: the template's controls, made at the system
    // DPI, placed and sized in proportion, with the template's font at that
    // DPI; each control is told the DPI too. Always from the layout the bar
    // was made with, so that any way to a DPI ends in the same layout.
    void SetDpi(CDpi dpi);
    CDpi GetDpi() const { return m_dpi; }

    BEGIN_MSG_MAP(CDialogBar)
        ON_COMMAND(IDOK, OnDialogKey)
        ON_COMMAND(IDCANCEL, OnDialogKey)
        ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    END_MSG_MAP_CHAIN(CControlBar)

protected:
    // Enter and Escape in a bar neither close nor destroy it.
    void OnDialogKey() {}
    // wParam: the new DPI, or 0 to ask the window's own.
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    // Grows the bar's static texts that do not fit their font (FitStaticTexts),
    // and with them the bar, its fixed size and its band in a rebar.
    void FitTextsToFont();

    SIZE m_sizeDefault{};

private:
    struct CMadeControl {
        HWND hWnd;
        RECT rc; // in the bar's client area, at the system DPI
    };
    CDpi m_dpi;                       // what the controls are laid out for now
    CDpi m_dpiMade;                   // the system DPI the template was made at
    SIZE m_sizeMade{};                // the bar's fixed size then
    std::vector<CMadeControl> m_made; // its controls then
    CFont m_fontAtDpi;                // the template's font at m_dpi; null at m_dpiMade
};
