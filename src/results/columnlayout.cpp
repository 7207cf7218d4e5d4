/*
 * Turns a CColumnLayout into one settings text and back, and reads it from or applies it to a
 * CReportCtrl. FormatColumnLayout writes three parts joined by ';'. ParseColumnLayout splits them
 * again on ';' and then on ',', and checks each part on its own, so a bad part falls back to its
 * default alone. ReadColumnLayout and ApplyColumnLayout convert widths between the list's DPI and
 * the 96-DPI units every layout holds, through the list's GetDpi.
 */
#include "results/columnlayout.h"

#include <algorithm>
#include <cwchar>

#include "reportctrl/reportctrl.h"

namespace {

// No trailing comma: {120,60} gives "120,60". An empty vector gives an empty text, which
// SplitNumbers rejects, so an empty part reads back as the default.
std::wstring JoinNumbers(const std::vector<int>& numbers)
{
    std::wstring text;
    for (size_t i = 0; i < numbers.size(); ++i)
        text += (i ? L"," : L"") + std::to_wstring(numbers[i]);
    return text;
}

// Whole decimal numbers separated by commas; false on anything else.
bool SplitNumbers(const std::wstring& text, std::vector<int>& numbers)
{
    numbers.clear();
    size_t start = 0;
    // The test is <= so that the last field is read too, whether it follows the final comma or the
    // text has no comma. An empty text or a trailing comma yields an empty field and fails.
    while (start <= text.size()) {
        size_t end = text.find(L',', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring field = text.substr(start, end - start);
        // At most six characters keeps std::stoi within int: the largest field is 999999.
        if (field.empty() || field.size() > 6)
            return false;
        // A leading minus is allowed, as the sort column's -1 needs, but a lone "-" is not a
        // number.
        size_t i = field[0] == L'-' ? 1 : 0;
        if (i == field.size())
            return false;
        for (; i < field.size(); ++i)
            if (field[i] < L'0' || field[i] > L'9')
                return false;
        numbers.push_back(std::stoi(field));
        start = end + 1;
    }
    return true;
}

// Splits on every ';' and keeps empty parts: "a;;b" gives three parts. A text with no ';' gives
// one part, which ParseColumnLayout rejects.
std::vector<std::wstring> SplitParts(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(L';', start);
        parts.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

// Example: widths {120,60}, order {1,0}, sorted on column 0 ascending, gives "120,60;1,0;0,1". The
// sort part always holds two numbers.
std::wstring FormatColumnLayout(const CColumnLayout& layout)
{
    return JoinNumbers(layout.widths) + L";" + JoinNumbers(layout.order) + L";" +
           std::to_wstring(layout.nSortColumn) + L"," + (layout.bAscending ? L"1" : L"0");
}

namespace {

// Widths the list can show: none below its column's minimum, and some column
// wide enough to be seen. Kept widths of nothing but zeros (or slivers) would
// leave the list and its header blank at every start, with no divider left
// to drag them wider.
bool ShowableWidths(const std::vector<int>& widths, const std::vector<int>& minWidths)
{
    // A single width outside 0..kMaxKeptColumnWidth, or below its column's entry in minWidths
    // where there is one, rejects the whole width part.
    for (size_t c = 0; c < widths.size(); ++c)
        if (widths[c] < 0 || widths[c] > kMaxKeptColumnWidth || (c < minWidths.size() && widths[c] < minWidths[c]))
            return false;
    // When no width reaches kLeastSeenColumnWidth, as in "0,10,5", the part is dropped. An empty
    // vector also fails here.
    return std::any_of(widths.begin(), widths.end(), [](int w) { return w >= kLeastSeenColumnWidth; });
}

} // namespace

CColumnLayout ParseColumnLayout(const std::wstring& text, int nColumns, const std::vector<int>& minWidths)
{
    CColumnLayout layout;
    const std::vector<std::wstring> parts = SplitParts(text);
    // Anything other than exactly three parts leaves every field at its default.
    if (parts.size() != 3)
        return layout;
    const size_t n = static_cast<size_t>(nColumns);
    std::vector<int> numbers;
    // Every part reuses numbers, and SplitNumbers clears it first. A width count other than
    // nColumns drops the widths alone and leaves the other parts to be checked.
    if (SplitNumbers(parts[0], numbers) && numbers.size() == n && ShowableWidths(numbers, minWidths))
        layout.widths = numbers;
    if (SplitNumbers(parts[1], numbers) && numbers.size() == n) {
        std::vector<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        bool bPermutation = true;
        // A permutation of 0..n-1 sorts to exactly 0,1,...,n-1. So "2,0,1" passes, and "0,0,2"
        // fails at index 1.
        for (size_t i = 0; i < n; ++i)
            bPermutation = bPermutation && sorted[i] == static_cast<int>(i);
        if (bPermutation)
            layout.order = numbers;
    }
    // "-1,1" (unsorted) passes. A column of nColumns or more, or a direction other than 0 or 1,
    // keeps the default of -1 and ascending.
    if (SplitNumbers(parts[2], numbers) && numbers.size() == 2 && numbers[0] >= -1 && numbers[0] < nColumns &&
        (numbers[1] == 0 || numbers[1] == 1)) {
        layout.nSortColumn = numbers[0];
        layout.bAscending = numbers[1] == 1;
    }
    return layout;
}

CColumnLayout ReadColumnLayout(CReportCtrl& list)
{
    CColumnLayout layout;
    CFlatHeaderCtrl* pHeader = list.GetHeaderCtrl();
    const int nColumns = list.GetColumnCount();
    // Without a header window the default, empty layout is returned.
    if (!pHeader || !pHeader->IsWindow())
        return layout;
    // A hidden column: no layout of all of them.
    if (pHeader->SendMessage(HDM_GETITEMCOUNT) != nColumns)
        return layout;
    list.SyncColumnOrder();
    // The results list inserts its header items in column order: item c is column c.
    for (int c = 0; c < nColumns; ++c) {
        layout.order.push_back(list.GetColumnAtPosition(c));
        HDITEMW hdi{};
        hdi.mask = HDI_WIDTH;
        pHeader->SendMessage(HDM_GETITEMW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hdi));
        // Header widths are in the list's DPI. Unscale turns them into the 96-DPI units the layout
        // keeps.
        layout.widths.push_back(list.GetDpi().Unscale(hdi.cxy));
    }
    layout.nSortColumn = pHeader->GetSortMark(&layout.bAscending);
    return layout;
}

// Widths and order are applied only when present, so empty ones leave the header's own as they
// are. The sort mark is always set, so a default layout sets it to -1, unsorted.
void ApplyColumnLayout(CReportCtrl& list, const CColumnLayout& layout)
{
    CFlatHeaderCtrl* pHeader = list.GetHeaderCtrl();
    if (!pHeader || !pHeader->IsWindow())
        return;
    for (size_t c = 0; c < layout.widths.size(); ++c) {
        HDITEMW hdi{};
        hdi.mask = HDI_WIDTH;
        // Scale turns the kept 96-DPI width back into the list's DPI, the inverse of the Unscale
        // in ReadColumnLayout.
        hdi.cxy = list.GetDpi().Scale(layout.widths[c]);
        pHeader->SendMessage(HDM_SETITEMW, c, reinterpret_cast<LPARAM>(&hdi));
    }
    if (!layout.order.empty()) {
        std::vector<int> order = layout.order;
        pHeader->SendMessage(HDM_SETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
        list.SyncColumnOrder();
    }
    pHeader->SetSortMark(layout.nSortColumn, layout.bAscending);
    // Repaints the list so that the new widths, order and sort mark show.
    list.Invalidate();
}
