#include "results/treemapwnd.h"

#include <windowsx.h>

#include <utility>

#include "framework/handles.h"

namespace {

constexpr wchar_t kClassName[] = L"TvTreemap";
// What greyed tiles take while one type is highlighted.
constexpr COLORREF kGreyed = RGB(210, 210, 210);

// A rectangle outlined on top of the map, in a colour seen on any tile.
void Outline(HDC hDC, const RECT& rc, COLORREF colour, int nWidth)
{
    CPen pen(::CreatePen(PS_SOLID, nWidth, colour));
    CSelectObject selectPen(hDC, pen.Get());
    CSelectObject selectBrush(hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
}

} // namespace

BOOL CTreemapWnd::Create(HWND hParent, UINT nID)
{
    RegisterWndClass(kClassName, CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr);
    return CreateEx(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0}, hParent, nID);
}

void CTreemapWnd::ShowContent(CContent content)
{
    m_content = std::move(content);
    m_strText.clear();
    m_outlined.clear();
    m_nHover = kNone;
    m_bLayoutDue = true;
    if (m_hWnd)
        Invalidate();
}

void CTreemapWnd::ShowText(const std::wstring& text)
{
    m_content = CContent();
    m_map = CTreemap();
    m_bLayoutDue = false;
    m_strText = text;
    m_outlined.clear();
    m_nHover = kNone;
    if (m_hWnd)
        Invalidate();
}

void CTreemapWnd::SetOutlinedFolders(std::vector<uint32_t> folders)
{
    if (folders == m_outlined)
        return;
    m_outlined = std::move(folders);
    if (m_hWnd)
        Invalidate();
}

void CTreemapWnd::SetHighlightedRank(int nRank)
{
    if (nRank == m_nHighlightedRank)
        return;
    m_nHighlightedRank = nRank;
    if (HasMap()) {
        m_bLayoutDue = true;
        if (m_hWnd)
            Invalidate();
    }
}

void CTreemapWnd::EnsureLaidOut()
{
    if (!m_bLayoutDue || !m_hWnd)
        return;
    m_bLayoutDue = false;
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    const CContent& c = m_content;
    if (!c.pStore || !c.pFiles || !c.pRanks)
        return;
    std::vector<COLORREF> palette = c.palette;
    if (m_nHighlightedRank >= 0)
        for (size_t i = 0; i < palette.size(); ++i)
            if (static_cast<int>(i) != m_nHighlightedRank)
                palette[i] = kGreyed;
    m_map.Build(*c.pStore, *c.pFiles, c.nFolder, rc.right, rc.bottom, c.bOnDisk, c.pRanks->data(), palette.data(),
                palette.size());
}

uint32_t CTreemapWnd::FileAt(POINT pt) const
{
    if (!HasMap() || m_bLayoutDue)
        return kNone;
    return m_map.FileAt(pt.x, pt.y);
}

void CTreemapWnd::OnPaint()
{
    CPaintDC dc(m_hWnd);
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    Draw(dc, rc);
}

BOOL CTreemapWnd::OnEraseBkgnd(HDC)
{
    return TRUE; // the paint covers every pixel
}

void CTreemapWnd::Draw(HDC hDC, const RECT& rcClient)
{
    EnsureLaidOut();
    if (!HasMap() || m_map.Width() <= 0 || m_map.Height() <= 0) {
        ::FillRect(hDC, &rcClient, ::GetSysColorBrush(COLOR_WINDOW));
        if (!m_strText.empty()) {
            RECT rcText = rcClient;
            ::SetBkMode(hDC, TRANSPARENT);
            ::SetTextColor(hDC, ::GetSysColor(COLOR_GRAYTEXT));
            CSelectObject font(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
            ::DrawTextW(hDC, m_strText.c_str(), static_cast<int>(m_strText.size()), &rcText,
                        DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        return;
    }
    // The kept pixels, as they are: no layout for a repaint.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = m_map.Width();
    bmi.bmiHeader.biHeight = -m_map.Height(); // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(hDC, 0, 0, static_cast<DWORD>(m_map.Width()), static_cast<DWORD>(m_map.Height()), 0, 0, 0,
                        static_cast<UINT>(m_map.Height()), m_map.Pixels(), &bmi, DIB_RGB_COLORS);
    // A map smaller than the window (a size change on its way) leaves no
    // stale pixels behind.
    const RECT rcRight{m_map.Width(), 0, rcClient.right, rcClient.bottom};
    const RECT rcBelow{0, m_map.Height(), m_map.Width(), rcClient.bottom};
    for (const RECT& rc : {rcRight, rcBelow})
        if (rc.right > rc.left && rc.bottom > rc.top)
            ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    for (const uint32_t nFolder : m_outlined) {
        RECT rc{};
        if (m_map.FolderRect(nFolder, rc))
            Outline(hDC, rc, RGB(255, 255, 255), 2);
    }
    RECT rcHover{};
    if (m_nHover != kNone && m_map.FileRect(m_nHover, rcHover))
        Outline(hDC, rcHover, RGB(0, 0, 0), 1);
}

void CTreemapWnd::OnSize(UINT, int, int)
{
    if (HasMap()) {
        m_bLayoutDue = true;
        m_nHover = kNone;
        Invalidate();
    } else if (m_hWnd) {
        Invalidate(); // the text stays centred
    }
}

void CTreemapWnd::InvalidateFile(uint32_t nFile)
{
    RECT rc{};
    if (nFile != kNone && m_map.FileRect(nFile, rc)) {
        ::InflateRect(&rc, 1, 1);
        ::InvalidateRect(m_hWnd, &rc, FALSE);
    }
}

void CTreemapWnd::SetHover(uint32_t nFile)
{
    if (nFile == m_nHover)
        return;
    InvalidateFile(m_nHover);
    m_nHover = nFile;
    InvalidateFile(m_nHover);
    if (onHover)
        onHover(nFile);
}

void CTreemapWnd::OnMouseMove(UINT, POINT pt)
{
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTrackingLeave = ::TrackMouseEvent(&tme) != FALSE;
    }
    SetHover(FileAt(pt));
}

LRESULT CTreemapWnd::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTrackingLeave = false;
    SetHover(kNone);
    return 0;
}

void CTreemapWnd::OnLButtonDown(UINT, POINT pt)
{
    ::SetFocus(m_hWnd);
    const uint32_t nFile = FileAt(pt);
    if (nFile != kNone && onClick)
        onClick(nFile);
}

void CTreemapWnd::OnLButtonDblClk(UINT, POINT pt)
{
    const uint32_t nFile = FileAt(pt);
    if (nFile != kNone && onOpen)
        onOpen(nFile);
}

void CTreemapWnd::OnRButtonUp(UINT, POINT pt)
{
    const uint32_t nFile = FileAt(pt);
    if (nFile == kNone || !onMenu)
        return;
    POINT ptScreen = pt;
    ::ClientToScreen(m_hWnd, &ptScreen);
    onMenu(nFile, ptScreen);
}
