// Benchmark of the report list's interaction at scale: one header sort by the
// size column, and one Shift+End from row 0 (which selects every row and
// tells the parent of each change), at 10,000 and at 100,000 rows.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "reportctrl/reportctrl.h"
#include "support/benchclock.h"

namespace {

// A scan's list: n folder rows with sizes in KB with three decimals (up to a
// few GiB, so beyond 32 bits of digits), then the separator, "Selected folder"
// and "Total".
std::unique_ptr<CReportCtrl> MakeList(HWND hParent, int nRows)
{
    auto pList = std::make_unique<CReportCtrl>();
    pList->Create(WS_VISIBLE, RECT{0, 0, 1280, 800}, hParent, 131);
    const wchar_t* captions[] = {L"Directory", L"SubDirs", L"Files", L"Size (KB)", L"Proportion"};
    const int widths[] = {300, 100, 100, 180, 560};
    for (int i = 0; i < 5; ++i) {
        REPORTCOLUMN c;
        c.nFormat = i == 3 ? 0x4001 : 0x4000;
        c.nWidth = widths[i];
        c.pszText = captions[i];
        pList->InsertColumn(i, c);
        pList->ShowColumn(i, i);
    }
    std::mt19937_64 rng(42);
    const auto add = [&](const std::wstring& name, LPARAM kind, const std::wstring& size) {
        const int nItem = pList->InsertItem(pList->GetItemCount(), name.c_str());
        pList->SetItemText(nItem, 1, L"3");
        pList->SetItemText(nItem, 2, L"17");
        pList->SetItemText(nItem, 3, size.c_str());
        REPORTITEM it;
        it.nMask = RCIF_PARAM | RCIF_VALUE;
        it.iItem = nItem;
        it.iSubItem = 4;
        it.lParam = kind;
        it.nValue = 1;
        pList->SetItem(it);
    };
    for (int i = 0; i < nRows; ++i) {
        const unsigned long long kb = rng() % 4000000ULL;
        wchar_t buf[64];
        std::swprintf(buf, 64, L"%llu.%03llu", kb, rng() % 1000ULL);
        add(L"folder" + std::to_wstring(rng() % 1000000ULL), RC_ROWKIND_BAR, buf);
    }
    add(RC_SEPARATOR_TEXT, RC_ROWKIND_SEPARATOR, L"");
    add(L"Selected folder", RC_ROWKIND_BAR, L"12.000");
    add(L"Total", RC_ROWKIND_TOTAL, L"99999999999.000");
    return pList;
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

struct Figures {
    double sortMs = 0;
    double shiftEndMs = 0;
};

Figures Measure(HWND hParent, int nRows, int nRepeats)
{
    Figures best{1e30, 1e30};
    for (int k = 0; k < nRepeats; ++k) {
        auto pList = MakeList(hParent, nRows);
        PumpMessages();
        double t0 = Now();
        pList->SortItems(3, TRUE); // the rows arrive unsorted, as from a scan
        best.sortMs = std::min(best.sortMs, (Now() - t0) * 1000.0);

        pList->SortItems(0, TRUE);
        BYTE keys[256] = {};
        ::SetKeyboardState(keys);
        pList->SendMessage(WM_KEYDOWN, VK_DOWN); // row 0 focused and selected
        keys[VK_SHIFT] = 0x80;
        ::SetKeyboardState(keys);
        t0 = Now();
        pList->SendMessage(WM_KEYDOWN, VK_END);
        best.shiftEndMs = std::min(best.shiftEndMs, (Now() - t0) * 1000.0);
        keys[VK_SHIFT] = 0;
        ::SetKeyboardState(keys);
        if (static_cast<int>(pList->GetSelectedItems().size()) != pList->GetItemCount())
            std::printf("warning: Shift+End selected %zu of %d rows\n", pList->GetSelectedItems().size(),
                        pList->GetItemCount());
        pList->DestroyWindow();
        PumpMessages();
    }
    return best;
}

} // namespace

int main()
{
    HWND hParent = MakeBenchParent(L"TvBenchInteractionParent");
    const Figures small = Measure(hParent, 10000, 5);
    const Figures large = Measure(hParent, 100000, 3);
    std::printf("rows     sort by size (ms)   Shift+End from row 0 (ms)\n");
    std::printf("10,000   %10.1f          %10.1f\n", small.sortMs, small.shiftEndMs);
    std::printf("100,000  %10.1f          %10.1f\n", large.sortMs, large.shiftEndMs);
    std::printf("ratio    %10.1f          %10.1f   (goals: within 15x and 12x)\n", large.sortMs / small.sortMs,
                large.shiftEndMs / small.shiftEndMs);
    ::DestroyWindow(hParent);
    return 0;
}
