// COffscreenDC: draws into a memory bitmap of the destination's clip box and
// copies it back with one BitBlt when destroyed (printer DCs are drawn directly).
#pragma once
#include <windows.h>

#include "framework/handles.h"

class COffscreenDC {
public:
    explicit COffscreenDC(HDC hDestDC);
    ~COffscreenDC();
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    // The DC to draw into, in the destination's coordinates.
    HDC Get() const { return m_hDrawDC; }
    operator HDC() const { return m_hDrawDC; }
    BOOL IsBuffered() const { return static_cast<bool>(m_memDC); }
    const RECT& Area() const { return m_rcArea; }

private:
    HDC m_hDestDC;
    HDC m_hDrawDC;
    RECT m_rcArea{};
    CMemDC m_memDC;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
};
