// CDialogBar: a control bar made from a dialog template (no caption, child
// style). Its controls are enabled and checked while idle by the frame's update
// handlers, matched by control id; their commands reach the frame.
#pragma once
#include <windows.h>

#include "framework/controlbar.h"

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

    BEGIN_MSG_MAP(CDialogBar)
        ON_COMMAND(IDOK, OnDialogKey)
        ON_COMMAND(IDCANCEL, OnDialogKey)
    END_MSG_MAP_CHAIN(CControlBar)

protected:
    // Enter and Escape in a bar neither close nor destroy it.
    void OnDialogKey() {}
    // Grows the bar's static texts that do not fit their font (FitStaticTexts),
    // and with them the bar, its fixed size and its band in a rebar.
    void FitTextsToFont();

    SIZE m_sizeDefault{};
};
