// Flat header drawing, read back from a DIB section painted through the
// control's own paint code: the flat strip, grooves, raised frame, sort marks,
// images and bitmaps, caption placement and the pressed look.
#include "headerfixture.h"

namespace {

struct Colors {
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
};

COLORREF Inverted(COLORREF clr)
{
    return RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
}

// Columns [x0, x1) of rows [y0, y1) that hold something other than clr.
int CountOther(const DibCanvas& canvas, int x0, int x1, int y0, int y1, COLORREF clr)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += canvas.At(x, y) != clr;
    return n;
}

int LeftmostOther(const DibCanvas& canvas, int x0, int x1, int y0, int y1, COLORREF clr)
{
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (canvas.At(x, y) != clr)
                return x;
    return -1;
}

} // namespace

class HeaderPaintTest : public HeaderTest {
protected:
    // Three items 80, 100 and 60 wide without captions: x 0-80, 80-180, 180-240.
    void InsertThreeEmptyItems()
    {
        ASSERT_EQ(Insert(0, L"", 80), 0);
        ASSERT_EQ(Insert(1, L"", 100), 1);
        ASSERT_EQ(Insert(2, L"", 60), 2);
    }
    Colors m_clr;
};

TEST_F(HeaderPaintTest, WithoutItemsTheWholeStripIsFlat)
{
    DibCanvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.Ok());
    PaintInto(canvas);
    EXPECT_EQ(CountOther(canvas, 0, kWidth, 0, kHeight, m_clr.face), 0);
}

TEST_F(HeaderPaintTest, GroovesAndFrameEndAtTheLastItem)
{
    InsertThreeEmptyItems();
    DibCanvas canvas(kWidth, kHeight);
    PaintInto(canvas);

    // Raised frame around x 0-240: top and left light, bottom and right dark.
    EXPECT_EQ(canvas.At(0, 0), m_clr.light);
    EXPECT_EQ(canvas.At(120, 0), m_clr.light);
    EXPECT_EQ(canvas.At(0, 12), m_clr.light);
    EXPECT_EQ(canvas.At(120, kHeight - 1), m_clr.dark);
    EXPECT_EQ(canvas.At(239, 0), m_clr.dark);
    EXPECT_EQ(canvas.At(239, 12), m_clr.dark);
    EXPECT_EQ(canvas.At(0, kHeight - 1), m_clr.dark);
    // Nothing to the right of the last item.
    EXPECT_EQ(CountOther(canvas, 240, kWidth, 0, kHeight, m_clr.face), 0);

    // Grooves after items 0 and 1: dark then light, from top + 2 to bottom - 3.
    for (int x : {80, 180}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(canvas.At(x - 1, 2), m_clr.dark);
        EXPECT_EQ(canvas.At(x - 1, 21), m_clr.dark);
        EXPECT_EQ(canvas.At(x, 2), m_clr.light);
        EXPECT_EQ(canvas.At(x, 21), m_clr.light);
        EXPECT_EQ(canvas.At(x - 1, 1), m_clr.face);
        EXPECT_EQ(canvas.At(x - 1, 22), m_clr.face) << "the end point is not drawn";
        EXPECT_EQ(canvas.At(x + 1, 12), m_clr.face);
        EXPECT_EQ(canvas.At(x - 2, 12), m_clr.face);
    }
    // The item interiors stay flat.
    EXPECT_EQ(CountOther(canvas, 1, 78, 1, kHeight - 1, m_clr.face), 0);
    EXPECT_EQ(CountOther(canvas, 81, 178, 1, kHeight - 1, m_clr.face), 0);
    EXPECT_EQ(CountOther(canvas, 181, 239, 1, kHeight - 1, m_clr.face), 0);
}

TEST_F(HeaderPaintTest, SortMarkTrianglesPointUpAndDown)
{
    InsertThreeEmptyItems();
    DibCanvas canvas(kWidth, kHeight);
    // Item 1 is left-aligned without a caption: the mark starts at its left gap,
    // x0 = 80 + 6, and is centred: y0 = (24 - 8 - 1) / 2 = 7.
    const int x0 = 86, y0 = 7;

    m_header.SetSortMark(1, TRUE);
    PaintInto(canvas);
    EXPECT_EQ(canvas.At(x0 + 4, y0), m_clr.light) << "apex, right half";
    EXPECT_EQ(canvas.At(x0 + 3, y0), m_clr.dark) << "apex, left half";
    for (int x = x0 + 1; x <= x0 + 7; ++x)
        EXPECT_EQ(canvas.At(x, y0 + 7), m_clr.light) << "base, x = " << x;
    EXPECT_EQ(canvas.At(x0, y0 + 7), m_clr.face) << "line end points are not drawn";
    EXPECT_EQ(CountOther(canvas, x0 - 2, x0 + 10, y0 - 2, y0, m_clr.face), 0);
    EXPECT_EQ(CountOther(canvas, x0 - 2, x0 + 10, y0 + 8, y0 + 10, m_clr.face), 0);
    EXPECT_EQ(CountOther(canvas, x0 + 9, 178, 1, kHeight - 1, m_clr.face), 0);

    m_header.SetSortMark(1, FALSE);
    PaintInto(canvas);
    for (int x = x0; x <= x0 + 7; ++x)
        EXPECT_EQ(canvas.At(x, y0), m_clr.dark) << "top edge, x = " << x;
    EXPECT_EQ(canvas.At(x0 + 8, y0), m_clr.face);
    EXPECT_EQ(canvas.At(x0 + 4, y0 + 7), m_clr.light) << "point, right half";
    EXPECT_EQ(canvas.At(x0 + 3, y0 + 7), m_clr.dark) << "point, left half";
    EXPECT_EQ(canvas.At(x0 + 7, y0 + 1), m_clr.light);
    EXPECT_EQ(CountOther(canvas, x0 - 2, x0 + 10, y0 + 8, y0 + 10, m_clr.face), 0);
    // The other items show no mark.
    EXPECT_EQ(CountOther(canvas, 1, 78, 1, kHeight - 1, m_clr.face), 0);
    EXPECT_EQ(CountOther(canvas, 181, 239, 1, kHeight - 1, m_clr.face), 0);

    m_header.SetSortMark(-1, FALSE);
    PaintInto(canvas);
    EXPECT_EQ(CountOther(canvas, 81, 178, 1, kHeight - 1, m_clr.face), 0);
}

TEST_F(HeaderPaintTest, NoSortMarkInAnItemTooNarrowForIt)
{
    ASSERT_EQ(Insert(0, L"", 19), 0); // 7 pixels between the gaps
    ASSERT_EQ(Insert(1, L"", 20), 1); // exactly 8
    DibCanvas canvas(kWidth, kHeight);
    m_header.SetSortMark(0, FALSE);
    PaintInto(canvas);
    EXPECT_EQ(CountOther(canvas, 1, 17, 1, kHeight - 1, m_clr.face), 0);

    m_header.SetSortMark(1, FALSE);
    PaintInto(canvas);
    EXPECT_EQ(canvas.At(19 + 6, 7), m_clr.dark);
}

TEST_F(HeaderPaintTest, RightAlignedCaptionEndsTwelvePixelsLeftOfTheMark)
{
    ASSERT_EQ(Insert(0, L"", 80), 0);
    ASSERT_EQ(Insert(1, L"Size (MB)", 160, HDF_RIGHT | HDF_STRING), 1); // x 80-240
    m_header.SetSortMark(1, FALSE);
    DibCanvas canvas(kWidth, kHeight);
    PaintInto(canvas);

    // The mark's right end is 6 pixels inside the item: x 226-233.
    EXPECT_EQ(canvas.At(226, 7), m_clr.dark);
    EXPECT_EQ(canvas.At(233, 7), m_clr.dark);
    EXPECT_EQ(canvas.At(234, 7), m_clr.face);
    // The caption ends 12 pixels before the mark, at x 214 (exclusive).
    EXPECT_EQ(CountOther(canvas, 214, 226, 1, kHeight - 1, m_clr.face), 0);
    // Glyph ink does not fill the measured extent, so the caption is placed by
    // where it starts: its measured width to the left of x 214.
    const int nLeft = LeftmostOther(canvas, 81, 214, 1, kHeight - 1, m_clr.face);
    const int nExpectedLeft = 214 - CaptionWidth(L"Size (MB)");
    EXPECT_GE(nLeft, nExpectedLeft);
    EXPECT_LE(nLeft, nExpectedLeft + 2);
}

TEST_F(HeaderPaintTest, CaptionsAreDrawnAsWrittenAndWhole)
{
    const struct {
        const wchar_t* caption;
        int fmt;
        UINT nAlign;
    } cases[] = {
        {L"Size & share", HDF_LEFT, DT_LEFT},     // an '&' is no mnemonic prefix
        {L"Tom&Jerry", HDF_CENTER, DT_CENTER},
        {L"1,428.599", HDF_RIGHT, DT_RIGHT},      // the last ink column lies past the measured width
        {L"12,345,678.000", HDF_RIGHT, DT_RIGHT},
    };
    DibCanvas canvas(kWidth, kHeight);
    DibCanvas ref(kWidth, kHeight);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "caption " << c.caption);
        while (ItemCount() > 0)
            ASSERT_TRUE(::SendMessageW(m_header, HDM_DELETEITEM, 0, 0));
        ASSERT_EQ(Insert(0, c.caption, 180, c.fmt | HDF_STRING), 0);
        PaintInto(canvas);
        // The caption as DrawTextW draws it whole and as written, between the item's gaps.
        ref.Fill(m_clr.face);
        {
            CSelectObject font(ref.Dc(), reinterpret_cast<HFONT>(::SendMessageW(m_header, WM_GETFONT, 0, 0)));
            ::SetBkMode(ref.Dc(), TRANSPARENT);
            ::SetTextColor(ref.Dc(), ::GetSysColor(COLOR_BTNTEXT));
            RECT rc{6, 0, 174, kHeight};
            ::DrawTextW(ref.Dc(), c.caption, -1, &rc,
                        c.nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
        }
        // Inside the item's raised frame the two agree pixel for pixel.
        int nDifferent = 0;
        for (int y = 1; y < kHeight - 1; ++y)
            for (int x = 1; x < 179; ++x)
                nDifferent += canvas.At(x, y) != ref.At(x, y);
        EXPECT_EQ(nDifferent, 0);
    }
}

TEST_F(HeaderPaintTest, LongCaptionStaysInsideItsGaps)
{
    ASSERT_EQ(Insert(0, L"A caption far wider than its item", 80), 0);
    ASSERT_EQ(Insert(1, L"", 80), 1);
    DibCanvas canvas(kWidth, kHeight);
    PaintInto(canvas);
    EXPECT_GT(CountOther(canvas, 6, 74, 1, kHeight - 1, m_clr.face), 0);
    EXPECT_EQ(CountOther(canvas, 74, 78, 1, kHeight - 1, m_clr.face), 0);
    EXPECT_EQ(CountOther(canvas, 1, 6, 1, kHeight - 1, m_clr.face), 0);
}

TEST_F(HeaderPaintTest, ImagesAndBitmapsTakeTheirPlaces)
{
    // A 16x16 pure red image and a 10x6 pure blue bitmap.
    HIMAGELIST hList = ::ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
    ASSERT_NE(hList, nullptr);
    DibCanvas red(16, 16);
    red.Fill(RGB(255, 0, 0));
    {
        CBitmap image(::CreateCompatibleBitmap(red.Dc(), 16, 16));
        CMemDC dc(::CreateCompatibleDC(red.Dc()));
        {
            CSelectObject sel(dc.Get(), image.Get());
            ::BitBlt(dc.Get(), 0, 0, 16, 16, red.Dc(), 0, 0, SRCCOPY);
        }
        ASSERT_GE(::ImageList_Add(hList, image.Get(), nullptr), 0);
    }
    ::SendMessageW(m_header, HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(hList));
    DibCanvas blue(10, 6);
    blue.Fill(RGB(0, 0, 255));
    CBitmap bitmap(::CreateCompatibleBitmap(blue.Dc(), 10, 6));
    {
        CMemDC dc(::CreateCompatibleDC(blue.Dc()));
        CSelectObject sel(dc.Get(), bitmap.Get());
        ::BitBlt(dc.Get(), 0, 0, 10, 6, blue.Dc(), 0, 0, SRCCOPY);
    }

    struct Case {
        const char* name;
        int fmt;
        int xImage;  // -1: no image expected
        int xBitmap; // -1: no bitmap expected
    } cases[] = {
        // Item x 0-100, content 6-94; the image is 4 to 20 high, the bitmap 9 to 15.
        {"left: image at the left, bitmap at the right", HDF_LEFT | HDF_IMAGE | HDF_BITMAP, 6, 84},
        {"right: bitmap at the left, then the image", HDF_RIGHT | HDF_IMAGE | HDF_BITMAP, 22, 6},
        {"right, bitmap on right", HDF_RIGHT | HDF_IMAGE | HDF_BITMAP | HDF_BITMAP_ON_RIGHT, 6, 84},
        {"centre: image left, bitmap right", HDF_CENTER | HDF_IMAGE | HDF_BITMAP, 6, 84},
        {"left, bitmap only", HDF_LEFT | HDF_BITMAP, -1, 84},
    };
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
    item.cxy = 100;
    item.hbm = bitmap.Get();
    item.iImage = 0;
    ASSERT_EQ(::SendMessageW(m_header, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    DibCanvas canvas(kWidth, kHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetItemFormat(0, c.fmt);
        PaintInto(canvas);
        const COLORREF clrRed = RGB(255, 0, 0), clrBlue = RGB(0, 0, 255);
        if (c.xImage >= 0) {
            EXPECT_EQ(canvas.At(c.xImage, 4), clrRed);
            EXPECT_EQ(canvas.At(c.xImage + 15, 19), clrRed);
            EXPECT_NE(canvas.At(c.xImage - 1, 12), clrRed);
            EXPECT_NE(canvas.At(c.xImage + 16, 12), clrRed);
            EXPECT_NE(canvas.At(c.xImage, 3), clrRed);
            EXPECT_NE(canvas.At(c.xImage, 20), clrRed);
        }
        if (c.xBitmap >= 0) {
            EXPECT_EQ(canvas.At(c.xBitmap, 9), clrBlue);
            EXPECT_EQ(canvas.At(c.xBitmap + 9, 14), clrBlue);
            EXPECT_NE(canvas.At(c.xBitmap - 1, 12), clrBlue);
            EXPECT_NE(canvas.At(c.xBitmap + 10, 12), clrBlue);
            EXPECT_NE(canvas.At(c.xBitmap, 8), clrBlue);
            EXPECT_NE(canvas.At(c.xBitmap, 15), clrBlue);
        }
    }

    // Without an image list an item that wants an image draws nothing else either.
    ::SendMessageW(m_header, HDM_SETIMAGELIST, HDSIL_NORMAL, 0);
    SetItemFormat(0, HDF_LEFT | HDF_IMAGE | HDF_BITMAP);
    m_header.SetSortMark(0, TRUE);
    PaintInto(canvas);
    EXPECT_EQ(CountOther(canvas, 1, 98, 1, kHeight - 1, m_clr.face), 0);
    ::ImageList_Destroy(hList);
}

TEST_F(HeaderPaintTest, PressedItemIsInvertedUntilRelease)
{
    InsertThreeEmptyItems();
    DibCanvas canvas(kWidth, kHeight);

    ::SendMessageW(m_header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(130, 12));
    PaintInto(canvas);
    EXPECT_EQ(canvas.At(130, 12), Inverted(m_clr.face));
    EXPECT_EQ(canvas.At(120, 0), m_clr.light) << "the frame is drawn over the pressed look";
    EXPECT_EQ(canvas.At(81, 12), Inverted(m_clr.face));
    EXPECT_EQ(canvas.At(40, 12), m_clr.face) << "other items stay";
    EXPECT_EQ(canvas.At(200, 12), m_clr.face);

    ::SendMessageW(m_header, WM_LBUTTONUP, 0, MAKELPARAM(130, 12));
    PaintInto(canvas);
    EXPECT_EQ(canvas.At(130, 12), m_clr.face);
    EXPECT_EQ(canvas.At(120, 0), m_clr.light);

    // A press on a divider is no press on the item.
    ::SendMessageW(m_header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(179, 12));
    PaintInto(canvas);
    EXPECT_EQ(canvas.At(130, 12), m_clr.face);
    EXPECT_EQ(canvas.At(200, 12), m_clr.face);
    ::SendMessageW(m_header, WM_LBUTTONUP, 0, MAKELPARAM(179, 12));
}

TEST_F(HeaderPaintTest, PaintFollowsTheDisplayOrder)
{
    InsertThreeEmptyItems();
    int order[3] = {2, 0, 1}; // widths 60, 80, 100: x 0-60, 60-140, 140-240
    ASSERT_TRUE(::SendMessageW(m_header, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
    DibCanvas canvas(kWidth, kHeight);
    PaintInto(canvas);
    EXPECT_EQ(canvas.At(59, 12), m_clr.dark);
    EXPECT_EQ(canvas.At(139, 12), m_clr.dark);
    EXPECT_EQ(canvas.At(79, 12), m_clr.face);
    EXPECT_EQ(canvas.At(239, 12), m_clr.dark) << "frame";
    EXPECT_EQ(canvas.At(240, 12), m_clr.face);
}
