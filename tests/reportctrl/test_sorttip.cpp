// The header tip of a column that asks for one ("Sort by: " and its caption).
#include <gtest/gtest.h>

#include <string>

#include "reportctrl/reportfixture.h"
#include "support/testsupport.h"

TEST_F(ReportWindowTest, SortableColumnsTipNamesTheirCaption)
{
    const struct {
        LPCWSTR caption;
        UINT nFlags;
        LPCWSTR tip;
    } cases[] = {
        {L"Owner", RCCF_SORTTIP, L"Sort by: Owner"},
        // Wide text, and a caption that looks like a format: both stay as they are.
        {L"Gr\u00F6\u00DFe \u00D8 100%", RCCF_SORTTIP, L"Sort by: Gr\u00F6\u00DFe \u00D8 100%"},
        {L"%s and %d", RCCF_SORTTIP, L"Sort by: %s and %d"},
        {L"Plain", 0, L""},
    };
    int nColumn = kResultColumnCount;
    for (const auto& c : cases) {
        REPORTCOLUMN col;
        col.nFormat = HDF_STRING | c.nFlags;
        col.nWidth = 80;
        col.pszText = c.caption;
        ASSERT_EQ(nColumn, m_list.InsertColumn(nColumn, col));
        ASSERT_EQ(nColumn, m_list.ShowColumn(nColumn, nColumn));
        HEADERITEMINFO info;
        ASSERT_TRUE(m_list.GetHeaderCtrl()->GetItemInfo(nColumn, info));
        EXPECT_EQ(info.strTip, c.tip) << testsupport::WideToUtf8(c.caption);
        ++nColumn;
    }
}
