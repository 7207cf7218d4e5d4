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
#include "support/dibcanvas.h"

// Parent window that answers everything by default.
inline HWND CreateTestParent()
{
    // The class is registered once per process by this function-local static initializer; the
    // result is dropped because a failed registration already shows as a null window, which SetUp
    // asserts against.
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

// Each test gets a fresh parent and header, and items are added per test through Insert, so no
// test sees another's columns or widths.
class HeaderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 24;

    void SetUp() override
    {
        m_hParent = CreateTestParent();
        ASSERT_NE(m_hParent, nullptr);
        // The header is only 400 by 24 inside a 640-wide parent, so every item a test inserts is
        // visible, and paint output can be compared pixel by pixel with a 400-by-24 canvas.
        ASSERT_TRUE(m_header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_HORZ,
                                    RECT{0, 0, kWidth, kHeight}, m_hParent, 7));
    }
    void TearDown() override
    {
        // The header goes first, through its wrapper, and then the parent.
        m_header.DestroyWindow();
        ::DestroyWindow(m_hParent);
    }

    // Inserts an item at nPos; returns the control's answer.
    int Insert(int nPos, const wchar_t* pszText, int nWidth, int nFormat = HDF_LEFT | HDF_STRING)
    {
        // The zeroed record plus the mask means the control reads only width, format and text; any
        // other field stays zero.
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
        item.cxy = nWidth;
        item.fmt = nFormat;
        item.pszText = const_cast<wchar_t*>(pszText);
        // The answer is the index of the new item or -1 on failure; a position past the end
        // appends.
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
        // If HDM_GETITEMW fails, the zeroed record makes the answer 0.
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
        // Measuring with the font the header paints with keeps the expected widths equal to what
        // the paint code lays out.
        CClientDC dc(m_header);
        CSelectObject font(dc, reinterpret_cast<HFONT>(::SendMessageW(m_header, WM_GETFONT, 0, 0)));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // Paints the header through its own paint code into a fresh canvas.
    void PaintInto(DibCanvas& canvas, COLORREF clrBackground = RGB(255, 0, 255))
    {
        // Magenta marks every pixel the paint code leaves untouched, so a test can find gaps by
        // looking for RGB(255, 0, 255).
        canvas.Fill(clrBackground);
        ::SendMessageW(m_header, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    }

    HWND m_hParent = nullptr;
    CFlatHeaderCtrl m_header;
};
