// tvwaitstatus.exe, which scripts/run uses to take its screenshot once a scan
// has finished, run against the program in this process.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "framework/handles.h"
#include "shell/runningapp.h"
#include "support/testsupport.h"

namespace {

// Runs the waiter for text with its own time limit, answering the messages it
// sends to this process's windows meanwhile; its exit code, or -1.
long RunWaiter(const std::wstring& text, int nSeconds, DWORD& msTaken)
{
    std::wstring cmd = L"\"" + testsupport::ProgramBesideTest(TV_WAITER_FROM_TEST) + L"\" \"" + text + L"\" " +
                       std::to_wstring(nSeconds);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return -1;
    CKernelHandle hProcess(pi.hProcess), hThread(pi.hThread);
    const ULONGLONG start = ::GetTickCount64();
    HANDLE h = hProcess.Get();
    while (::MsgWaitForMultipleObjects(1, &h, FALSE, 60000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        testsupport::PumpMessages();
    msTaken = static_cast<DWORD>(::GetTickCount64() - start);
    DWORD rc = 0;
    if (!::GetExitCodeProcess(h, &rc) || rc == STILL_ACTIVE)
        return -1;
    return static_cast<long>(rc);
}

using WaitStatusTest = RunningAppTest;

} // namespace

TEST_F(WaitStatusTest, TheWaiterFindsTheProgramWhoseCaptionNamesTheFolderShown)
{
    testsupport::TempDir dir;
    MakeTree(dir);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    // The caption starts with the folder: the bare title is nowhere.
    ASSERT_NE(run.Frame().GetWindowText(), L"Quenmoor KR-Tallvane");

    DWORD ms = 0;
    EXPECT_EQ(RunWaiter(L"Scan finished", 30, ms), 0);
    EXPECT_LT(ms, 15000u) << "the waiter saw the status at once, not after its time limit";
    // A text the status never shows: the waiter gives up after its limit.
    EXPECT_EQ(RunWaiter(L"Scan aborted", 1, ms), 1);
    // A final "*" takes any status that begins with the rest, and only such.
    EXPECT_EQ(RunWaiter(L"Scan fin*", 30, ms), 0);
    EXPECT_EQ(RunWaiter(L"Scan finished and more*", 1, ms), 1);
    EXPECT_EQ(RunWaiter(L"can finished*", 1, ms), 1);
}
