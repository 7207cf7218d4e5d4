// Helpers for the tests of the shell's bars, links and about box: a recorder
// on the link-opening road (so no browser is ever started), a bare frame to
// own dialog bars, and a small off-screen surface for background checks.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/frame.h"
#include "res/resource.h"
#include "shell/urlopener.h"

namespace shelltest {

// Records every opening and answers with m_nResult; restores the road on exit.
class CUrlOpenRecorder {
public:
    struct Call {
        std::wstring url;
        int nShowCmd;
    };
    explicit CUrlOpenRecorder(INT_PTR nResult = 42) : m_nResult(nResult)
    {
        m_previous = SetUrlOpener([this](const std::wstring& url, int nShowCmd) {
            m_calls.push_back(Call{url, nShowCmd});
            return m_nResult;
        });
    }
    ~CUrlOpenRecorder() { SetUrlOpener(m_previous); }
    CUrlOpenRecorder(const CUrlOpenRecorder&) = delete;
    CUrlOpenRecorder& operator=(const CUrlOpenRecorder&) = delete;

    INT_PTR m_nResult;
    std::vector<Call> m_calls;

private:
    UrlOpener m_previous;
};

// The program's frame resources, no views, shown without activation so that
// the bars' idle updates run (they skip invisible bars).
class CBarTestFrame : public CFrameWnd {
public:
    BOOL Create()
    {
        if (!LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
            return FALSE;
        ::ShowWindow(m_hWnd, SW_SHOWNA);
        return TRUE;
    }
};

// A 32-bit top-down DIB selected into a memory DC.
class CDibSurface {
public:
    CDibSurface(int cx, int cy) : m_cx(cx)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~CDibSurface()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CDibSurface(const CDibSurface&) = delete;
    CDibSurface& operator=(const CDibSurface&) = delete;

    HDC DC() const { return m_hDC; }
    // 0x00RRGGBB.
    DWORD Pixel(int x, int y) const { return static_cast<const DWORD*>(m_pBits)[y * m_cx + x] & 0xFFFFFF; }
    void Fill(COLORREF cr)
    {
        HBRUSH hBrush = ::CreateSolidBrush(cr);
        RECT rc{0, 0, m_cx, 1 << 12};
        ::FillRect(m_hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
    }

private:
    int m_cx;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    void* m_pBits = nullptr;
};

// The white look of a bar or the about box: the erase fills the client area
// white and answers TRUE; every WM_CTLCOLOR* gets one and the same white brush,
// and a static control's text background becomes transparent.
inline void ExpectWhiteBackground(HWND hWnd, HWND hStaticChild)
{
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    ASSERT_GT(rc.right, 2);
    ASSERT_GT(rc.bottom, 2);
    CDibSurface surface(rc.right, rc.bottom);
    surface.Fill(RGB(10, 20, 30));
    EXPECT_EQ(::SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.DC()), 0), TRUE);
    EXPECT_EQ(surface.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(surface.Pixel(rc.right - 1, rc.bottom - 1), 0xFFFFFFu);

    ::SetBkMode(surface.DC(), OPAQUE);
    const LRESULT brStatic = ::SendMessageW(hWnd, WM_CTLCOLORSTATIC,
                                            reinterpret_cast<WPARAM>(surface.DC()),
                                            reinterpret_cast<LPARAM>(hStaticChild));
    EXPECT_EQ(::GetBkMode(surface.DC()), TRANSPARENT);
    ASSERT_NE(brStatic, 0);
    LOGBRUSH lb{};
    ASSERT_TRUE(::GetObjectW(reinterpret_cast<HBRUSH>(brStatic), sizeof(lb), &lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));

    // Other control types: the same brush (made once), the text background untouched.
    ::SetBkMode(surface.DC(), OPAQUE);
    for (UINT msg : {WM_CTLCOLOREDIT, WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORLISTBOX}) {
        EXPECT_EQ(::SendMessageW(hWnd, msg, reinterpret_cast<WPARAM>(surface.DC()),
                                 reinterpret_cast<LPARAM>(hWnd)),
                  brStatic) << msg;
    }
    EXPECT_EQ(::GetBkMode(surface.DC()), OPAQUE);
    EXPECT_EQ(::SendMessageW(hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(surface.DC()),
                             reinterpret_cast<LPARAM>(hStaticChild)),
              brStatic);
}

} // namespace shelltest
