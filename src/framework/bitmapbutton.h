// CBitmapButton: an owner-drawn push button that shows one of up to four
// bitmaps (normal, pressed, focused, disabled) loaded from the resources.
#pragma once
#include <windows.h>

#include "framework/handles.h"
#include "framework/wnd.h"

class CBitmapButton : public CWnd {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    // 0 = no bitmap for that state; the normal one stands in for it. FALSE when
    // the normal bitmap cannot be loaded.
    BOOL LoadBitmaps(UINT nIDNormal, UINT nIDSelected = 0, UINT nIDFocus = 0,
                     UINT nIDDisabled = 0);
    // Sizes the button to its normal bitmap.
    void SizeToContent();
    // The bitmap a state draws (itemState of DRAWITEMSTRUCT); null before loading.
    HBITMAP BitmapForState(UINT nItemState) const;

    BEGIN_MSG_MAP(CBitmapButton)
        ON_MESSAGE(WM_TV_REFLECT_BASE + WM_DRAWITEM, OnReflectedDrawItem)
    END_MSG_MAP_CHAIN(CWnd)

protected:
    virtual void DrawItem(const DRAWITEMSTRUCT& dis);
    LRESULT OnReflectedDrawItem(WPARAM wParam, LPARAM lParam);

    CBitmap m_bmpNormal;
    CBitmap m_bmpSelected;
    CBitmap m_bmpFocus;
    CBitmap m_bmpDisabled;
};
