// Shared fixture of the flat header tests: a plain parent window with a header
// child, and a 32-bit top-down DIB section to paint the header into.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flatheader/flatheaderctrl.h"
#include "framework/handles.h"

// A memory DC over a 32-bit top-down DIB whose pixels the test reads directly.
class DibCanvas {
public:
    DibCanvas(int cx, int cy) : m_cx(cx), m_cy(cy), m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy; // top-down
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_bitmap.Reset(::CreateDIBSection(m_dc.Get(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
        m_pBits = static_cast<uint32_t*>(pBits);
        m_hOld = ::SelectObject(m_dc.Get(), m_bitmap.Get());
    }
    ~DibCanvas() { ::SelectObject(m_dc.Get(), m_hOld); }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return m_dc.Get(); }
    bool Ok() const { return m_pBits != nullptr; }

    void Fill(COLORREF clr)
    {
        ::GdiFlush();
        for (int i = 0; i < m_cx * m_cy; ++i)
            m_pBits[i] = ToPixel(clr);
    }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const uint32_t p = m_pBits[y * m_cx + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    static uint32_t ToPixel(COLORREF clr)
    {
        return (uint32_t(GetRValue(clr)) << 16) | (uint32_t(GetGValue(clr)) << 8) | GetBValue(clr);
    }
    int m_cx, m_cy;
    CMemDC m_dc;
    CBitmap m_bitmap;
    uint32_t* m_pBits = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// Parent window that answers everything by default.
inline HWND CreateTestParent()
{
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TvFlatHeaderTestParent";
        return ::RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return ::CreateWindowExW(0, L"TvFlatHeaderTestParent", L"", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                             200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

class HeaderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 24;

    void SetUp() override
    {
        m_hParent = CreateTestParent();
        ASSERT_NE(m_hParent, nullptr);
        ASSERT_TRUE(m_header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_HORZ,
                                    RECT{0, 0, kWidth, kHeight}, m_hParent, 7));
    }
    void TearDown() override
    {
        m_header.DestroyWindow();
        ::DestroyWindow(m_hParent);
    }

    // Inserts an item at nPos; returns the control's answer.
    int Insert(int nPos, const wchar_t* pszText, int nWidth, int nFormat = HDF_LEFT | HDF_STRING)
    {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
        item.cxy = nWidth;
        item.fmt = nFormat;
        item.pszText = const_cast<wchar_t*>(pszText);
        return static_cast<int>(::SendMessageW(m_header, HDM_INSERTITEMW, static_cast<WPARAM>(nPos),
                                               reinterpret_cast<LPARAM>(&item)));
    }
    int ItemCount() const
    {
        return static_cast<int>(::SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0));
    }
    int ItemWidth(int nItem) const
    {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        ::SendMessageW(m_header, HDM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
    void SetItemWidth(int nItem, int nWidth)
    {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = nWidth;
        ::SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    }
    void SetItemFormat(int nItem, int nFormat)
    {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        item.fmt = nFormat;
        ::SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    }
    // Width of a caption in the header's own font.
    int CaptionWidth(const std::wstring& text) const
    {
        CClientDC dc(m_header);
        CSelectObject font(dc, reinterpret_cast<HFONT>(::SendMessageW(m_header, WM_GETFONT, 0, 0)));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // Paints the header through its own paint code into a fresh canvas.
    void PaintInto(DibCanvas& canvas, COLORREF clrBackground = RGB(255, 0, 255))
    {
        canvas.Fill(clrBackground);
        ::SendMessageW(m_header, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    }

    HWND m_hParent = nullptr;
    CFlatHeaderCtrl m_header;
};
