// The worker's thread procedure: the end message, the job's destruction, the
// failure box, an abort during the walker's real warning box, and a walk whose
// depth does not depend on the thread's stack.
#include <gtest/gtest.h>

#include <string>

#include "base/tvmessages.h"
#include "framework/handles.h"
#include "scan/dirwalker.h"
#include "scan/scanfixture.h"
#include "scan/scanthread.h"
#include "support/testsupport.h"

using namespace scantest;

namespace {

// A message-only window standing in for the main frame.
struct FrameLog {
    int nFinished = 0;
    bool bJobDestroyedBeforeFinish = false;
    bool bJobDestroyed = false;
    DWORD dwSenderThread = 0;
};
FrameLog g_log;

LRESULT CALLBACK FrameProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SCANFINISHED) {
        ++g_log.nFinished;
        g_log.bJobDestroyedBeforeFinish = g_log.bJobDestroyed;
        g_log.dwSenderThread = ::GetWindowThreadProcessId(hWnd, nullptr);
        return 0;
    }
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

class CFakeFrame {
public:
    CFakeFrame()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &FrameProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TvScanTestFrame";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   wc.hInstance, nullptr);
    }
    ~CFakeFrame() { ::DestroyWindow(m_hWnd); }
    CFakeFrame(const CFakeFrame&) = delete;
    CFakeFrame& operator=(const CFakeFrame&) = delete;
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

// Starts the procedure on its own thread and delivers this thread's messages
// until it ends, as the view's stop does: the worker's send needs that.
DWORD RunScanThread(CRecordingJob* pJob, SIZE_T cbStack = 0, DWORD timeoutMs = 30000)
{
    const DWORD dwFlags = cbStack ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0;
    CKernelHandle hThread(::CreateThread(nullptr, cbStack, &ScanThreadProc, pJob, dwFlags, nullptr));
    if (!hThread)
        return 0xFFFFFFFF;
    testsupport::PumpUntil(
        [&] { return ::WaitForSingleObject(hThread.Get(), 0) == WAIT_OBJECT_0; }, timeoutMs);
    DWORD rc = STILL_ACTIVE;
    ::GetExitCodeThread(hThread.Get(), &rc);
    return rc;
}

CRecordingJob* NewJob(const std::wstring& path, HWND hFrame, std::vector<Row>* pRows)
{
    auto* pJob = new CRecordingJob(path);
    pJob->m_hWndFrame = hFrame;
    pJob->m_pDestroyed = &g_log.bJobDestroyed;
    // The job is gone once the thread ends; keep its rows outside it.
    pJob->m_pContext = pRows;
    pJob->m_pfnOnRow = [](CRecordingJob& job, const Row& row) {
        static_cast<std::vector<Row>*>(job.m_pContext)->push_back(row);
    };
    return pJob;
}

} // namespace

TEST(ScanThreadProc, WalksThenSendsFinishedThenDestroysTheJob)
{
    testsupport::TempDir dir;
    dir.MakeDir(L"A");
    dir.MakeFile(L"A\\a", 10);
    CFakeFrame frame;
    g_log = FrameLog{};
    std::vector<Row> rows;
    EXPECT_EQ(RunScanThread(NewJob(dir.Path(), frame.Get(), &rows)), 0u);
    EXPECT_EQ(rows.size(), 4u) << Describe(rows);
    EXPECT_EQ(g_log.nFinished, 1);
    EXPECT_FALSE(g_log.bJobDestroyedBeforeFinish);
    EXPECT_TRUE(g_log.bJobDestroyed);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST(ScanThreadProc, EndsOfEveryKindStillSendFinished)
{
    struct Case {
        const char* why;
        bool bMissingNative;
        bool bAbort;
        bool bMissingFolder;
        size_t nFailureBoxes;
        size_t nWarnings;
    };
    const Case cases[] = {
        {"native calls missing", true, false, false, 1, 0},
        {"aborted", false, true, false, 0, 0},
        {"selected folder cannot be opened", false, false, true, 0, 1},
    };
    CFakeFrame frame;
    CWarningCapture warnings;
    testsupport::TempDir dir;
    dir.MakeDir(L"A");
    CKernelHandle hAbort(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        g_log = FrameLog{};
        testsupport::TakeCapturedBoxes();
        std::vector<Row> rows;
        {
            const auto module = scanseams::NativeModuleHook().Install(
                [&] { return std::wstring(c.bMissingNative ? L"tv-no-such-module.dll" : L""); });
            CRecordingJob* pJob =
                NewJob(c.bMissingFolder ? dir.Path() + L"\\gone" : dir.Path(), frame.Get(), &rows);
            pJob->m_hAbortEvent = hAbort.Get();
            if (c.bAbort)
                ::SetEvent(hAbort.Get());
            EXPECT_EQ(RunScanThread(pJob), 0u);
        }

        EXPECT_TRUE(rows.empty()) << Describe(rows);
        EXPECT_EQ(g_log.nFinished, 1);
        EXPECT_TRUE(g_log.bJobDestroyed);
        const auto boxes = testsupport::TakeCapturedBoxes();
        ASSERT_EQ(boxes.size(), c.nFailureBoxes);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].text, L"Operation failed");
            EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
        }
        EXPECT_EQ(warnings.Take().size(), c.nWarnings);
    }
}

namespace {

struct BoxSearch {
    HWND hBox = nullptr;
    size_t nBoxes = 0;
};

BOOL CALLBACK FindWarningBox(HWND hWnd, LPARAM lParam)
{
    wchar_t szClass[16] = {};
    wchar_t szCaption[64] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    ::GetWindowTextW(hWnd, szCaption, 64);
    if (std::wstring(szClass) == L"#32770" && std::wstring(szCaption) == L"Unable to open directory") {
        auto* pSearch = reinterpret_cast<BoxSearch*>(lParam);
        pSearch->hBox = hWnd;
        ++pSearch->nBoxes;
    }
    return TRUE;
}

BoxSearch WarningBoxesOf(DWORD dwThreadId)
{
    BoxSearch search;
    ::EnumThreadWindows(dwThreadId, &FindWarningBox, reinterpret_cast<LPARAM>(&search));
    return search;
}

} // namespace

// A close while the walker's real warning box is up: the box goes away by
// itself, the scan ends without another box or row, and nothing waits for a
// click. Two folders cannot be opened, so a walk that went on would show a
// second box.
TEST(ScanThreadProc, AbortClosesTheOpenWarningBoxAndEndsTheScan)
{
    testsupport::TempDir dir;
    dir.MakeDir(L"A");
    dir.MakeDir(L"D");
    CLockedFolders locked({dir.MakeDir(L"B 1"), dir.MakeDir(L"C 2")});
    ASSERT_TRUE(locked.Held());
    CKernelHandle hAbort(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    g_log = FrameLog{};
    std::vector<Row> rows;
    CRecordingJob* pJob = NewJob(dir.Path(), nullptr, &rows);
    pJob->m_hAbortEvent = hAbort.Get();
    DWORD dwThreadId = 0;
    CKernelHandle hThread(::CreateThread(nullptr, 0, &ScanThreadProc, pJob, 0, &dwThreadId));
    ASSERT_TRUE(hThread);
    const auto ended = [&] { return ::WaitForSingleObject(hThread.Get(), 0) == WAIT_OBJECT_0; };

    ASSERT_TRUE(testsupport::PumpUntil([&] { return WarningBoxesOf(dwThreadId).hBox || ended(); }, 60000));
    const BoxSearch first = WarningBoxesOf(dwThreadId);
    ASSERT_NE(first.hBox, nullptr) << "the scan ended without its warning box";
    ::SetEvent(hAbort.Get());
    size_t nMoreBoxes = 0;
    HWND hLastBox = first.hBox;
    const bool bEnded = testsupport::PumpUntil(
        [&] {
            const BoxSearch now = WarningBoxesOf(dwThreadId);
            if (now.hBox && now.hBox != hLastBox) {
                ++nMoreBoxes;
                hLastBox = now.hBox;
            }
            return ended();
        },
        10000);
    // Whatever the outcome, no box is left behind to hold up the tests.
    while (!ended()) {
        if (HWND hBox = WarningBoxesOf(dwThreadId).hBox)
            ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        testsupport::PumpUntil(ended, 200);
    }
    EXPECT_TRUE(bEnded) << "the scan waited for its warning box to be answered";
    EXPECT_EQ(nMoreBoxes, 0u);
    EXPECT_EQ(Meaningful(rows), std::vector<Row>{SubRow(L"A", 0, 0, 0)}) << Describe(rows);
    EXPECT_TRUE(g_log.bJobDestroyed);
}

TEST(ScanThreadProc, NullFrameWindowIsAllowed)
{
    testsupport::TempDir dir;
    g_log = FrameLog{};
    std::vector<Row> rows;
    EXPECT_EQ(RunScanThread(NewJob(dir.Path(), nullptr, &rows)), 0u);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_TRUE(g_log.bJobDestroyed);
}

// The walk's path lives on the heap: a tree 1,500 levels deep (a recursive
// walk with its buffers on the stack needs far more) is walked exactly on a
// thread with a 64 KiB stack. Its full paths are far beyond MAX_PATH, too.
// Deeper trees would be exact as well, but Wine's cost per open grows with the
// depth, so the test stays at this one.
TEST(ScanThreadProc, DeepTreeIsWalkedExactlyOnA64KiBStack)
{
    if (!HaveUnixSide())
        GTEST_SKIP() << "the deep chain is made from Wine's Linux side";
    constexpr int kDepth = 1500;
    testsupport::TempDir dir;
    dir.MakeFile(L"s", 1);
    CUnixRemoval removal(dir.Path());
    const std::string root = UnixPath(dir.Path());
    ASSERT_FALSE(root.empty());
    std::string chain;
    for (int i = 0; i < kDepth; ++i)
        chain += "/d";
    ASSERT_TRUE(RunShell("mkdir -p '" + root + chain + "' && printf xy > '" + root + chain + "/leaf'"));

    g_log = FrameLog{};
    std::vector<Row> rows;
    EXPECT_EQ(RunScanThread(NewJob(dir.Path(), nullptr, &rows), 64 * 1024, 300000), 0u);
    EXPECT_EQ(Meaningful(rows),
              (std::vector<Row>{SubRow(L"d", kDepth - 1, 1, 2),
                                Row{kSeparatorRowName, 0, 0, 0, RK_SEPARATOR}, SelectedRow(1, 1),
                                TotalRow(kDepth - 1, 2, 3)}))
        << Describe(rows);
}
