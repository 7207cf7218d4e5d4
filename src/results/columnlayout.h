// The folder list's column layout (widths, order, sort column and direction)
// as the settings keep it from one run to the next: one text value,
// "w0,w1,...;o0,o1,...;sortcolumn,ascending", read back part by part so that
// a damaged part falls back to its default alone.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CReportCtrl;

struct CColumnLayout {
    // By column, in 96-DPI units, so that a layout kept on one screen gives
    // the same proportions on another; empty: the defaults.
    std::vector<int> widths;
    std::vector<int> order;  // columns from left to right; empty: the defaults
    int nSortColumn = -1;    // -1: unsorted
    BOOL bAscending = TRUE;
};

// Widest column the layout takes back; anything wider is damage.
constexpr int kMaxKeptColumnWidth = 10000;

std::wstring FormatColumnLayout(const CColumnLayout& layout);
// Narrowest a column may be and still count as one that can be seen: a
// sliver beside a divider shows no text, and a list of slivers looks empty.
constexpr int kLeastSeenColumnWidth = 16;

// The parts of text that are whole for nColumns columns: widths within
// 0..kMaxKeptColumnWidth, none below its column's minimum (minWidths, by
// column; none when empty) and at least one column that can be seen; an order
// that names each column once; a sort column of -1..nColumns-1 with 0 or 1.
// Any other part stays at its default.
CColumnLayout ParseColumnLayout(const std::wstring& text, int nColumns, const std::vector<int>& minWidths = {});

// The list's layout now, and the list laid out so (its sort mark set; rows
// are sorted by it when they come). Widths pass between the list's DPI and
// 96-DPI units here.
CColumnLayout ReadColumnLayout(CReportCtrl& list);
void ApplyColumnLayout(CReportCtrl& list, const CColumnLayout& layout);
