// The results view's columns, in their order: the one table the view defines
// its list from (and the report list's tests theirs).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "reportctrl/reportdefs.h"

struct RESULTSCOLUMNDEF {
    const wchar_t* pszCaption;
    UINT nFormat; // header item format
    int nWidth;   // first width in pixels
};

inline constexpr RESULTSCOLUMNDEF kResultsColumns[] = {
    {L"Directory", HDF_STRING | HDF_LEFT, 100},
    {L"SubDirs", HDF_STRING | HDF_LEFT, 50},
    {L"Files", HDF_STRING | HDF_LEFT, 50},
    {L"Size (MB)", HDF_STRING | HDF_RIGHT, 90},
    {L"Proportion", HDF_STRING | HDF_LEFT, 300},
};
constexpr int kResultsColumnCount = static_cast<int>(sizeof(kResultsColumns) / sizeof(kResultsColumns[0]));

// The report list's record of column i.
inline REPORTCOLUMN ResultsColumn(int i)
{
    REPORTCOLUMN col;
    col.nFormat = kResultsColumns[i].nFormat;
    col.nWidth = kResultsColumns[i].nWidth;
    col.pszText = kResultsColumns[i].pszCaption;
    return col;
}
