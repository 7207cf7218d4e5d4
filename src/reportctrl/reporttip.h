// CReportTipCtrl: the report list's tip window (class "MFCReportTipCtrl"), a
// pop-up laid exactly over a cell whose text is cut off, as wide as the text,
// fading in where layered windows exist. It never keeps a press or a key: those
// go on to the window below. User-interface thread only.
#pragma once
#include <windows.h>

#include "framework/wnd.h"

class CReportCtrl;

constexpr wchar_t kReportTipClass[] = L"MFCReportTipCtrl";

class CReportTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CReportTipCtrl)
public:
    CReportTipCtrl();

    // Registers the window class and makes the tip window of pOwner (borrowed;
    // the window is owned by the list's and goes with it). FALSE when either fails.
    BOOL Create(CReportCtrl* pOwner);
    // Shows the whole of pszText over rcCell (the label area, the owner's client
    // coordinates) when it does not fit there; hFont null = the owner's font.
    // TRUE when the tip is now shown.
    BOOL Show(RECT rcCell, LPCWSTR pszText, HFONT hFont);
    void Hide();

    BOOL IsShown() const;
    BOOL IsLayered() const { return m_bLayered; }
    UINT GetAlpha() const { return m_nAlpha; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The fade's timer: 20 ms steps while fading in, one 100 ms wait after a hide.
    static constexpr UINT_PTR kTimerId = 1;

    BEGIN_MSG_MAP(CReportTipCtrl)
        ON_WM_MOUSEMOVE(OnMouseMove)
        ON_WM_TIMER(OnTimer)
        ON_MESSAGE(WM_ACTIVATEAPP, OnActivateApp)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    // Another program's window comes to the front: the tip, a topmost
    // pop-up, would otherwise stay above it until the mouse crossed it.
    LRESULT OnActivateApp(WPARAM bActive, LPARAM);
    void OnMouseMove(UINT nKeys, POINT pt);
    void OnTimer(UINT_PTR nIDEvent);

private:
    // The window that a mouse message at ptScreen is meant for: the one under
    // the point, or the owner when that is the tip itself.
    HWND TargetAt(POINT ptScreen) const;
    void ApplyAlpha();

    CReportCtrl* m_pOwner = nullptr; // borrowed
    BOOL m_bLayered = FALSE;
    UINT m_nAlpha = 0;               // the opacity last given to the window
    RECT m_rectHover{};              // client coordinates: moves inside keep the tip
    DWORD m_dwLastClick = 0xFFFFFFFF; // tick of the last left press on the tip; none yet
    UINT m_nDblClickTime = 0;
};
