// Whole-program benchmark: the real application (its frame, panes, bars,
// resources and manifest, so visual styles too) started on a folder as the
// command line starts it, against the bare walk of the same folder in the
// same run. A second thread asks the frame for an answer every 20 ms the whole
// time; a message hook counts the paints; the interface thread's voluntary
// context switches (under Wine, its round trips to the server) are read from
// /proc when the scan starts and when it has finished. The program runs on the
// benchmark's first thread, as it does on its own.
// With --kept SUB, once the scan has finished the interface thread opens
// folder\SUB, which the finished scan holds, and times it until its rows are
// painted, against a bare walk of the same folder.
// With --open FILE the program is started on a scan file instead, as the
// command line opens one, and timed from its start until the file's scan is
// shown, against a bare read of the same file in the same run.
// Usage: bench_app <folder> [rounds] [--close-after SECONDS] [--trace] [--kept SUB]
//        bench_app --open FILE [rounds]   (see README.md)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "foldertree/dirtreeview.h"
#include "framework/messagebox.h"
#include "results/tallvaneview.h"
#include "scanjson/scanjsonreader.h"
#include "scan/scanseams.h"
#include "scan/scanthread.h"
#include "scan/threaddata.h"
#include "shell/mainframe.h"
#include "shell/tallvaneapp.h"
#include "support/barewalk.h"
#include "support/benchclock.h"
#include "support/threadswitches.h"

namespace {

// --- Yardsticks ----------------------------------------------------------------------------

// A bare enumeration of the folder's own entries, for the tree's expansion of
// it: a FindFirstFileW loop that only counts the sub-folders.
double BareEnumeration(const std::wstring& folder, int& nFolders)
{
    nFolders = 0;
    const double t0 = Now();
    WIN32_FIND_DATAW fd;
    const CFindHandle hFind(::FindFirstFileW((folder + L"\\*").c_str(), &fd));
    if (!hFind)
        return -1;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::wcscmp(fd.cFileName, L".") != 0 &&
            std::wcscmp(fd.cFileName, L"..") != 0)
            ++nFolders;
    } while (::FindNextFileW(hFind.Get(), &fd));
    return Now() - t0;
}

// --- What the interface thread does -------------------------------------------------------

// A message no window handles: posted to the frame, it asks the hook to take
// a sample on the interface thread.
const UINT g_nSampleRequest = ::RegisterWindowMessageW(L"TvBenchSampleRequest");
// Posted to the frame: open the --kept folder now and time it.
const UINT g_nOpenKept = ::RegisterWindowMessageW(L"TvBenchOpenKept");

struct UiSample {
    long long nSwitches = -1;
    double cpu = 0;
    int nRows = 0;
};

struct HookState {
    HWND hList = nullptr;
    int nListPaints = 0;
    int nPaints = 0;
    std::vector<UiSample> samples;
    HANDLE hUiThread = nullptr; // borrowed from RunProgram
    CMainFrame* pFrame = nullptr;
    std::wstring keptFolder;    // --kept: the folder to open from the finished scan
    double keptSeconds = -1;    // choosing it to its rows painted
    double keptListSeconds = -1; // the list's part: rows from the store, sorted and painted
    int nKeptRows = 0;
    double mapLayoutSeconds = -1;  // the treemap of the kept folder laid out, rendered and painted
    double mapRepaintSeconds = -1; // the slowest of five repaints from its kept pixels
    size_t nMapFiles = 0;
    std::wstring keptStatus;
};
HookState g_hook;

// With --trace the program runs in a copy of its message loop that times each
// dispatch and each idle update, and names those of 50 ms or more.
bool g_bTrace = false;

void TraceIfLong(double seconds, const MSG* pMsg)
{
    if (seconds < 0.050)
        return;
    if (!pMsg) {
        std::printf("  %4.0f ms in the idle update\n", seconds * 1000);
        return;
    }
    wchar_t cls[64] = L"the thread";
    if (pMsg->hwnd)
        ::GetClassNameW(pMsg->hwnd, cls, 64);
    std::printf("  %4.0f ms in message 0x%04x (wParam %llu) of %ls\n", seconds * 1000, pMsg->message,
                static_cast<unsigned long long>(pMsg->wParam), cls);
}

// The program's application object; the traced loop needs what the
// framework's own loop uses.
class CBenchApp : public CTallvaneApp {
public:
    using CTallvaneApp::IsIdleMessage;
    const MSG& CurrentMessage() const { return m_msgCur; }
};

// CWinApp::Run with a clock around each step.
int RunTraced(CBenchApp& app)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;) {
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            const double t = Now();
            const BOOL bMore = app.OnIdle(lIdleCount++);
            TraceIfLong(Now() - t, nullptr);
            if (!bMore)
                bIdle = FALSE;
        }
        // Waiting for a message is no work: the clock starts once one is there.
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            continue;
        const double t = Now();
        if (!app.PumpMessage())
            break;
        TraceIfLong(Now() - t, &app.CurrentMessage());
        if (app.IsIdleMessage(app.CurrentMessage())) {
            bIdle = TRUE;
            lIdleCount = 0;
        }
    }
    return app.ExitInstance();
}

// The rows of the program's list; 0 once its window is gone (the frame that
// held it may be gone too).
int ListRowCount()
{
    return g_hook.pFrame && ::IsWindow(g_hook.hList) ? g_hook.pFrame->GetResultsView()->ReportList().GetItemCount() : 0;
}

LRESULT CALLBACK GetMessageHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (pMsg->message == WM_PAINT) {
            ++g_hook.nPaints;
            if (pMsg->hwnd && pMsg->hwnd == g_hook.hList)
                ++g_hook.nListPaints;
        } else if (pMsg->message == g_nOpenKept && g_hook.pFrame) {
            const double t = Now();
            g_hook.pFrame->GetTreeView()->SelectPath(g_hook.keptFolder);
            ::UpdateWindow(g_hook.pFrame->m_hWnd);
            ::RedrawWindow(g_hook.pFrame->GetResultsView()->ReportList().m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            g_hook.keptSeconds = Now() - t;
            g_hook.nKeptRows = g_hook.pFrame->GetResultsView()->ReportList().GetItemCount();
            g_hook.keptStatus = g_hook.pFrame->GetStatusText();
            // The list's part alone: the same folder shown again from the
            // scan, without the tree's selection and expansion.
            const double tList = Now();
            g_hook.pFrame->GetResultsView()->ShowKeptFolder(g_hook.keptFolder);
            ::RedrawWindow(g_hook.pFrame->GetResultsView()->ReportList().m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            g_hook.keptListSeconds = Now() - tList;
            // The treemap of that folder: laid out and painted once, then
            // repainted (uncovered) from the pixels it keeps.
            CTreemapWnd& map = g_hook.pFrame->GetResultsView()->Treemap();
            if (map.HasMap()) {
                map.ShowContent(map.Content());
                const double tMap = Now();
                ::RedrawWindow(map.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                g_hook.mapLayoutSeconds = Now() - tMap;
                g_hook.mapRepaintSeconds = 0;
                for (int k = 0; k < 5; ++k) {
                    const double tRepaint = Now();
                    ::RedrawWindow(map.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                    g_hook.mapRepaintSeconds = std::max(g_hook.mapRepaintSeconds, Now() - tRepaint);
                }
                const CScanStore& store = *map.Content().pStore;
                RECT rcTile{};
                for (uint32_t i = 0; i < store.FileCount(); ++i)
                    g_hook.nMapFiles += map.Map().FileRect(i, rcTile) ? 1 : 0;
            }
        } else if (pMsg->message == g_nSampleRequest) {
            g_hook.samples.push_back({testsupport::MainThreadSwitches(), ThreadCpuSeconds(g_hook.hUiThread),
                                      ListRowCount()});
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// --- The second thread: pings, watches the status, closes -----------------------------------

struct Watch {
    HWND hFrame = nullptr;
    HWND hStatus = nullptr;
    double t0 = 0;               // the program's start
    double tShown = 0;           // its window shown (InitInstance returned)
    double closeAfter = -1;      // close this many seconds into the scan; -1: after it
    // Results
    double tScanning = -1;       // "Scanning" first seen
    double tFinished = -1;       // "Scan finished" (or "Scan aborted") seen
    double tCloseSent = -1;
    double tGone = -1;           // the frame's window no longer answers
    double longestAnswer = 0;    // the longest WM_NULL round trip while scanning
    double tLongest = 0;         // when it came back, seconds into the scan
    double longestAnswerAll = 0; // the same over the whole run
    int nPings = 0;
    bool bKeptAsked = false;
    bool bOpenFile = false;      // --open: a scan file's read stands for the scan
    std::atomic<bool> bStop{false};
};

std::wstring StatusText(HWND hStatus)
{
    wchar_t text[512] = {};
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(hStatus, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 60000,
                               &result))
        return L"";
    return text;
}

DWORD WINAPI WatchThread(LPVOID pParam)
{
    Watch& w = *static_cast<Watch*>(pParam);
    bool bClosed = false;
    while (!w.bStop) {
        const double t = Now();
        DWORD_PTR result = 0;
        if (!::SendMessageTimeoutW(w.hFrame, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result)) {
            w.tGone = Now() - w.t0; // the frame is gone
            break;
        }
        const double answer = Now() - t;
        ++w.nPings;
        w.longestAnswerAll = std::max(w.longestAnswerAll, answer);
        const bool bScanning = w.tScanning >= 0 && w.tFinished < 0;
        if (bScanning && answer > w.longestAnswer) {
            w.longestAnswer = answer;
            w.tLongest = Now() - w.t0 - w.tScanning;
        }
        if (!bClosed) {
            const std::wstring status = StatusText(w.hStatus);
            const wchar_t* pszStarted = w.bOpenFile ? L"Reading " : L"Scanning";
            if (w.tScanning < 0 && status.rfind(pszStarted, 0) == 0) {
                w.tScanning = Now() - w.t0;
                ::PostMessageW(w.hFrame, g_nSampleRequest, 0, 0);
            }
            const bool bEnded = w.bOpenFile ? status.rfind(L"From the scan file ", 0) == 0 ||
                                                  status == L"The scan file was not opened"
                                            : status.rfind(L"Scan finished", 0) == 0 || status == L"Scan aborted";
            if (w.tScanning >= 0 && w.tFinished < 0 && bEnded) {
                w.tFinished = Now() - w.t0;
                ::PostMessageW(w.hFrame, g_nSampleRequest, 0, 0);
            }
            // With --kept, the kept folder is opened once the scan has finished,
            // and the program closed once that is done.
            if (!g_hook.keptFolder.empty() && w.tFinished >= 0 && !w.bKeptAsked) {
                w.bKeptAsked = true;
                ::PostMessageW(w.hFrame, g_nOpenKept, 0, 0);
            }
            const bool bKeptDone = g_hook.keptFolder.empty() || g_hook.keptSeconds >= 0;
            const bool bCloseNow = w.closeAfter >= 0 ? w.tScanning >= 0 && Now() - w.t0 - w.tScanning >= w.closeAfter
                                                     : w.tFinished >= 0 && bKeptDone;
            if (bCloseNow) {
                w.tCloseSent = Now() - w.t0;
                ::PostMessageW(w.hFrame, WM_CLOSE, 0, 0);
                bClosed = true;
            }
        }
        const double spent = Now() - t;
        if (spent < 0.020)
            ::Sleep(static_cast<DWORD>((0.020 - spent) * 1000));
    }
    return 0;
}

struct Round {
    double walk = 0;
    double program = 0;   // start to "Scan finished"
    double scanning = 0;  // "Scanning" seen to "Scan finished"
    double open = 0;      // window shown to "Scanning": the tree reads and selects the folder
    double quit = 0;      // WM_CLOSE posted to the end of the message loop
    double gone = 0;      // WM_CLOSE posted to the window's end
    double longest = 0;   // longest answer while scanning
    double tLongest = 0;  // seconds into the scan
    double longestAll = 0;
    int nPings = 0;
    int nRows = 0;
    int nListPaints = 0;
    int nPaints = 0;
    long long nSwitches = -1; // of the interface thread, from "Scanning" to "Scan finished"
    double uiCpu = 0;
};

Round RunProgram(const std::wstring& folder, double closeAfter, bool bOpenFile = false)
{
    Round r;
    const std::wstring keptFolder = g_hook.keptFolder;
    g_hook = HookState{};
    g_hook.keptFolder = keptFolder;
    // A real handle of this thread, which the hook's samples read the CPU time of.
    CKernelHandle hUiThread;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), hUiThread.Put(), 0,
                      FALSE, DUPLICATE_SAME_ACCESS);
    g_hook.hUiThread = hUiThread.Get();
    const CWindowsHook hHook(::SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, ::GetCurrentThreadId()));

    Watch w;
    w.closeAfter = closeAfter;
    w.bOpenFile = bOpenFile;
    w.t0 = Now();
    double tQuit = 0;
    {
        CBenchApp app;
        app.m_testArguments = std::vector<std::wstring>{folder};
        if (!app.InitInstance()) {
            std::fprintf(stderr, "the program did not start\n");
            std::exit(1);
        }
        auto* pFrame = static_cast<CMainFrame*>(app.m_pMainWnd);
        g_hook.pFrame = pFrame;
        w.tShown = Now() - w.t0;
        w.hFrame = pFrame->m_hWnd;
        w.hStatus = ::GetDlgItem(w.hFrame, AFX_IDW_STATUS_BAR);
        g_hook.hList = g_hook.pFrame->GetResultsView()->ReportList().m_hWnd;
        const CKernelHandle hWatch(::CreateThread(nullptr, 0, WatchThread, &w, 0, nullptr));
        if (!hWatch) {
            std::fprintf(stderr, "no thread to watch the program\n");
            std::exit(1);
        }
        if (g_bTrace)
            RunTraced(app);
        else
            app.Run();
        tQuit = Now() - w.t0;
        w.bStop = true;
        ::WaitForSingleObject(hWatch.Get(), INFINITE);
    }

    r.quit = tQuit - w.tCloseSent;
    r.gone = w.tGone - w.tCloseSent;
    r.program = w.tFinished;
    r.scanning = w.tFinished - w.tScanning;
    r.open = w.tScanning - w.tShown;
    r.longest = w.longestAnswer;
    r.tLongest = w.tLongest;
    r.longestAll = w.longestAnswerAll;
    r.nPings = w.nPings;
    r.nListPaints = g_hook.nListPaints;
    r.nPaints = g_hook.nPaints;
    if (g_hook.samples.size() >= 2) {
        const UiSample& a = g_hook.samples[0];
        const UiSample& b = g_hook.samples[1];
        if (a.nSwitches >= 0 && b.nSwitches >= 0)
            r.nSwitches = b.nSwitches - a.nSwitches;
        r.uiCpu = b.cpu - a.cpu;
        r.nRows = b.nRows;
    }
    return r;
}

} // namespace

// --open FILE: the program started on a scan file, against a bare read of it.
int RunOpenRounds(const std::wstring& file, int nRounds)
{
    const auto boxes = MessageBoxHook().Install([](HWND, const std::wstring& text, const std::wstring&, UINT) {
        std::fprintf(stderr, "message box: %ls\n", text.c_str());
        return IDOK;
    });
    const auto bareRead = [&](double& mb) {
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        std::atomic<uint64_t> nTotal{0};
        CReadProgress progress;
        progress.pBytesTotal = &nTotal;
        const double t = Now();
        if (!ReadScanJson(file, pStore, info, progress, error)) {
            std::fprintf(stderr, "%ls\n", error.c_str());
            std::exit(1);
        }
        mb = static_cast<double>(nTotal) / 1e6;
        return Now() - t;
    };
    double mb = 0;
    std::printf("%ls\nwarm-up read: %.2f s", file.c_str(), bareRead(mb));
    std::printf(", %.1f MB\n\n%5s %8s %9s %9s %9s %9s %9s\n", mb, "round", "read s", "program s", "reading s",
                "beyond s", "longest", "(all) s");
    for (int i = 0; i < nRounds; ++i) {
        const double read = bareRead(mb);
        const Round r = RunProgram(file, -1, true);
        // "reading": "Reading" first seen to the scan shown; "beyond": how much
        // longer that took than the bare read; "longest": the longest answer
        // of the window while reading, "(all)" over the whole run (the scan
        // shown, the tree's root and the treemap laid out included).
        std::printf("%5d %8.2f %9.2f %9.2f %9.2f %9.3f %9.3f\n", i + 1, read, r.program, r.scanning,
                    r.scanning - read, r.longest, r.longestAll);
        std::fflush(stdout);
    }
    return 0;
}

int main()
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argc >= 3 && std::wstring(argv[1]) == L"--open") {
        const std::wstring file = argv[2];
        const int nRounds = argc >= 4 ? std::max(1, _wtoi(argv[3])) : 3;
        ::LocalFree(argv);
        return RunOpenRounds(file, nRounds);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_app <folder> [rounds] [--close-after SECONDS] [--trace]\n");
        return 1;
    }
    const std::wstring folder = argv[1];
    int nRounds = 3;
    double closeAfter = -1;
    for (int i = 2; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--trace")
            g_bTrace = true;
        else if (std::wstring(argv[i]) == L"--kept" && i + 1 < argc)
            g_hook.keptFolder = folder + L"\\" + argv[++i];
        else if (std::wstring(argv[i]) == L"--close-after" && i + 1 < argc)
            closeAfter = _wtof(argv[++i]);
        else
            nRounds = std::max(1, _wtoi(argv[i]));
    }
    ::LocalFree(argv);

    // A box must not stop the run: the walker's warnings and failures go to stderr.
    const auto warnings = scanseams::WarningBoxHook().Install([](const std::wstring& text, const std::wstring&, UINT) {
        std::fprintf(stderr, "walker warning: %ls\n", text.c_str());
        return IDOK;
    });
    const auto boxes = MessageBoxHook().Install([](HWND, const std::wstring& text, const std::wstring&, UINT) {
        std::fprintf(stderr, "message box: %ls\n", text.c_str());
        return IDOK;
    });

    int nRows = 0;
    std::printf("%ls\nwarm-up walk: %.2f s", folder.c_str(), BareWalk(folder, nRows));
    std::printf(", %d rows\n", nRows);
    int nFolders = 0;
    double enumeration = BareEnumeration(folder, nFolders);
    for (int i = 0; i < 4; ++i)
        enumeration = std::min(enumeration, BareEnumeration(folder, nFolders));
    std::printf("bare enumeration of its %d sub-folders: %.3f s (best of 5)\n", nFolders, enumeration);
    std::printf("\n%5s %8s %9s %7s %9s %9s %9s %7s %9s %11s %8s %8s %8s %8s\n", "round", "walk s", "program s", "ratio",
                "goal s", "longest", "(all) s", "pings", "list/all", "switches/row", "UI cpu", "gone s", "quit s", "open s");
    std::vector<Round> rounds;
    for (int i = 0; i < nRounds; ++i) {
        Round r;
        int n = 0;
        r.walk = BareWalk(folder, n);
        const double walk = r.walk;
        r = RunProgram(folder, closeAfter);
        r.walk = walk;
        rounds.push_back(r);
        const double perRow = r.nSwitches >= 0 && r.nRows > 0 ? static_cast<double>(r.nSwitches) / r.nRows : -1;
        char paints[32];
        std::snprintf(paints, sizeof(paints), "%d/%d", r.nListPaints, r.nPaints);
        std::printf("%5d %8.2f %9.2f %7.2f %9.2f %9.3f %9.3f %7d %9s %11.2f %8.2f %8.2f %8.2f %8.3f\n", i + 1,
                    r.walk, r.program, r.program / r.walk, 1.3 * r.walk + 1, r.longest, r.longestAll, r.nPings, paints,
                    perRow, r.uiCpu, r.gone, r.quit, r.open);
        if (!g_hook.keptFolder.empty()) {
            int nKeptWalkRows = 0;
            const double keptWalk = BareWalk(g_hook.keptFolder, nKeptWalkRows);
            std::printf("      kept folder %ls: %d rows shown and painted in %.1f ms (the list's part %.1f ms); "
                        "a bare walk of it %.1f ms (%.0fx)\n",
                        g_hook.keptFolder.c_str(), g_hook.nKeptRows, g_hook.keptSeconds * 1000,
                        g_hook.keptListSeconds * 1000, keptWalk * 1000,
                        g_hook.keptSeconds > 0 ? keptWalk / g_hook.keptSeconds : 0.0);
            if (g_hook.mapLayoutSeconds >= 0)
                std::printf("      its treemap (%zu files with a tile): laid out, rendered and painted in %.1f ms; "
                            "repainted from its pixels in at most %.1f ms (goal 20 ms)\n",
                            g_hook.nMapFiles, g_hook.mapLayoutSeconds * 1000, g_hook.mapRepaintSeconds * 1000);
        }
        std::fflush(stdout);
    }
    const Round& best = *std::min_element(rounds.begin(), rounds.end(),
                                          [](const Round& a, const Round& b) { return a.program < b.program; });
    std::printf("\nbest round: program %.2f s against the walk %.2f s (goal %.2f s: 1.3 x walk + 1 s); "
                "longest answer while scanning %.0f ms, %.1f s into the scan (goal under 100 ms); %d rows; %d paints of the list "
                "in %.1f s of scanning (%.1f a second)\n",
                best.program, best.walk, 1.3 * best.walk + 1, best.longest * 1000, best.tLongest, best.nRows, best.nListPaints,
                best.scanning, best.scanning > 0 ? best.nListPaints / best.scanning : 0.0);
    return 0;
}
