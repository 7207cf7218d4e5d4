// Results view benchmark: the scan of a folder with 100,000 immediate
// sub-folders, once with a row callback that does nothing and once as the
// program runs it (CTallvaneView::StartScan filling the report list of a
// visible view while this thread pumps messages), side by side, best of rounds.
// Usage: bench_resultsview <folder> [rounds]   (see README.md)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/tvmessages.h"
#include "framework/messagebox.h"
#include "framework/wnd.h"
#include "results/tallvaneview.h"
#include "scan/scanseams.h"
#include "scan/scanthread.h"
#include "scan/threaddata.h"
#include "support/barewalk.h"
#include "support/benchclock.h"

namespace {

constexpr int kSubFolders = 100000;
// Every sub-folder, the separator, "Selected folder" and "Total".
constexpr int kRows = kSubFolders + 3;

// root\d000000 .. root\d099999 and a marker that says the tree is complete.
bool MakeTree(const std::wstring& root)
{
    const std::wstring mark = root + L"\\complete.mark";
    if (::GetFileAttributesW(mark.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    std::printf("making %d folders under %ls ...\n", kSubFolders, root.c_str());
    std::fflush(stdout);
    ::CreateDirectoryW(root.c_str(), nullptr);
    wchar_t name[32];
    for (int i = 0; i < kSubFolders; ++i) {
        std::swprintf(name, 32, L"\\d%06d", i);
        if (!::CreateDirectoryW((root + name).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    HANDLE h = ::CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(h);
    return true;
}

// The main frame as far as the view needs one: takes WM_SCANFINISHED the way
// the program's frame does (the rows go in before the scan counts as finished).
class CBenchFrame : public CWnd {
public:
    BOOL Create()
    {
        RegisterWndClass(L"TvBenchFrame", 0, nullptr, nullptr);
        return CreateEx(0, L"TvBenchFrame", L"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1280, 900}, nullptr, 0);
    }
    CTallvaneView* m_pView = nullptr;
    int m_nFinished = 0;

    BEGIN_MSG_MAP(CBenchFrame)
        ON_MESSAGE(WM_SCANFINISHED, OnScanFinished)
    END_MSG_MAP_CHAIN(CWnd)

private:
    LRESULT OnScanFinished(WPARAM, LPARAM)
    {
        if (m_pView)
            m_pView->DeliverPendingRows();
        ++m_nFinished;
        return 0;
    }
};

// Where the user-interface thread's time went during one real scan.
struct UiBreakdown {
    double seconds = 0;       // wall clock, StartScan to the last row in the list
    double uiCpu = 0;         // CPU time of the user-interface thread meanwhile
    double rowsSeconds = 0;   // inside WM_SCANROWS (row delivery into the list)
    double paintSeconds = 0;  // inside WM_PAINT of any window
    double otherSeconds = 0;  // inside every other dispatched message
    int nWakeUps = 0;         // WM_SCANROWS messages
    int nTicks = 0;           // the view's timer messages
    int nPaints = 0;
    int nRows = 0;
};

// (b): the real thing. The previous scan's rows are removed before the clock
// starts: (a) has no earlier result to clear either.
UiBreakdown ViewScan(CBenchFrame& frame, const std::wstring& root)
{
    UiBreakdown r;
    frame.m_pView->ReportList().DeleteAllItems();
    const int nFinishedBefore = frame.m_nFinished;
    const double cpu0 = ThreadCpuSeconds();
    const double t0 = Now();
    frame.m_pView->StartScan(root);
    MSG msg;
    // Sent messages (WM_SCANFINISHED) are delivered inside GetMessageW; the
    // loop ends once that has been handled and the list holds every row.
    while (frame.m_nFinished == nFinishedBefore || frame.m_pView->ReportList().GetItemCount() < kRows) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        const double d0 = Now();
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        const double d = Now() - d0;
        if (msg.message == WM_SCANROWS) {
            r.rowsSeconds += d;
            ++r.nWakeUps;
        } else if (msg.message == WM_TIMER && msg.hwnd == frame.m_pView->m_hWnd) {
            // The view fetches rows on a timer while they keep coming.
            r.rowsSeconds += d;
            ++r.nTicks;
        } else if (msg.message == WM_PAINT) {
            r.paintSeconds += d;
            ++r.nPaints;
        } else {
            r.otherSeconds += d;
        }
    }
    r.seconds = Now() - t0;
    r.uiCpu = ThreadCpuSeconds() - cpu0;
    r.nRows = frame.m_pView->ReportList().GetItemCount();
    // The worker returns right after its last message; let it go before the next round.
    if (HANDLE hThread = frame.m_pView->GetThreadHandle())
        ::WaitForSingleObject(hThread, 10000);
    return r;
}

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
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_resultsview <folder> [rounds]\n");
        return 1;
    }
    const std::wstring root = argv[1];
    const int nRounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
    ::LocalFree(argv);

    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    // A warning of the walker or a box must not stop the run on a modal box.
    const auto warnings = scanseams::WarningBoxHook().Install(
        [](const std::wstring& text, const std::wstring&, UINT) {
            std::fprintf(stderr, "walker warning: %ls\n", text.c_str());
            return IDOK;
        });
    const auto failures = scanseams::FailureBoxHook().Install([](const std::wstring& text, UINT) {
        std::fprintf(stderr, "scan failure: %ls\n", text.c_str());
        return IDOK;
    });
    const auto boxes = MessageBoxHook().Install([](HWND, const std::wstring& text, const std::wstring&, UINT) {
        std::fprintf(stderr, "message box: %ls\n", text.c_str());
        return IDOK;
    });

    const double tMake = Now();
    if (!MakeTree(root)) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }
    std::printf("tree ready (%.1f s)\n", Now() - tMake);

    CBenchFrame frame;
    if (!frame.Create()) {
        std::fprintf(stderr, "cannot create the frame\n");
        return 1;
    }
    CModelDocument document; // keeps each finished scan, as the program's does
    auto* pView = new CTallvaneView;
    document.AddView(pView);
    if (!pView->Create(WS_VISIBLE, RECT{0, 0, 1260, 860}, frame.m_hWnd, 0xE900 + 1)) {
        std::fprintf(stderr, "cannot create the view\n");
        return 1;
    }
    ::SetWindowPos(pView->m_hWnd, nullptr, 0, 0, 1260, 860, SWP_NOZORDER);
    frame.m_pView = pView;
    // Shown, as in the program: invalidated rows are repainted while the scan runs.
    ::ShowWindow(frame.m_hWnd, SW_SHOW);
    ::UpdateWindow(frame.m_hWnd);
    PumpMessages();
    std::printf("list window visible: %s\n", ::IsWindowVisible(pView->ReportList().m_hWnd) ? "yes" : "no");

    // Warm the cache, and check the folder has the expected rows.
    int nRows = 0;
    std::printf("warm-up walk: %.2f s\n", BareWalk(root, nRows));
    std::fflush(stdout);
    if (nRows != kRows) {
        std::fprintf(stderr, "the walk reported %d rows, %d expected\n", nRows, kRows);
        return 1;
    }

    std::vector<double> nullSeconds;
    std::vector<UiBreakdown> viewRuns;
    std::printf("\n%5s %12s %12s %8s %9s %10s %10s %9s %8s %7s %7s\n", "round", "(a) null s", "(b) view s",
                "(b)/(a)", "UI cpu s", "rows s", "paint s", "other s", "wakeups", "ticks", "paints");
    for (int round = 0; round < nRounds; ++round) {
        int n = 0;
        const double a = BareWalk(root, n);
        const UiBreakdown b = ViewScan(frame, root);
        if (n != kRows || b.nRows != kRows)
            std::fprintf(stderr, "round %d: rows (a) %d, (b) %d, %d expected\n", round + 1, n, b.nRows, kRows);
        nullSeconds.push_back(a);
        viewRuns.push_back(b);
        std::printf("%5d %12.2f %12.2f %8.2f %9.2f %10.2f %10.2f %9.2f %8d %7d %7d\n", round + 1, a, b.seconds,
                    b.seconds / a, b.uiCpu, b.rowsSeconds, b.paintSeconds, b.otherSeconds, b.nWakeUps,
                    b.nTicks, b.nPaints);
        std::fflush(stdout);
    }

    const double a = *std::min_element(nullSeconds.begin(), nullSeconds.end());
    const UiBreakdown& b = *std::min_element(viewRuns.begin(), viewRuns.end(),
                                             [](const UiBreakdown& x, const UiBreakdown& y) {
                                                 return x.seconds < y.seconds;
                                             });
    std::printf("\nbest of %d rounds, %d rows (%d sub-folders)\n", nRounds, kRows, kSubFolders);
    std::printf("%-44s %9s %12s\n", "", "seconds", "rows/s");
    std::printf("%-44s %9.2f %12.0f\n", "(a) walk, row callback does nothing", a, kRows / a);
    std::printf("%-44s %9.2f %12.0f\n", "(b) StartScan filling the list", b.seconds, kRows / b.seconds);
    std::printf("ratio (b)/(a): %.2f   (goal: under 1.5)\n", b.seconds / a);
    std::printf("in (b): row delivery %.2f s in %d wake-ups and %d timer ticks (%.1f us/row), paint %.2f s "
                "in %d paints, UI thread CPU %.2f s\n",
                b.rowsSeconds, b.nWakeUps, b.nTicks, b.rowsSeconds * 1e6 / kRows, b.paintSeconds, b.nPaints,
                b.uiCpu);

    pView->StopScan();
    pView->DestroyWindow();
    frame.DestroyWindow();
    return 0;
}
