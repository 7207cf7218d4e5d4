// Owners of handles and GDI objects: nothing leaks, the select guard restores
// and never deletes, moves transfer ownership.
#include <gtest/gtest.h>

#include "framework/handles.h"
#include "support/testsupport.h"

using testsupport::CurrentResources;

TEST(HandlesTest, GdiOwnersReleaseEverythingTheyCreate)
{
    // Snapshot of the process resource counts. The GDI count after the block must match it.
    const auto before = CurrentResources();
    {
        CFont font(::CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
        CBrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
        CPen pen(::CreatePen(PS_SOLID, 1, RGB(4, 5, 6)));
        CMemDC dc(::CreateCompatibleDC(nullptr));
        CBitmap bmp(::CreateCompatibleBitmap(dc.Get(), 16, 16));
        // All five owners must hold real handles before anything is selected.
        ASSERT_TRUE(font && brush && pen && dc && bmp);
        // The guards are declared after the owners, so they are destroyed first and put the DC's
        // old objects back before the bitmap, font and pen are deleted. GDI does not delete
        // objects still selected into a DC.
        CSelectObject selBmp(dc.Get(), bmp.Get());
        CSelectObject selFont(dc.Get(), font.Get());
        CSelectObject selPen(dc.Get(), pen.Get());
        EXPECT_GT(CurrentResources().gdi, before.gdi);
    } // guards restore first, then the owners delete
    EXPECT_EQ(CurrentResources().gdi, before.gdi);
}

TEST(HandlesTest, SelectGuardRestoresThePreviousObjectAndLeavesItAlive)
{
    CMemDC dc(::CreateCompatibleDC(nullptr));
    // The font the new DC starts with, which the guard must put back.
    const HGDIOBJ original = ::GetCurrentObject(dc.Get(), OBJ_FONT);
    CFont font(::CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    {
        CSelectObject sel(dc.Get(), font.Get());
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), font.Get());
        EXPECT_EQ(sel.Old(), original);
    }
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), original);
    LOGFONTW lf{};
    // GetObjectW succeeds only on a live handle, so this shows the guard did not delete the font.
    EXPECT_NE(::GetObjectW(font.Get(), sizeof(lf), &lf), 0) << "the guard must not delete the font";
}

TEST(HandlesTest, KernelHandleMovesAndResets)
{
    const auto before = CurrentResources();
    {
        CKernelHandle a(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        ASSERT_TRUE(a);
        // Moving leaves the source empty, so only b will close the event.
        CKernelHandle b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_TRUE(b);
        // Move-assigning closes b's old event. The count of before plus 1 shows that only one
        // event is open.
        b = CKernelHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr)); // closes the first
        EXPECT_EQ(CurrentResources().handles, before.handles + 1);
        // Release gives up ownership. b becomes empty, and the raw handle must be closed here by
        // hand.
        HANDLE raw = b.Release();
        EXPECT_FALSE(b);
        ::CloseHandle(raw);
    }
    EXPECT_EQ(CurrentResources().handles, before.handles);

    // For find handles, a default-made owner holds INVALID_HANDLE_VALUE and tests false.
    CFindHandle none; // INVALID_HANDLE_VALUE counts as empty for find and file handles
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), INVALID_HANDLE_VALUE);
}

TEST(HandlesTest, ClientAndPaintDcAreReleased)
{
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    {
        // The window manager builds its DC cache on first use; that is not a leak.
        CClientDC warmClient(hWnd);
        // The warm-up DCs are released before the snapshot, so the one-time cache cost does not
        // count.
        CWindowDC warmWindow(hWnd);
    }
    const auto before = CurrentResources();
    // Fifty rounds, so even a one-handle leak per use shows up in the GDI count.
    for (int i = 0; i < 50; ++i) {
        CClientDC dc(hWnd);
        ASSERT_NE(dc.Get(), nullptr);
        CWindowDC wdc(hWnd);
        ASSERT_NE(wdc.Get(), nullptr);
    }
    EXPECT_EQ(CurrentResources().gdi, before.gdi);
    ::DestroyWindow(hWnd);
}
