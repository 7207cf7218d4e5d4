// CDirTreeView: a folder's size after its name, in grey, for the folders a
// kept scan holds. The control draws the item as ever; the text is added
// after it, in the space right of the label.
#include "foldertree/dirtreeview.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "model/modelhint.h"

namespace {

constexpr int kGap = 6; // between the label and the size, in pixels

// The DC as it was, on every path out.
class CSavedDC {
public:
    explicit CSavedDC(HDC hDC) : m_hDC(hDC), m_nSaved(::SaveDC(hDC)) {}
    ~CSavedDC()
    {
        if (m_nSaved)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

} // namespace

void CDirTreeView::SetSizeTextSource(SizeTextSource source)
{
    m_fnSizeText = std::move(source);
    RefreshSizes();
}

void CDirTreeView::OnUpdate(CView*, LPARAM lHint, void*)
{
    switch (static_cast<EModelHint>(lHint)) {
    case EModelHint::kKeptScansChanged:
    case EModelHint::kOptionsChanged:
        RefreshSizes();
        break;
    default:
        break;
    }
}

void CDirTreeView::RefreshSizes()
{
    if (m_wndTree.m_hWnd)
        m_wndTree.Invalidate();
}

LRESULT CDirTreeView::OnTreeCustomDraw(NMTVCUSTOMDRAW& cd)
{
    switch (cd.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        const LRESULT lColours = ColourInactiveSelection(cd) ? CDRF_NEWFONT : CDRF_DODEFAULT;
        return lColours | (m_fnSizeText ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT);
    }
    case CDDS_ITEMPOSTPAINT:
        break;
    default:
        return CDRF_DODEFAULT;
    }
    const auto hItem = reinterpret_cast<HTREEITEM>(cd.nmcd.dwItemSpec);
    const std::wstring text = m_fnSizeText(m_wndTree.GetItemPath(hItem));
    if (text.empty())
        return CDRF_DODEFAULT;
    // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
    RECT rc{};
    std::memcpy(&rc, &hItem, sizeof(hItem));
    if (!m_wndTree.SendMessage(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc)))
        return CDRF_DODEFAULT;
    RECT rcClient{};
    ::GetClientRect(m_wndTree.m_hWnd, &rcClient);
    rc.left = rc.right + kGap;
    rc.right = std::max(rcClient.right, rc.left);
    const CSavedDC saved(cd.nmcd.hdc);
    // After the item is drawn the DC may hold its own font again: the tree's.
    if (const auto hFont = reinterpret_cast<HFONT>(m_wndTree.SendMessage(WM_GETFONT)))
        ::SelectObject(cd.nmcd.hdc, hFont);
    ::SetBkMode(cd.nmcd.hdc, TRANSPARENT);
    ::SetTextColor(cd.nmcd.hdc, ::GetSysColor(COLOR_GRAYTEXT));
    ::DrawTextW(cd.nmcd.hdc, text.c_str(), static_cast<int>(text.size()), &rc,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
    return CDRF_DODEFAULT;
}
