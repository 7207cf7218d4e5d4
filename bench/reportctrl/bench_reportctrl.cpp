// Benchmark of the report list: the cost of appending one row as a scan does
// (InsertItem + four SetItem) at growing list sizes, and the cost of one full
// repaint of a 1280x800 list (WM_PRINTCLIENT into a DIB) at 1,000 and 100,000 rows.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "reportctrl/reportctrl.h"
#include "support/benchclock.h"

namespace {

// Builds a new 1280x800 report list under hParent with five columns. The caller owns it and must
// call DestroyWindow, as main does after each size.
std::unique_ptr<CReportCtrl> MakeList(HWND hParent)
{
    auto pList = std::make_unique<CReportCtrl>();
    const RECT rc{0, 0, 1280, 800};
    pList->Create(WS_VISIBLE, rc, hParent, 131);
    const struct {
        LPCWSTR text;
        UINT fmt;
        int width;
    } cols[] = {{L"Directory", 0x4000, 300}, {L"SubDirs", 0x4000, 100}, {L"Files", 0x4000, 100},
                {L"Size (MB)", 0x4001, 180},  {L"Proportion", 0x4000, 560}};
    // The count of 5 must match the number of entries in cols.
    for (int i = 0; i < 5; ++i) {
        REPORTCOLUMN c;
        c.nFormat = cols[i].fmt;
        c.nWidth = cols[i].width;
        c.pszText = cols[i].text;
        pList->InsertColumn(i, c);
        pList->ShowColumn(i, i);
    }
    // AppendRow gives column 4 values of n % 1000000, which lie in 0..999999, below this total.
    pList->SetBarTotal(1000000);
    return pList;
}

// One row as the results view's row callback writes it.
void AppendRow(CReportCtrl& list, int n)
{
    wchar_t name[64], text[64];
    std::swprintf(name, 64, L"Folder number %d", n);
    // Inserting at GetItemCount() appends at the end. The returned index is used for every
    // sub-item.
    const int nItem = list.InsertItem(list.GetItemCount(), name);
    // One REPORTITEM serves all four SetItem calls. pszText keeps pointing at text, so each
    // swprintf refills the buffer before its call. For n = 12345 the columns read "26", "189" and
    // "2345.345".
    REPORTITEM it;
    it.nMask = RCIF_TEXT;
    it.iItem = nItem;
    it.pszText = text;
    std::swprintf(text, 64, L"%d", n % 97);
    it.iSubItem = 1;
    list.SetItem(it);
    std::swprintf(text, 64, L"%d", n % 1013);
    it.iSubItem = 2;
    list.SetItem(it);
    std::swprintf(text, 64, L"%d.%03d", n % 5000, n % 1000);
    it.iSubItem = 3;
    list.SetItem(it);
    // The last call switches the mask to param and value only, so column 4 gets lParam 240 and a
    // numeric value and no text.
    it.nMask = RCIF_PARAM | RCIF_VALUE;
    it.iSubItem = 4;
    it.lParam = 240;
    it.nValue = static_cast<UINT>(n % 1000000);
    list.SetItem(it);
}

// Returns the mean milliseconds of one WM_PRINTCLIENT over nRepeats sends into a 32-bit DIB. The
// negative biHeight makes the DIB top-down. The first send is a warm-up and is not timed.
double RepaintMs(CReportCtrl& list, int nRepeats)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = 1280;
    bmi.bmiHeader.biHeight = -800;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    CMemDC dc(::CreateCompatibleDC(nullptr));
    CBitmap dib(::CreateDIBSection(dc.Get(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0));
    CSelectObject sel(dc.Get(), dib.Get());
    list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT); // warm-up
    const double t0 = Now();
    for (int i = 0; i < nRepeats; ++i)
        list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
    ::GdiFlush();
    return (Now() - t0) * 1000.0 / nRepeats;
}

// Drains the queue without blocking, unlike GetMessageW.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace

int main()
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    HWND hParent = MakeBenchParent(L"TvBenchParent");

    std::printf("Appending rows (InsertItem + 4 SetItem), 1280x800 list\n");
    std::printf("%10s %16s %22s\n", "rows", "mean us/row", "last 1000 rows us/row");
    const int sizes[] = {1000, 10000, 100000};
    double repaint1k = 0, repaint100k = 0;
    // Each size gets a new, empty list, so the times at 100,000 rows include none of the earlier
    // sizes' rows.
    for (int nRows : sizes) {
        auto pList = MakeList(hParent);
        const double t0 = Now();
        double tLast = t0;
        for (int i = 0; i < nRows; ++i) {
            // tLast is taken when 1000 rows remain, so the last column is the per-row cost of the
            // final 1000. At nRows 1000 this happens at i = 0, so both columns time nearly the
            // same span.
            if (i == nRows - 1000)
                tLast = Now();
            AppendRow(*pList, i);
            // Messages are pumped every 1024 rows (i = 1023, 2047, ...), so queued messages are
            // handled during the append loop.
            if ((i & 1023) == 1023)
                PumpMessages();
        }
        const double t1 = Now();
        // Times are in seconds, so multiplying by 1e6 and dividing by the row count gives
        // microseconds per row.
        std::printf("%10d %16.2f %22.2f\n", nRows, (t1 - t0) * 1e6 / nRows, (t1 - tLast) * 1e6 / 1000);
        std::fflush(stdout);
        // Repaints are timed only at 1000 and 100,000 rows. The 10,000-row list only measures
        // appending.
        if (nRows == 1000)
            repaint1k = RepaintMs(*pList, 50);
        if (nRows == 100000) {
            repaint100k = RepaintMs(*pList, 50);
            // Scrolled to the end: still only one page of rows is visited.
            pList->SendMessage(WM_VSCROLL, SB_BOTTOM);
            std::printf("full repaint at 100000 rows, scrolled to the bottom: %.2f ms\n",
                        RepaintMs(*pList, 50));
        }
        pList->DestroyWindow();
    }
    std::printf("full repaint (1280x800):   1000 rows %.2f ms   100000 rows %.2f ms\n", repaint1k,
                repaint100k);
    ::DestroyWindow(hParent);
    return 0;
}
