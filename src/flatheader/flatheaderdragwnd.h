// CFlatHeaderDragWnd: the image of a header item that follows the pointer while
// the item is dragged to another place. User-interface thread only.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "framework/wnd.h"

class CFlatHeaderCtrl;

class CFlatHeaderDragWnd : public CWnd {
public:
    // Creates the hidden pop-up over rcScreen. pHeader and pItem are borrowed and
    // must outlive the window; *ppSelf is the owner's pointer to this object,
    // cleared when the window goes. On success the object deletes itself after its
    // window is destroyed; on failure the caller still owns it.
    BOOL Create(const RECT& rcScreen, CFlatHeaderCtrl* pHeader, int nItem, const HDITEMW* pItem,
                CFlatHeaderDragWnd** ppSelf);

    BEGIN_MSG_MAP(CFlatHeaderDragWnd)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
        ON_WM_PAINT(OnPaint)
        ON_WM_PRINTCLIENT(OnPrintClient)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    BOOL OnEraseBkgnd(HDC hDC);
    void OnPaint();
    void OnPrintClient(HDC hDC, UINT nFlags);
    void Paint(HDC hDC);
    void PostNcDestroy() override;

private:
    CFlatHeaderCtrl* m_pHeader = nullptr; // borrowed
    int m_nItem = -1;
    const HDITEMW* m_pItem = nullptr;     // borrowed: the header's copy of the dragged item
    CFlatHeaderDragWnd** m_ppSelf = nullptr;
    BOOL m_bAutoDelete = FALSE;
};
