// COffscreenDC: one memory bitmap per paint, copied back in a single BitBlt.
#include "flatheader/offscreendc.h"

COffscreenDC::COffscreenDC(HDC hDestDC) : m_hDestDC(hDestDC), m_hDrawDC(hDestDC)
{
    // Printers and metafiles record drawing rather than show it: no buffer.
    const int nTechnology = ::GetDeviceCaps(hDestDC, TECHNOLOGY);
    if (nTechnology == DT_RASPRINTER || nTechnology == DT_METAFILE)
        return;
    if (::GetClipBox(hDestDC, &m_rcArea) == ERROR || ::IsRectEmpty(&m_rcArea)) {
        m_rcArea = RECT{};
        return;
    }
    const int cx = m_rcArea.right - m_rcArea.left;
    const int cy = m_rcArea.bottom - m_rcArea.top;
    CMemDC memDC(::CreateCompatibleDC(hDestDC));
    if (!memDC)
        return;
    CBitmap bitmap(::CreateCompatibleBitmap(hDestDC, cx, cy));
    if (!bitmap)
        return; // out of memory for the bitmap: draw straight into the destination
    m_hOldBitmap = ::SelectObject(memDC.Get(), bitmap.Get());
    ::SetWindowOrgEx(memDC.Get(), m_rcArea.left, m_rcArea.top, nullptr);
    m_memDC = std::move(memDC);
    m_bitmap = std::move(bitmap);
    m_hDrawDC = m_memDC.Get();
}

COffscreenDC::~COffscreenDC()
{
    if (!m_memDC)
        return;
    ::BitBlt(m_hDestDC, m_rcArea.left, m_rcArea.top, m_rcArea.right - m_rcArea.left,
             m_rcArea.bottom - m_rcArea.top, m_memDC.Get(), m_rcArea.left, m_rcArea.top, SRCCOPY);
    ::SelectObject(m_memDC.Get(), m_hOldBitmap);
    // m_bitmap, then m_memDC, are released by their owners: the bitmap is no longer selected.
}
