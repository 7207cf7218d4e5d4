// What the report list offers its parent while it paints: each cell of an
// owner-drawn item, and the extra area below a taller row.
#include <gtest/gtest.h>

#include "reportctrl/reportfixture.h"

TEST_F(ReportWindowTest, OwnerDrawnCellsAreOfferedAndSkippedWhenTheParentDrawsThem)
{
    AddRow(L"plain", 10);
    const int nOwner = AddRow(L"owner", 10);
    REPORTITEM it;
    it.nMask = RCIF_STATE;
    it.iItem = nOwner;
    it.nState = RCIS_OWNERDRAW;
    m_list.SetItem(it);
    m_list.SetBarTotal(20);

    Paint();
    const auto offered = Received(RCN_DRAWSUBITEM);
    ASSERT_EQ(5u, offered.size()) << "one offer per shown cell of the owner-drawn item only";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(nOwner, offered[static_cast<size_t>(i)].iItem);
        EXPECT_EQ(i, offered[static_cast<size_t>(i)].iSubItem);
    }
    RECT rcCell{};
    ASSERT_TRUE(m_list.GetRowRect(1, 4, rcCell, RCIR_BOUNDS));
    EXPECT_EQ(rcCell.left + 6, offered[4].rc.left) << "the rectangle lies inside the cell margins";
    EXPECT_EQ(rcCell.right - 6, offered[4].rc.right);

    // A parent that draws the cells itself: the control leaves them blank.
    const auto inkIn = [&](const RECT& rc) {
        int n = 0;
        for (int x = rc.left; x < rc.right; ++x)
            for (int y = rc.top; y < rc.bottom; ++y)
                n += Pixel(x, y) != ::GetSysColor(COLOR_WINDOW);
        return n;
    };
    EXPECT_GT(inkIn(rcCell), 0) << "the bar is drawn while the parent declines";
    s_answer = [](const ReceivedNotify& n) { return n.code == RCN_DRAWSUBITEM ? 1 : 0; };
    Paint();
    EXPECT_EQ(0, inkIn(rcCell));
    RECT rcPlain{};
    ASSERT_TRUE(m_list.GetRowRect(0, 4, rcPlain, RCIR_BOUNDS));
    EXPECT_GT(inkIn(rcPlain), 0) << "other items are drawn as ever";
}

TEST_F(ReportWindowTest, ExtraAreaBelowATallerRowIsOffered)
{
    AddRow(L"a", 1);
    const int nTall = AddRow(L"tall", 1, 77);
    AddRow(L"c", 1);
    REPORTITEM it;
    it.nMask = RCIF_EXTRAHEIGHT;
    it.iItem = nTall;
    it.nExtraHeight = 9;
    m_list.SetItem(it);

    Paint();
    const auto extra = Received(RCN_DRAWEXTRA);
    ASSERT_EQ(1u, extra.size());
    EXPECT_EQ(nTall, extra[0].iItem);
    EXPECT_EQ(77, extra[0].lParam);
    RECT rcRow{};
    ASSERT_TRUE(m_list.GetRowRect(1, -1, rcRow, RCIR_BOUNDS));
    EXPECT_EQ(rcRow.top + m_list.GetRowHeight(), extra[0].rc.top);
    EXPECT_EQ(extra[0].rc.top + 9, extra[0].rc.bottom);
    EXPECT_EQ(590, extra[0].rc.right - extra[0].rc.left) << "as wide as the row";
}
