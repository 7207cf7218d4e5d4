// CControlBar: the base of the bars a frame lays out around its client pane
// (toolbar, status bar, dialog bars, rebar). A bar keeps its alignment and
// behaviour bits apart from its window style, updates its items while idle
// through its frame's update handlers, and passes the commands and
// notifications of its children on to the frame.
#pragma once
#include <windows.h>

#include "framework/wnd.h"

class CFrameWnd;

// Bar styles. They share the low word of the window style with the controls'
// own styles, so a bar strips them off before it creates its window.
constexpr DWORD CBRS_TOOLTIPS = 0x0010;       // tooltips for the bar's items
constexpr DWORD CBRS_FLYBY = 0x0020;          // status-bar prompts while the mouse is over an item
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_ALL = 0xFFFF;

// Ids of the standard bars.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_REBAR = 0xE804;
constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle & CBRS_ALL; }

    // The size the bar wants along its frame edge (cx is only a suggestion
    // for bars that span the frame).
    virtual SIZE CalcFixedSize() const;
    // Enables and checks the bar's items through pTarget's update handlers;
    // bDisableIfNoHandler disables items that nothing along the route handles.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler);

    // Where commands and update requests go: the owner frame if one was set,
    // else the nearest frame among the parents (a rebar is not one).
    CFrameWnd* GetCommandTarget() const;
    void SetOwnerFrame(CFrameWnd* pFrame) { m_pOwnerFrame = pFrame; }
    // The frame that lays the bar out forgets it, or is going away first.
    void DetachFromFrame() { m_pDockFrame = nullptr; }

    BEGIN_MSG_MAP(CControlBar)
        ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    // Registers the bar with its frame once its window exists.
    void AttachToFrame();
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DWORD m_dwBarStyle = 0;
    CFrameWnd* m_pOwnerFrame = nullptr; // borrowed
    CFrameWnd* m_pDockFrame = nullptr;  // borrowed: the frame that lays the bar out
};
