// Helpers for the tests of the shell's bars, links and about box: a recorder
// on the link-opening road (so no browser is ever started), a bare frame to
// own dialog bars, and the check of the white look.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/frame.h"
#include "res/resource.h"
#include "shell/urlopener.h"
#include "support/dibcanvas.h"

namespace shelltest {

// Records every opening and answers with m_nResult; restores the road on exit.
class CUrlOpenRecorder {
public:
    struct Call {
        std::wstring url;
        int nShowCmd;
    };
    explicit CUrlOpenRecorder(INT_PTR nResult = 42) : m_nResult(nResult) {}
    CUrlOpenRecorder(const CUrlOpenRecorder&) = delete;
    CUrlOpenRecorder& operator=(const CUrlOpenRecorder&) = delete;

    INT_PTR m_nResult;
    std::vector<Call> m_calls;

private:
    const CHook<UrlOpenerFn>::CGuard m_opener =
        UrlOpenerHook().Install([this](const std::wstring& url, int nShowCmd) {
            m_calls.push_back(Call{url, nShowCmd});
            return m_nResult;
        });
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

// The white look of a bar or the about box: the erase fills the client area
// white and answers TRUE; every WM_CTLCOLOR* gets one and the same white brush,
// and a static control's text background becomes transparent.
inline void ExpectWhiteBackground(HWND hWnd, HWND hStaticChild)
{
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    ASSERT_GT(rc.right, 2);
    ASSERT_GT(rc.bottom, 2);
    DibCanvas surface(rc.right, rc.bottom);
    surface.Fill(RGB(10, 20, 30));
    EXPECT_EQ(::SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()), 0), TRUE);
    EXPECT_EQ(surface.Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(surface.Pixel(rc.right - 1, rc.bottom - 1), 0xFFFFFFu);

    ::SetBkMode(surface.Dc(), OPAQUE);
    const LRESULT brStatic = ::SendMessageW(hWnd, WM_CTLCOLORSTATIC,
                                            reinterpret_cast<WPARAM>(surface.Dc()),
                                            reinterpret_cast<LPARAM>(hStaticChild));
    EXPECT_EQ(::GetBkMode(surface.Dc()), TRANSPARENT);
    ASSERT_NE(brStatic, 0);
    LOGBRUSH lb{};
    ASSERT_TRUE(::GetObjectW(reinterpret_cast<HBRUSH>(brStatic), sizeof(lb), &lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));

    // Other control types: the same brush (made once), the text background untouched.
    ::SetBkMode(surface.Dc(), OPAQUE);
    for (UINT msg : {WM_CTLCOLOREDIT, WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORLISTBOX}) {
        EXPECT_EQ(::SendMessageW(hWnd, msg, reinterpret_cast<WPARAM>(surface.Dc()),
                                 reinterpret_cast<LPARAM>(hWnd)),
                  brStatic) << msg;
    }
    EXPECT_EQ(::GetBkMode(surface.Dc()), OPAQUE);
    EXPECT_EQ(::SendMessageW(hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(surface.Dc()),
                             reinterpret_cast<LPARAM>(hStaticChild)),
              brStatic);
}

} // namespace shelltest
