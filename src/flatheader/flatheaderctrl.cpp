// CFlatHeaderCtrl: per-item records, width limits, layout and font. The drawing
// lives in flatheaderpaint.cpp, the mouse in flatheadermouse.cpp.
#include "flatheader/flatheaderctrl.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "flatheader/flatheaderdragwnd.h"
#include "flatheader/flatheaderdropwnd.h"

IMPLEMENT_DYNCREATE(CFlatHeaderCtrl, CWnd)

CFlatHeaderCtrl::CFlatHeaderCtrl()
{
    LoadColors();
}

CFlatHeaderCtrl::~CFlatHeaderCtrl()
{
    // The base class destroys the window after this part of the object is gone,
    // so its WM_DESTROY never reaches OnDestroy: free the cursor and the pop-ups here.
    ReleaseCursorClip();
    DestroyPopups();
    // The window outlives this part of the object (the base class destroys it),
    // so the control must stop using the font copy before it is deleted.
    if (m_hWnd && m_fontHeader)
        DefWindowProc(WM_SETFONT, 0, FALSE);
}

BOOL CFlatHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    // A header made again after its window was destroyed starts without items.
    m_aItemInfo.clear();
    m_nSortItem = -1;
    if (!CreateEx(0, WC_HEADERW, nullptr, dwStyle, rect, hParent, nID))
        return FALSE;
    m_dpi = CDpi();
    m_bSystemFont = TRUE;
    const CDpi dpi = CDpi::OfWindow(m_hWnd);
    // At the system's DPI the control's own font is already the right one.
    if (dpi != m_dpi || dpi != CDpi::OfSystem())
        SetDpi(dpi);
    return TRUE;
}

void CFlatHeaderCtrl::SetDpi(CDpi dpi)
{
    const bool bFontChange = dpi != m_dpi || (m_bSystemFont && dpi != CDpi::OfSystem() && !m_fontHeader);
    const CDpi old = m_dpi;
    m_dpi = dpi;
    m_nGap = dpi.Scale(kGap96);
    m_cxSortMark = m_cySortMark = dpi.Scale(kSortMark96);
    if (!m_hWnd || !bFontChange)
        return;
    CFont font = m_bSystemFont ? CreateGuiFont(dpi) : CreateFontAtDpi(m_fontHeader.Get(), old, dpi);
    const BOOL bSystemFont = m_bSystemFont;
    if (font)
        OnSetFont(font.Get(), FALSE); // keeps its own copy
    m_bSystemFont = bSystemFont;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CFlatHeaderCtrl::OnDpiChangedAfterParent(WPARAM wParam, LPARAM)
{
    SetDpi(wParam ? CDpi(static_cast<int>(wParam)) : CDpi::OfWindow(m_hWnd));
    return 0;
}

HFONT CFlatHeaderCtrl::GetHeaderFont() const
{
    if (m_fontHeader)
        return m_fontHeader.Get();
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

BOOL CFlatHeaderCtrl::ReadItem(int nItem, HDITEMW& item, WCHAR (&szText)[80]) const
{
    szText[0] = L'\0';
    item = HDITEMW{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
    item.pszText = szText;
    item.cchTextMax = static_cast<int>(std::size(szText));
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(&item)));
}

// --- Item records ---------------------------------------------------------------------

BOOL CFlatHeaderCtrl::SetItemInfo(int nItem, const HEADERITEMINFO& info)
{
    if (nItem < 0 || static_cast<size_t>(nItem) >= m_aItemInfo.size())
        return FALSE;
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    if (!::SendMessageW(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(nItem),
                        reinterpret_cast<LPARAM>(&item)))
        return FALSE;

    int nWidth = item.cxy;
    bool bChanged = false;
    if (info.nFlags & HIF_FITCONTENT) {
        nWidth = CalcItemWidth(nItem, (info.nFlags & HIF_FITSORTMARK) != 0);
        bChanged = true;
    }
    if (!(info.nFlags & HIF_FIXEDWIDTH)) {
        if (nWidth < info.nMinWidth) {
            nWidth = info.nMinWidth;
            bChanged = true;
        }
        if (info.nMaxWidth > 0 && nWidth > info.nMaxWidth) {
            nWidth = info.nMaxWidth;
            bChanged = true;
        }
    }

    // Stored before the width changes, so that a parent reading the record while
    // it handles the change notification already sees the new limits.
    HEADERITEMINFO& stored = m_aItemInfo[static_cast<size_t>(nItem)];
    stored = info;
    if (bChanged) {
        HDITEMW change{};
        change.mask = HDI_WIDTH;
        change.cxy = nWidth;
        ::SendMessageW(m_hWnd, HDM_SETITEMW, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(&change));
    }
    return TRUE;
}

BOOL CFlatHeaderCtrl::GetItemInfo(int nItem, HEADERITEMINFO& info) const
{
    if (nItem < 0 || static_cast<size_t>(nItem) >= m_aItemInfo.size())
        return FALSE;
    const HEADERITEMINFO& stored = m_aItemInfo[static_cast<size_t>(nItem)];
    if (stored.nFlags & HIF_FIXEDWIDTH) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        if (!::SendMessageW(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(nItem),
                            reinterpret_cast<LPARAM>(&item)))
            return FALSE;
        info = stored;
        info.nMinWidth = info.nMaxWidth = item.cxy;
        return TRUE;
    }
    info = stored;
    return TRUE;
}

int CFlatHeaderCtrl::CalcItemWidth(int nItem, BOOL bSortMark) const
{
    WCHAR szText[80];
    HDITEMW item;
    if (!ReadItem(nItem, item, szText))
        return 0;

    int nWidth = m_nGap;
    if (item.fmt & HDF_IMAGE)
        nWidth += m_cxImage + m_nGap;
    BITMAP bm{};
    if ((item.fmt & HDF_BITMAP) && item.hbm && ::GetObjectW(item.hbm, sizeof(bm), &bm))
        nWidth += bm.bmWidth + m_nGap;
    if (bSortMark)
        nWidth += m_cxSortMark + m_nGap;
    if ((item.mask & HDI_TEXT) && (item.fmt & HDF_STRING)) {
        CClientDC dc(m_hWnd);
        CSelectObject font(dc, GetHeaderFont());
        SIZE size{};
        ::GetTextExtentPoint32W(dc, szText, static_cast<int>(wcslen(szText)), &size);
        nWidth += size.cx + m_nGap;
    }
    return nWidth;
}

// --- Sort mark ------------------------------------------------------------------------

void CFlatHeaderCtrl::SetSortMark(int nItem, BOOL bAscending)
{
    m_nSortItem = nItem;
    m_bSortAscending = bAscending;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CFlatHeaderCtrl::GetSortMark(BOOL* pbAscending) const
{
    if (pbAscending)
        *pbAscending = m_bSortAscending;
    return m_nSortItem;
}

// --- Header messages ------------------------------------------------------------------

LRESULT CFlatHeaderCtrl::OnInsertItem(WPARAM wParam, LPARAM lParam)
{
    return InsertItemWithRecord(HDM_INSERTITEMW, wParam, lParam);
}

LRESULT CFlatHeaderCtrl::OnInsertItemA(WPARAM wParam, LPARAM lParam)
{
    return InsertItemWithRecord(HDM_INSERTITEMA, wParam, lParam);
}

LRESULT CFlatHeaderCtrl::InsertItemWithRecord(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const size_t nPos = std::min(static_cast<size_t>(wParam), m_aItemInfo.size());
    try {
        m_aItemInfo.insert(m_aItemInfo.begin() + static_cast<ptrdiff_t>(nPos), HEADERITEMINFO{});
    } catch (const std::bad_alloc&) {
        return -1;
    }
    const LRESULT lResult = DefWindowProc(uMsg, wParam, lParam);
    if (lResult < 0) {
        m_aItemInfo.erase(m_aItemInfo.begin() + static_cast<ptrdiff_t>(nPos));
    } else if (static_cast<size_t>(lResult) != nPos &&
               static_cast<size_t>(lResult) < m_aItemInfo.size()) {
        // The control placed the item elsewhere: keep the record beside it.
        HEADERITEMINFO info = std::move(m_aItemInfo[nPos]);
        m_aItemInfo.erase(m_aItemInfo.begin() + static_cast<ptrdiff_t>(nPos));
        m_aItemInfo.insert(m_aItemInfo.begin() + static_cast<ptrdiff_t>(lResult), std::move(info));
    }
    if (m_nSortItem >= 0 && lResult >= 0 && m_nSortItem >= static_cast<int>(lResult))
        ++m_nSortItem;
    return lResult;
}

LRESULT CFlatHeaderCtrl::OnDeleteItem(WPARAM wParam, LPARAM lParam)
{
    // The record goes only when the control really dropped the item, so that a
    // refused deletion cannot shift the records against the items.
    const LRESULT lResult = DefWindowProc(HDM_DELETEITEM, wParam, lParam);
    const size_t nItem = static_cast<size_t>(wParam);
    if (lResult && nItem < m_aItemInfo.size()) {
        m_aItemInfo.erase(m_aItemInfo.begin() + static_cast<ptrdiff_t>(nItem));
        const int nDeleted = static_cast<int>(nItem);
        if (m_nSortItem == nDeleted)
            m_nSortItem = -1;
        else if (m_nSortItem > nDeleted)
            --m_nSortItem;
    }
    return lResult;
}

LRESULT CFlatHeaderCtrl::OnSetImageList(WPARAM wParam, LPARAM lParam)
{
    HIMAGELIST hList = reinterpret_cast<HIMAGELIST>(lParam);
    IMAGEINFO info{};
    if (hList && ::ImageList_GetImageCount(hList) > 0 && ::ImageList_GetImageInfo(hList, 0, &info)) {
        m_cxImage = info.rcImage.right - info.rcImage.left;
        m_cyImage = info.rcImage.bottom - info.rcImage.top;
    }
    return DefWindowProc(HDM_SETIMAGELIST, wParam, lParam);
}

LRESULT CFlatHeaderCtrl::OnLayout(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = DefWindowProc(HDM_LAYOUT, wParam, lParam);
    auto* pLayout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (m_nFixedHeight > 0 && pLayout && pLayout->pwpos)
        pLayout->pwpos->cy = m_nFixedHeight;
    return lResult;
}

// --- Colours and font -----------------------------------------------------------------

void CFlatHeaderCtrl::LoadColors()
{
    m_clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrDark = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrText = ::GetSysColor(COLOR_BTNTEXT);
    m_penLight.Reset(::CreatePen(PS_SOLID, 1, m_clrLight));
    m_penDark.Reset(::CreatePen(PS_SOLID, 1, m_clrDark));
}

void CFlatHeaderCtrl::OnSysColorChange()
{
    DefWindowProc(WM_SYSCOLORCHANGE, 0, 0);
    LoadColors();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CFlatHeaderCtrl::OnSetFont(HFONT hFont, BOOL bRedraw)
{
    // A caller's font: a change of DPI scales it rather than replacing it.
    m_bSystemFont = hFont == nullptr;
    LOGFONTW lf{};
    if (hFont && ::GetObjectW(hFont, sizeof(lf), &lf) == sizeof(lf)) {
        if (HFONT hCopy = ::CreateFontIndirectW(&lf)) {
            // The control measures its natural height with the same copy, so the
            // caller may delete its font at once.
            DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(hCopy), MAKELPARAM(bRedraw, 0));
            m_fontHeader.Reset(hCopy);
            return;
        }
    }
    // Not a font: the control gets it as sent, the header keeps its own.
    DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), MAKELPARAM(bRedraw, 0));
}

HFONT CFlatHeaderCtrl::OnGetFont()
{
    return GetHeaderFont();
}
