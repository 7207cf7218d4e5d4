// Reading the report list's cells and column captions in tests, the way a user
// sees them.
#pragma once
#include <windows.h>

#include <string>

#include "reportctrl/reportctrl.h"

namespace testsupport {

inline std::wstring CellText(CReportCtrl& list, int item, int sub)
{
    wchar_t buf[300] = {};
    REPORTITEM ri{};
    ri.nMask = RCIF_TEXT;
    ri.iItem = item;
    ri.iSubItem = sub;
    ri.pszText = buf;
    ri.cchTextMax = 300;
    list.GetItem(ri);
    return buf;
}

// The caption of a column as its header item shows it.
inline std::wstring ColumnCaption(CReportCtrl& list, int column)
{
    CFlatHeaderCtrl* pHeader = list.GetHeaderCtrl();
    const int nPos = list.FindColumnPosition(column);
    if (!pHeader || nPos < 0)
        return L"<not shown>";
    const LRESULT nItem = pHeader->SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nPos));
    wchar_t buf[80] = {};
    HDITEMW hdi{};
    hdi.mask = HDI_TEXT;
    hdi.pszText = buf;
    hdi.cchTextMax = 80;
    pHeader->SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&hdi));
    return buf;
}

} // namespace testsupport
