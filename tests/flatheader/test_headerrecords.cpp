// Per-item records of the flat header: they follow the items through insertions
// and deletions, SetItemInfo fits and clamps widths, GetItemInfo reports fixed
// widths as limits; also the fixed-height layout, the font copy and the sort mark.
#include "headerfixture.h"

#include <memory>

namespace {

// Packs flags, width limits and tip into one record; the record tests read back all four fields,
// and Tag uses the minimum field alone as a marker.
HEADERITEMINFO Info(int nFlags, int nMin, int nMax, const wchar_t* pszTip = L"")
{
    HEADERITEMINFO info;
    info.nFlags = nFlags;
    info.nMinWidth = nMin;
    info.nMaxWidth = nMax;
    info.strTip = pszTip;
    return info;
}

// Tags each record with its own minimum so its place can be recognised later.
void Tag(CFlatHeaderCtrl& header, int nItem, int nTag)
{
    // The tags are 1 to 5 and the maximum is 0, which leaves no upper limit. Items here are 50
    // wide, above any tag, so tagging never changes a width.
    ASSERT_TRUE(header.SetItemInfo(nItem, Info(HIF_OWNERFLAG, nTag, 0)));
}

// A missing record yields -999, a value no tag and no default record uses. A shifted or lost
// record therefore fails with a number that shows which case happened.
int TagOf(const CFlatHeaderCtrl& header, int nItem)
{
    HEADERITEMINFO info;
    if (!header.GetItemInfo(nItem, info))
        return -999;
    return info.nMinWidth;
}

} // namespace

using HeaderRecordsTest = HeaderTest;

TEST_F(HeaderRecordsTest, RecordsFollowInsertionsAndDeletions)
{
    ASSERT_EQ(Insert(0, L"A", 50), 0);
    ASSERT_EQ(Insert(1, L"B", 50), 1);
    ASSERT_EQ(Insert(2, L"C", 50), 2);
    Tag(m_header, 0, 1);
    Tag(m_header, 1, 2);
    Tag(m_header, 2, 3);

    // Beyond the end: the control appends and the record lands at the end too.
    EXPECT_EQ(Insert(10, L"D", 50), 3);
    // A fresh record reads back as flags 0, both limits 0 and an empty tip. Its tag is therefore
    // 0.
    EXPECT_EQ(TagOf(m_header, 3), 0) << "a new item gets the default record";
    HEADERITEMINFO info;
    ASSERT_TRUE(m_header.GetItemInfo(3, info));
    EXPECT_EQ(info.nFlags, 0);
    EXPECT_EQ(info.nMaxWidth, 0);
    EXPECT_TRUE(info.strTip.empty());
    EXPECT_FALSE(m_header.GetItemInfo(4, info));

    // In the middle: later records move up by one.
    EXPECT_EQ(Insert(1, L"E", 50), 1);
    EXPECT_EQ(TagOf(m_header, 0), 1);
    EXPECT_EQ(TagOf(m_header, 1), 0);
    EXPECT_EQ(TagOf(m_header, 2), 2);
    EXPECT_EQ(TagOf(m_header, 3), 3);

    // Deleting index 0 drops A's record and shifts the rest down to E, B, C, D with tags 0, 2, 3,
    // 0. Index 4 then has no record.
    EXPECT_TRUE(::SendMessageW(m_header, HDM_DELETEITEM, 0, 0));
    EXPECT_EQ(TagOf(m_header, 0), 0);
    EXPECT_EQ(TagOf(m_header, 1), 2);
    EXPECT_EQ(TagOf(m_header, 2), 3);
    EXPECT_EQ(TagOf(m_header, 3), 0);
    EXPECT_FALSE(m_header.GetItemInfo(4, info));

    // An index without an item: the control refuses and no record goes.
    EXPECT_FALSE(::SendMessageW(m_header, HDM_DELETEITEM, 9, 0));
    // The refused deletion must leave both the item count and the last record as they were.
    EXPECT_EQ(ItemCount(), 4);
    EXPECT_EQ(TagOf(m_header, 3), 0);
}

TEST_F(HeaderRecordsTest, RefusedInsertionLeavesNoRecord)
{
    ASSERT_EQ(Insert(0, L"A", 50), 0);
    Tag(m_header, 0, 5);
    // No item record at all: the control answers -1.
    EXPECT_LT(::SendMessageW(m_header, HDM_INSERTITEMW, 0, 0), 0);
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(TagOf(m_header, 0), 5);
    HEADERITEMINFO info;
    // The failed insertion must not have appended a record.
    EXPECT_FALSE(m_header.GetItemInfo(1, info));

    // The narrow-character form keeps records too.
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = 20;
    // The narrow form inserts at 0, so the tagged record moves to index 1 and the new item gets a
    // default record.
    EXPECT_EQ(::SendMessageW(m_header, HDM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(TagOf(m_header, 0), 0);
    EXPECT_EQ(TagOf(m_header, 1), 5);
}

TEST_F(HeaderRecordsTest, SetAndGetItemInfoRejectIndexesWithoutRecords)
{
    HEADERITEMINFO info = Info(HIF_OWNERFLAG, 10, 20, L"tip");
    // With no items, every index is refused; -1 and 1 are then refused around the single item at
    // 0.
    EXPECT_FALSE(m_header.SetItemInfo(0, info));
    ASSERT_EQ(Insert(0, L"A", 50), 0);
    EXPECT_FALSE(m_header.SetItemInfo(-1, info));
    EXPECT_FALSE(m_header.SetItemInfo(1, info));
    EXPECT_FALSE(m_header.GetItemInfo(-1, info));
    // The refused calls must leave the width untouched.
    EXPECT_EQ(ItemWidth(0), 50);

    // An accepted record is applied at once, so the limits clamp the current width.
    ASSERT_TRUE(m_header.SetItemInfo(0, info));
    HEADERITEMINFO out;
    ASSERT_TRUE(m_header.GetItemInfo(0, out));
    EXPECT_EQ(out.nFlags, HIF_OWNERFLAG);
    EXPECT_EQ(out.nMinWidth, 10);
    EXPECT_EQ(out.nMaxWidth, 20);
    EXPECT_EQ(out.strTip, L"tip");
    EXPECT_EQ(ItemWidth(0), 20) << "50 is above the maximum";
}

TEST_F(HeaderRecordsTest, SetItemInfoFitsAndClampsTheWidth)
{
    const std::wstring caption = L"Size (MB)";
    const int tw = CaptionWidth(caption);
    ASSERT_GT(tw, 20);
    // The content width is a 6-pixel gap, the caption's measured width and another 6-pixel gap.
    // For example, tw = 50 gives 62; the sort mark adds its 8 pixels and a further gap, giving 76.
    const int content = 6 + tw + 6;
    const int withMark = content + 8 + 6;

    // The cases show the order of rules. A fitted width is clamped to the minimum and then to the
    // maximum, so a maximum below the minimum wins. A fixed width skips the clamping but still
    // takes the fitted width.
    struct Case {
        const char* name;
        int nFlags, nMin, nMax, nStartWidth, nExpected;
    } cases[] = {
        {"fit", HIF_FITCONTENT, 0, 0, 75, content},
        {"fit with sort mark", HIF_FITCONTENT | HIF_FITSORTMARK, 0, 0, 75, withMark},
        {"sort mark alone fits nothing", HIF_FITSORTMARK, 0, 0, 75, 75},
        {"fit below the minimum", HIF_FITCONTENT, 100 + tw, 0, 75, 100 + tw},
        {"fit above the maximum", HIF_FITCONTENT, 0, content - 2, 75, content - 2},
        {"no fit, within limits", 0, 10, 200, 75, 75},
        {"no fit, below the minimum", 0, 100, 0, 75, 100},
        {"no fit, above the maximum", 0, 0, 50, 75, 50},
        {"maximum below minimum: maximum wins", 0, 100, 60, 75, 60},
        {"fixed width ignores the limits", HIF_FIXEDWIDTH, 100, 50, 75, 75},
        {"fixed width still fits", HIF_FITCONTENT | HIF_FIXEDWIDTH, 500, 10, 75, content},
    };
    ASSERT_EQ(Insert(0, caption.c_str(), 75, HDF_LEFT | HDF_STRING), 0);
    for (const Case& c : cases) {
        // Each case resets the width to 75 so it does not start from the previous case's result.
        SetItemWidth(0, c.nStartWidth);
        EXPECT_TRUE(m_header.SetItemInfo(0, Info(c.nFlags, c.nMin, c.nMax)));
        EXPECT_EQ(ItemWidth(0), c.nExpected) << c.name;
    }
}

TEST_F(HeaderRecordsTest, FitContentCountsImageAndBitmap)
{
    CBitmap bitmap(::CreateBitmap(10, 7, 1, 32, nullptr));
    ASSERT_TRUE(bitmap);
    HIMAGELIST hList = ::ImageList_Create(16, 14, ILC_COLOR32, 1, 0);
    ASSERT_NE(hList, nullptr);
    {
        CBitmap image(::CreateBitmap(16, 14, 1, 32, nullptr));
        ASSERT_GE(::ImageList_Add(hList, image.Get(), nullptr), 0);
    }
    ::SendMessageW(m_header, HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(hList));

    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
    item.cxy = 30;
    item.fmt = HDF_LEFT | HDF_IMAGE | HDF_BITMAP;
    item.hbm = bitmap.Get();
    item.iImage = 0;
    ASSERT_EQ(::SendMessageW(m_header, HDM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);

    // Only widths count: gap 6, image 16, gap 6, bitmap 10, gap 6, giving 44. The sort mark adds 8
    // plus a 6-pixel gap, giving 58.
    EXPECT_EQ(m_header.CalcItemWidth(0, FALSE), 6 + 16 + 6 + 10 + 6);
    EXPECT_EQ(m_header.CalcItemWidth(0, TRUE), 6 + 16 + 6 + 10 + 6 + 8 + 6);
    EXPECT_TRUE(m_header.SetItemInfo(0, Info(HIF_FITCONTENT, 0, 0)));
    EXPECT_EQ(ItemWidth(0), 6 + 16 + 6 + 10 + 6);

    // An empty image list leaves the image size as it was.
    HIMAGELIST hEmpty = ::ImageList_Create(40, 40, ILC_COLOR32, 1, 0);
    ::SendMessageW(m_header, HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(hEmpty));
    // The new list is 40 wide but holds no image, so the width stays 44 rather than growing to
    // 40-pixel image spacing.
    EXPECT_EQ(m_header.CalcItemWidth(0, FALSE), 6 + 16 + 6 + 10 + 6);

    ::SendMessageW(m_header, HDM_SETIMAGELIST, HDSIL_NORMAL, 0);
    ::ImageList_Destroy(hList);
    ::ImageList_Destroy(hEmpty);
}

TEST_F(HeaderRecordsTest, FixedWidthItemsReportTheirWidthAsBothLimits)
{
    ASSERT_EQ(Insert(0, L"Folders", 75), 0);
    ASSERT_TRUE(m_header.SetItemInfo(0, Info(HIF_FIXEDWIDTH | HIF_NOREMOVE, 10, 300, L"t")));
    HEADERITEMINFO info;
    ASSERT_TRUE(m_header.GetItemInfo(0, info));
    // A fixed-width item reports its current width, 75, as both limits, not the stored 10 and 300.
    EXPECT_EQ(info.nMinWidth, 75);
    EXPECT_EQ(info.nMaxWidth, 75);
    EXPECT_EQ(info.nFlags, HIF_FIXEDWIDTH | HIF_NOREMOVE);
    EXPECT_EQ(info.strTip, L"t");

    // The owner may still change the width; the limits follow it.
    SetItemWidth(0, 90);
    ASSERT_TRUE(m_header.GetItemInfo(0, info));
    EXPECT_EQ(info.nMinWidth, 90);
    EXPECT_EQ(info.nMaxWidth, 90);
}

TEST_F(HeaderRecordsTest, LayoutAnswersTheFixedHeight)
{
    // The lambda sends HDM_LAYOUT on the given rectangle and returns the window position the
    // control proposed. The rectangle's top is moved down past the header.
    auto layout = [this](RECT& rc) {
        WINDOWPOS wp{};
        HDLAYOUT hdl{&rc, &wp};
        EXPECT_TRUE(::SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&hdl)));
        return wp;
    };
    RECT rc{0, 0, 300, 200};
    const WINDOWPOS natural = layout(rc);
    const int nNatural = natural.cy;
    ASSERT_GT(nNatural, 0);
    EXPECT_EQ(rc.top, nNatural);

    struct Case {
        int nHeight, nExpected;
    } cases[] = {{31, 31}, {5, 5}, {0, nNatural}, {-1, nNatural}};
    for (const Case& c : cases) {
        m_header.SetHeight(c.nHeight);
        RECT rcLayout{0, 0, 300, 200};
        const WINDOWPOS wp = layout(rcLayout);
        EXPECT_EQ(wp.cy, c.nExpected) << c.nHeight;
        // Only the height may differ from the natural layout. Position and width must match it.
        EXPECT_EQ(wp.x, natural.x);
        EXPECT_EQ(wp.y, natural.y);
        EXPECT_EQ(wp.cx, natural.cx);
        // The rectangle keeps the natural height's adjustment.
        EXPECT_EQ(rcLayout.top, nNatural) << c.nHeight;
    }
}

TEST_F(HeaderRecordsTest, KeepsItsOwnCopyOfTheFont)
{
    const HFONT hStock = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(m_header, WM_GETFONT, 0, 0)), hStock);

    LOGFONTW lf{};
    lf.lfHeight = -17;
    lf.lfWeight = FW_BOLD;
    wcscpy_s(lf.lfFaceName, L"Tahoma");
    HFONT hFont = ::CreateFontIndirectW(&lf);
    ASSERT_NE(hFont, nullptr);
    ::SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    ::DeleteObject(hFont); // the caller's font may go at once

    const HFONT hOwn = reinterpret_cast<HFONT>(::SendMessageW(m_header, WM_GETFONT, 0, 0));
    // The header hands out a handle of its own, neither the deleted caller font nor the stock font
    // it began with.
    EXPECT_NE(hOwn, hFont);
    EXPECT_NE(hOwn, hStock);
    LOGFONTW got{};
    ASSERT_EQ(::GetObjectW(hOwn, sizeof(got), &got), static_cast<int>(sizeof(got)));
    EXPECT_EQ(got.lfHeight, -17);
    EXPECT_EQ(got.lfWeight, FW_BOLD);
    EXPECT_STREQ(got.lfFaceName, L"Tahoma");

    // Captions are measured with the copy.
    ASSERT_EQ(Insert(0, L"Directory", 10), 0);
    // The 12 is the two 6-pixel gaps around the caption, measured with the copied bold font.
    EXPECT_EQ(m_header.CalcItemWidth(0, FALSE), 12 + CaptionWidth(L"Directory"));

    // Not a font: the header keeps the one it has.
    CBrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
    ::SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(brush.Get()), FALSE);
    ::SendMessageW(m_header, WM_SETFONT, 0, FALSE);
    // Neither a brush nor a null handle replaces the copy.
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(m_header, WM_GETFONT, 0, 0)), hOwn);
    // The copy is still a live font object after both refused messages.
    EXPECT_EQ(::GetObjectW(hOwn, sizeof(got), &got), static_cast<int>(sizeof(got)));
}

TEST_F(HeaderRecordsTest, SortMarkIsStoredAndStaysWithItsItem)
{
    BOOL bAscending = TRUE;
    // With no mark, the getter returns -1 and also writes FALSE through the pointer.
    EXPECT_EQ(m_header.GetSortMark(&bAscending), -1);
    EXPECT_FALSE(bAscending);
    EXPECT_EQ(m_header.GetSortMark(), -1);

    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Insert(i, L"X", 50), i);
    m_header.SetSortMark(2, FALSE);
    EXPECT_EQ(m_header.GetSortMark(&bAscending), 2);
    EXPECT_FALSE(bAscending);
    m_header.SetSortMark(1, TRUE);
    EXPECT_EQ(m_header.GetSortMark(&bAscending), 1);
    EXPECT_TRUE(bAscending);

    ::SendMessageW(m_header, HDM_DELETEITEM, 0, 0);
    // The mark follows item indexes: it goes from 1 to 0 after the deletion, back to 1 after the
    // insertion at 0, and to -1 once its item is deleted.
    EXPECT_EQ(m_header.GetSortMark(), 0) << "the marked item moved down by one";
    ASSERT_EQ(Insert(0, L"Y", 50), 0);
    EXPECT_EQ(m_header.GetSortMark(), 1);
    ::SendMessageW(m_header, HDM_DELETEITEM, 1, 0);
    EXPECT_EQ(m_header.GetSortMark(), -1) << "the marked item is gone";

    m_header.SetSortMark(-1, FALSE);
    EXPECT_EQ(m_header.GetSortMark(&bAscending), -1);
}

TEST_F(HeaderRecordsTest, DropStateAnswersHeaderUntilADragHappens)
{
    // A freshly created header, with no drag yet, answers the header drop state and is not
    // adjusting widths.
    EXPECT_EQ(m_header.GetDropState(), FHDS_HEADER);
    EXPECT_FALSE(m_header.IsAdjustingWidths());
}

TEST_F(HeaderRecordsTest, RunTimeClassMakesHeadersAndTellsThemApart)
{
    // The object is made from its class name alone, and the pointer owns it.
    std::unique_ptr<CCmdTarget> pMade(CRuntimeClass::CreateObject(L"CFlatHeaderCtrl"));
    ASSERT_TRUE(pMade);
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CFlatHeaderCtrl)));
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_STREQ(L"CFlatHeaderCtrl", pMade->GetRuntimeClass()->m_lpszClassName);

    // "Is this window a flat header" is a real question now.
    EXPECT_EQ(&m_header, CWnd::FromHandleAs<CFlatHeaderCtrl>(m_header));
    // The plain window is a header control made through a CWnd. The flat-header lookup must give
    // nullptr for it, while the CWnd lookup finds it.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, WC_HEADERW, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, m_hParent, 8));
    EXPECT_EQ(nullptr, CWnd::FromHandleAs<CFlatHeaderCtrl>(plain));
    EXPECT_EQ(&plain, CWnd::FromHandleAs<CWnd>(plain));
}
