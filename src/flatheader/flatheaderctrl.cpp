#include "flatheader/flatheaderctrl.h"

CFlatHeaderCtrl::CFlatHeaderCtrl() = default;
CFlatHeaderCtrl::~CFlatHeaderCtrl() = default;

BOOL CFlatHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    return CreateEx(0, WC_HEADERW, nullptr, dwStyle, rect, hParent, nID);
}

BOOL CFlatHeaderCtrl::SetItemInfo(int, const HEADERITEMINFO&) { return FALSE; }
BOOL CFlatHeaderCtrl::GetItemInfo(int, HEADERITEMINFO&) const { return FALSE; }
void CFlatHeaderCtrl::SetSortMark(int nItem, BOOL bAscending)
{
    m_nSortItem = nItem;
    m_bSortAscending = bAscending;
}
int CFlatHeaderCtrl::GetSortMark(BOOL* pbAscending) const
{
    if (pbAscending)
        *pbAscending = m_bSortAscending;
    return m_nSortItem;
}
int CFlatHeaderCtrl::CalcItemWidth(int, BOOL) const { return 0; }
void CFlatHeaderCtrl::DrawHeaderItem(HDC, RECT, const HDITEMW&, BOOL, BOOL) {}
void CFlatHeaderCtrl::DrawItem(DRAWITEMSTRUCT&) {}

LRESULT CFlatHeaderCtrl::OnInsertItem(WPARAM, LPARAM) { SetMsgHandled(FALSE); return 0; }
LRESULT CFlatHeaderCtrl::OnDeleteItem(WPARAM, LPARAM) { SetMsgHandled(FALSE); return 0; }
LRESULT CFlatHeaderCtrl::OnSetImageList(WPARAM, LPARAM) { SetMsgHandled(FALSE); return 0; }
LRESULT CFlatHeaderCtrl::OnLayout(WPARAM, LPARAM) { SetMsgHandled(FALSE); return 0; }
void CFlatHeaderCtrl::OnPaint() { SetMsgHandled(FALSE); }
void CFlatHeaderCtrl::OnPrintClient(HDC, UINT) { SetMsgHandled(FALSE); }
BOOL CFlatHeaderCtrl::OnEraseBkgnd(HDC) { return TRUE; }
void CFlatHeaderCtrl::OnSysColorChange() { SetMsgHandled(FALSE); }
void CFlatHeaderCtrl::OnSetFont(HFONT, BOOL) { SetMsgHandled(FALSE); }
HFONT CFlatHeaderCtrl::OnGetFont() { SetMsgHandled(FALSE); return nullptr; }
void CFlatHeaderCtrl::OnLButtonDown(UINT, POINT) { SetMsgHandled(FALSE); }
void CFlatHeaderCtrl::OnLButtonUp(UINT, POINT) { SetMsgHandled(FALSE); }
void CFlatHeaderCtrl::Paint(HDC) {}
int CFlatHeaderCtrl::DrawItemImage(HDC, RECT, const HDITEMW&, BOOL) { return 0; }
int CFlatHeaderCtrl::DrawItemBitmap(HDC, RECT, const HDITEMW&, HBITMAP, BOOL) { return 0; }
int CFlatHeaderCtrl::DrawSortMark(HDC, RECT, BOOL, BOOL) { return 0; }
int CFlatHeaderCtrl::DrawItemText(HDC, RECT, const HDITEMW&) { return 0; }
void CFlatHeaderCtrl::LoadColors() {}
