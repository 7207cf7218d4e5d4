// The whole program under a stream of thousands of rows: what the interface
// thread spends on them, how often the list repaints, whether the frame keeps
// answering, and how fast a close or a new folder ends such a scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/tvmessages.h"
#include "framework/handles.h"
#include "reportctrl/reportdefs.h"
#include "results/tallvaneview.h"
#include "shell/runningapp.h"
#include "support/reportcells.h"
#include "support/testsupport.h"
#include "support/threadswitches.h"

using testsupport::TempDir;

namespace {

// n empty sub-folders d0000 ... of dir.
void MakeFlatTree(const TempDir& dir, int n)
{
    wchar_t name[16];
    for (int i = 0; i < n; ++i) {
        std::swprintf(name, 16, L"d%04d", i);
        dir.MakeDir(name);
    }
}

// What the interface thread took from its queue: paints of the list and
// deliveries of rows to the view (the wake-up and the view's polling timer).
struct Retrievals {
    std::atomic<int> nListPaints{0};
    std::atomic<int> nDeliveries{0};
};
Retrievals g_seen;
// The list and the results view of the program the hooks watch; null until
// it has started.
HWND g_hList = nullptr;
HWND g_hView = nullptr;

LRESULT CALLBACK CountRetrievals(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && wParam == PM_REMOVE) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        if (msg.message == WM_PAINT && msg.hwnd == g_hList)
            ++g_seen.nListPaints;
        const bool bToView = msg.hwnd && msg.hwnd == g_hView;
        if (bToView && (msg.message == WM_SCANROWS || (msg.message == WM_TIMER && msg.wParam == 1)))
            ++g_seen.nDeliveries;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Counts the old rows a new scan empties away: the list reports each item it deletes.
std::atomic<int> g_nDeleted{0};
LRESULT CALLBACK CountDeletions(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION) {
        const CWPSTRUCT& cwp = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (cwp.message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(cwp.lParam)->code == RCN_DELETEITEM &&
            reinterpret_cast<const NMHDR*>(cwp.lParam)->hwndFrom == g_hList)
            ++g_nDeleted;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// A message hook on this thread, removed when the owner goes.
CWindowsHook ThreadHook(int idHook, HOOKPROC proc)
{
    return CWindowsHook(::SetWindowsHookExW(idHook, proc, nullptr, ::GetCurrentThreadId()));
}

// Another thread that asks the frame for an answer every 20 ms and keeps the
// longest wait, as a user's input would wait.
class CPinger {
public:
    explicit CPinger(HWND hFrame) : m_hFrame(hFrame)
    {
        m_hThread.Reset(::CreateThread(nullptr, 0, &CPinger::Run, this, 0, nullptr));
    }
    ~CPinger() { Stop(); }
    void Stop()
    {
        m_bStop = true;
        if (m_hThread) {
            // The answers come from the thread that waits here: keep it answering.
            HANDLE h = m_hThread.Get();
            while (::MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0)
                testsupport::PumpMessages();
            m_hThread.Reset();
        }
    }
    DWORD LongestMs() const { return m_nLongest; }
    int Answers() const { return m_nAnswers; }

private:
    static DWORD WINAPI Run(LPVOID p)
    {
        auto& self = *static_cast<CPinger*>(p);
        while (!self.m_bStop) {
            const ULONGLONG t = ::GetTickCount64();
            DWORD_PTR result = 0;
            if (!::SendMessageTimeoutW(self.m_hFrame, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result))
                break;
            self.m_nLongest = std::max<DWORD>(self.m_nLongest, static_cast<DWORD>(::GetTickCount64() - t));
            ++self.m_nAnswers;
            ::Sleep(20);
        }
        return 0;
    }
    HWND m_hFrame;
    CKernelHandle m_hThread;
    std::atomic<bool> m_bStop{false};
    std::atomic<DWORD> m_nLongest{0};
    std::atomic<int> m_nAnswers{0};
};

class AppLoadTest : public RunningAppTest {};

} // namespace

TEST_F(AppLoadTest, RowsReachTheListWithoutACallIntoTheWindowSystemEach)
{
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    testsupport::PumpMessages();
    const long long before = testsupport::MainThreadSwitches();
    if (before < 0)
        GTEST_SKIP() << "no /proc/thread-self here";

    constexpr int kRows = 2000;
    std::vector<ScanRow> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[static_cast<size_t>(i)].strName = L"folder " + std::to_wstring(i);
        rows[static_cast<size_t>(i)].nSize = static_cast<ULONGLONG>(i) << 20;
        rows[static_cast<size_t>(i)].nBarTotalBytes = static_cast<ULONGLONG>(i + 1) << 20;
    }
    // A delivery in the shown frame, the way the view's row timer makes one.
    run.Results().AppendRows(rows);
    const long long calls = testsupport::MainThreadSwitches() - before;

    EXPECT_EQ(kRows, ReportList().GetItemCount());
    // One layout of the scroll range for the whole delivery; per row, the
    // list used to redraw its scroll bar and invalidate every cell written.
    EXPECT_LT(calls, kRows / 10) << calls << " round trips for " << kRows << " rows";
    // The range covers every row once the delivery is in.
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    ASSERT_TRUE(::GetScrollInfo(ReportList().m_hWnd, SB_VERT, &si));
    EXPECT_EQ(kRows - 1, si.nMax);
}

TEST_F(AppLoadTest, AScanOfThousandsOfSubFoldersRepaintsPerDeliveryAndKeepsAnswering)
{
    TempDir dir;
    MakeFlatTree(dir, 3000);
    g_seen.nListPaints = 0;
    g_seen.nDeliveries = 0;
    const CWindowsHook hook = ThreadHook(WH_GETMESSAGE, CountRetrievals);
    ASSERT_TRUE(hook);

    RunningApp run({});
    ASSERT_TRUE(run.Started());
    g_hList = ReportList().m_hWnd;
    g_hView = run.Results().m_hWnd;
    testsupport::PumpMessages();
    g_seen.nListPaints = 0;
    CPinger pinger(run.Frame().m_hWnd);
    ASSERT_NE(run.App().OpenDocumentFile(dir.Path()), nullptr);
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished", 120000));
    pinger.Stop();

    EXPECT_EQ(3003, ReportList().GetItemCount());
    ASSERT_GT(g_seen.nDeliveries, 0);
    // A repaint follows a delivery; never one per row.
    EXPECT_LE(g_seen.nListPaints, g_seen.nDeliveries + 3)
        << g_seen.nListPaints << " paints, " << g_seen.nDeliveries << " deliveries";
    EXPECT_LT(g_seen.nListPaints, 3003 / 20);
    // The frame answered throughout; a generous bound: the point is that no
    // stretch of the scan holds the interface thread (it used to for seconds).
    EXPECT_GT(pinger.Answers(), 0);
    EXPECT_LT(pinger.LongestMs(), 2000u);
}

TEST_F(AppLoadTest, ACloseWithThousandsOfRowsQueuedEndsPromptly)
{
    TempDir dir;
    MakeFlatTree(dir, 4000);
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    testsupport::PumpMessages();
    ASSERT_NE(run.App().OpenDocumentFile(dir.Path()), nullptr);
    ASSERT_TRUE(run.Frame().IsScanning());
    // The interface thread looks away while the walker queues rows, then
    // the user closes the window: the click comes after the rows' wake-up.
    ::Sleep(2500);
    run.Frame().PostMessage(WM_CLOSE);
    // The view's destruction gives a worker one second to leave; the rows
    // still queued are not worth more than that.
    EXPECT_TRUE(run.RunUntilQuit(5000)) << "the close waited for the queued rows";
    EXPECT_FALSE(g_bScanRunning);
}

TEST_F(AppLoadTest, ANewFolderDuringAScanDropsTheOldScansQueuedRows)
{
    TempDir big;
    MakeFlatTree(big, 4000);
    TempDir small;
    MakeTree(small);
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    g_hList = ReportList().m_hWnd;
    testsupport::PumpMessages();
    ASSERT_NE(run.App().OpenDocumentFile(big.Path()), nullptr);
    ::Sleep(2500); // rows of the big scan pile up in the queue

    g_nDeleted = 0;
    const CWindowsHook hook = ThreadHook(WH_CALLWNDPROC, CountDeletions);
    ASSERT_TRUE(hook);
    ASSERT_NE(run.App().OpenDocumentFile(small.Path()), nullptr);
    // Only rows the list showed already go (none or a delivery's worth): the
    // thousands still queued are dropped, never appended, sorted and deleted.
    EXPECT_LT(g_nDeleted.load(), 500);
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    std::vector<std::wstring> names;
    for (int i = 0; i < ReportList().GetItemCount(); ++i)
        names.push_back(testsupport::CellText(ReportList(), i, 0));
    EXPECT_EQ(names.size(), 5u);
    EXPECT_TRUE(std::find(names.begin(), names.end(), L"alpha") != names.end());
    EXPECT_TRUE(std::find(names.begin(), names.end(), L"d0000") == names.end());
}
