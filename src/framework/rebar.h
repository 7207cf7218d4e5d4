// CReBar: the common rebar control as a control bar holding other bars as
// bands, in the order they are added.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "framework/controlbar.h"

// Gripper always shown, background bitmap fixed: the band style of AddBar.
constexpr DWORD RBBS_DEFAULT_BAND = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP;

class CReBar : public CControlBar {
    DECLARE_DYNAMIC(CReBar)
public:
    BOOL Create(HWND hParent, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // Adds pBar (a control bar or any window) as the last band, sized to the
    // bar's fixed size; the bar's window becomes a child of the rebar.
    BOOL AddBar(CWnd* pBar, LPCWSTR lpszText = nullptr, HBITMAP hbmBack = nullptr,
                DWORD dwStyle = RBBS_DEFAULT_BAND);
    int GetBandCount() const;
    // The band holding hChild, or -1.
    int FindBand(HWND hChild) const;
    BOOL ShowBand(int nBand, BOOL bShow);
    // The band of pBar takes the bar's fixed size again (a bar that has grown).
    BOOL UpdateBandSize(CWnd* pBar);

    SIZE CalcFixedSize() const override;

    BEGIN_MSG_MAP(CReBar)
        ON_NOTIFY_REFLECT_T(RBN_HEIGHTCHANGE, NMHDR, OnHeightChange)
    END_MSG_MAP_CHAIN(CControlBar)

protected:
    LRESULT OnHeightChange(NMHDR& hdr);
    // What a band needs for pBar: a control bar's fixed size, else its window's.
    static SIZE BarSize(CWnd* pBar);
};
