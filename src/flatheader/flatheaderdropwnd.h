// CFlatHeaderDropWnd: the red marker of a column drag, two arrows that point at
// the divider where the dragged item would land. User-interface thread only.
#pragma once
#include <windows.h>

#include "framework/dpi.h"
#include "framework/handles.h"
#include "framework/wnd.h"

class CFlatHeaderDropWnd : public CWnd {
public:
    // Width of the marker at 96 DPI; its arrows stand 10 pixels (at 96 DPI)
    // above and below the header.
    static constexpr int kWidth = 12;
    static constexpr int kOverhang = 10;

    // Creates the hidden marker for a header whose client area is nClientHeight
    // high. *ppSelf is the owner's pointer to this object, cleared when the window
    // goes. On success the object deletes itself after its window is destroyed; on
    // failure the caller still owns it. The arrows are drawn at dpi.
    BOOL Create(COLORREF clrMark, int nClientHeight, CDpi dpi, CFlatHeaderDropWnd** ppSelf);
    int GetWidth() const { return m_dpi.Scale(kWidth); }
    int GetHeight() const { return m_nHeight; }

    BEGIN_MSG_MAP(CFlatHeaderDropWnd)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    BOOL OnEraseBkgnd(HDC hDC);
    void PostNcDestroy() override;

private:
    // The two arrows; null when a region cannot be made (the marker stays a bar).
    HRGN CreateArrowsRegion() const;

    CBrush m_brush;
    int m_nHeight = 0;
    CDpi m_dpi;
    CFlatHeaderDropWnd** m_ppSelf = nullptr;
    BOOL m_bAutoDelete = FALSE;
};
