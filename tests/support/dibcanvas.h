// DibCanvas: a memory DC over a 32-bit top-down DIB section whose pixels a
// test reads directly (paint a control into it with WM_PRINTCLIENT). The one
// place the tests make a DIB.
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/handles.h"

class DibCanvas {
public:
    DibCanvas(int cx, int cy) : m_cx(cx), m_cy(cy), m_dc(::CreateCompatibleDC(nullptr))
    {
        m_bitmap = MakeBitmap(cx, cy, &m_pBits);
        m_hOld = ::SelectObject(m_dc.Get(), m_bitmap.Get());
    }
    ~DibCanvas() { ::SelectObject(m_dc.Get(), m_hOld); }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    // A 32-bit top-down DIB section of its own, not selected anywhere (for
    // code that takes a bitmap); *ppBits receives its pixels, 0x00RRGGBB.
    static CBitmap MakeBitmap(int cx, int cy, uint32_t** ppBits)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy; // top-down
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        CBitmap bitmap(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
        *ppBits = static_cast<uint32_t*>(pBits);
        return bitmap;
    }
    static uint32_t ToPixel(COLORREF clr)
    {
        return (uint32_t(GetRValue(clr)) << 16) | (uint32_t(GetGValue(clr)) << 8) | GetBValue(clr);
    }

    HDC Dc() const { return m_dc.Get(); }
    bool Ok() const { return m_pBits != nullptr; }
    // The pixels, 0x00RRGGBB, row by row from the top, after pending drawing.
    const uint32_t* Bits() const
    {
        ::GdiFlush();
        return m_pBits;
    }

    void Fill(COLORREF clr)
    {
        ::GdiFlush();
        for (int i = 0; i < m_cx * m_cy; ++i)
            m_pBits[i] = ToPixel(clr);
    }
    COLORREF At(int x, int y) const
    {
        const uint32_t p = Pixel(x, y);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The pixel as it is stored, 0x00RRGGBB.
    uint32_t Pixel(int x, int y) const
    {
        ::GdiFlush();
        return m_pBits[y * m_cx + x] & 0xFFFFFF;
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    int m_cx, m_cy;
    CMemDC m_dc;
    CBitmap m_bitmap;
    uint32_t* m_pBits = nullptr;
    HGDIOBJ m_hOld = nullptr;
};
