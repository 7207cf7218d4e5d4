// COffscreenDC: drawing reaches the destination only when the object goes, only
// inside the clip box and at the caller's coordinates; nothing leaks, neither
// here nor in the header's painting, font and colour handling.
#include "headerfixture.h"
#include "flatheader/offscreendc.h"
#include "support/testsupport.h"

namespace {

const COLORREF kSentinel = RGB(10, 20, 30);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

void Fill(HDC hDC, const RECT& rc, COLORREF clr)
{
    CBrush brush(::CreateSolidBrush(clr));
    ::FillRect(hDC, &rc, brush.Get());
}

} // namespace

TEST(OffscreenDcTest, DrawingLandsAtDestructionInsideTheClipBox)
{
    DibCanvas canvas(100, 60);
    ASSERT_TRUE(canvas.Ok());
    canvas.Fill(kSentinel);
    ::IntersectClipRect(canvas.Dc(), 10, 20, 50, 40);
    {
        COffscreenDC dc(canvas.Dc());
        ASSERT_TRUE(dc.IsBuffered());
        EXPECT_NE(dc.Get(), canvas.Dc());
        const RECT& rcArea = dc.Area();
        EXPECT_EQ(rcArea.left, 10);
        EXPECT_EQ(rcArea.top, 20);
        EXPECT_EQ(rcArea.right, 50);
        EXPECT_EQ(rcArea.bottom, 40);

        Fill(dc, RECT{0, 0, 100, 60}, kRed);
        Fill(dc, RECT{30, 25, 32, 27}, kBlue); // in the destination's coordinates
        EXPECT_EQ(canvas.At(30, 25), kSentinel) << "nothing reaches the destination yet";
        EXPECT_EQ(canvas.At(12, 22), kSentinel);
    }
    EXPECT_EQ(canvas.At(30, 25), kBlue);
    EXPECT_EQ(canvas.At(31, 26), kBlue);
    EXPECT_EQ(canvas.At(32, 26), kRed);
    EXPECT_EQ(canvas.At(10, 20), kRed);
    EXPECT_EQ(canvas.At(49, 39), kRed);
    // Outside the clip box the destination is untouched.
    EXPECT_EQ(canvas.At(9, 20), kSentinel);
    EXPECT_EQ(canvas.At(50, 39), kSentinel);
    EXPECT_EQ(canvas.At(10, 19), kSentinel);
    EXPECT_EQ(canvas.At(49, 40), kSentinel);
    EXPECT_EQ(canvas.At(0, 0), kSentinel);
}

TEST(OffscreenDcTest, EmptyClipDrawsDirectlyAndChangesNothing)
{
    DibCanvas canvas(40, 40);
    canvas.Fill(kSentinel);
    CRgn empty(::CreateRectRgn(0, 0, 0, 0));
    ::SelectClipRgn(canvas.Dc(), empty.Get());
    {
        COffscreenDC dc(canvas.Dc());
        EXPECT_FALSE(dc.IsBuffered());
        EXPECT_EQ(dc.Get(), canvas.Dc());
        Fill(dc, RECT{0, 0, 40, 40}, kRed);
    }
    EXPECT_EQ(canvas.At(20, 20), kSentinel);
}

namespace {

// One round of everything that creates GDI objects: off-screen DCs, a header
// with a font copy, reloaded colours, measuring and painting.
void ExerciseGdi()
{
    for (int i = 0; i < 10; ++i) {
        DibCanvas canvas(64, 32);
        COffscreenDC dc(canvas.Dc());
        Fill(dc, RECT{0, 0, 64, 32}, kRed);
    }
    HWND hParent = CreateTestParent();
    {
        CFlatHeaderCtrl header;
        ASSERT_TRUE(header.Create(WS_CHILD | HDS_BUTTONS, RECT{0, 0, 300, 24}, hParent, 1));
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
        item.cxy = 90;
        item.fmt = HDF_RIGHT | HDF_STRING;
        item.pszText = const_cast<wchar_t*>(L"Size (MB)");
        ::SendMessageW(header, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        ::SendMessageW(header, HDM_INSERTITEMW, 1, reinterpret_cast<LPARAM>(&item));
        header.SetSortMark(1, TRUE);
        DibCanvas canvas(300, 24);
        for (int i = 0; i < 10; ++i) {
            HFONT hFont = ::CreateFontW(-11 - i % 3, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0,
                                        L"Tahoma");
            ::SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
            ::DeleteObject(hFont);
            ::SendMessageW(header, WM_SYSCOLORCHANGE, 0, 0);
            HEADERITEMINFO info;
            info.nFlags = HIF_FITCONTENT | HIF_FITSORTMARK;
            header.SetItemInfo(0, info);
            ::SendMessageW(header, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
        }
        header.DestroyWindow();
    }
    ::DestroyWindow(hParent);
}

} // namespace

TEST(OffscreenDcTest, NothingLeaks)
{
    // The first header of the process makes the system's own lasting objects.
    ExerciseGdi();
    const auto before = testsupport::CurrentResources();
    for (int i = 0; i < 3; ++i)
        ExerciseGdi();
    const auto after = testsupport::CurrentResources();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
}
