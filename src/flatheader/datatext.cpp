/*
 * Widens the clip by cxBleed on each side and draws with DrawTextW's own clip off; restoring the
 * saved DC then hands the caller its clip back.
 */
#include "flatheader/datatext.h"

void DrawDataText(HDC hDC, LPCWSTR pszText, int nLength, const RECT& rcText, int cxBleed, UINT nFlags)
{
    const int nSaved = ::SaveDC(hDC);
    ::IntersectClipRect(hDC, rcText.left - cxBleed, rcText.top, rcText.right + cxBleed, rcText.bottom);
    // DrawTextW takes a non-const rectangle, so it gets a copy and rcText stays const.
    RECT rc = rcText;
    ::DrawTextW(hDC, pszText, nLength, &rc, nFlags | DT_NOPREFIX | DT_NOCLIP);
    ::RestoreDC(hDC, nSaved);
}
