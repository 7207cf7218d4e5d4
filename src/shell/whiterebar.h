// CWhiteReBar: the frame's rebar, painted white behind its bands.
#pragma once
#include "framework/rebar.h"

class CWhiteReBar : public CReBar {
public:
    BEGIN_MSG_MAP(CWhiteReBar)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
    END_MSG_MAP_CHAIN(CReBar)

private:
    BOOL OnEraseBkgnd(HDC hDC)
    {
        const RECT rc = GetClientRect();
        ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        return TRUE;
    }
};
