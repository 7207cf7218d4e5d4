// The whole program in the test process, started as a user starts it and
// driven through its own message loop: the fixture of the end-to-end tests.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "base/hook.h"
#include "foldertree/dirtreeview.h"
#include "framework/doctemplate.h"
#include "framework/document.h"
#include "framework/messagebox.h"
#include "results/tallvaneview.h"
#include "scan/scanseams.h"
#include "shell/mainframe.h"
#include "shell/tallvaneapp.h"
#include "support/testsupport.h"

// One running program: started with the given arguments, closed on destruction.
class RunningApp {
public:
    explicit RunningApp(std::vector<std::wstring> args)
    {
        m_app.m_testArguments = std::move(args);
        m_bStarted = m_app.InitInstance();
        s_pCurrent = this;
    }
    ~RunningApp()
    {
        Close();
        if (s_pCurrent == this)
            s_pCurrent = m_pPrevious;
    }
    // The program started last that still runs (for helpers given no RunningApp).
    static RunningApp& Current() { return *s_pCurrent; }

    bool Started() const { return m_bStarted; }
    CTallvaneApp& App() { return m_app; }
    CMainFrame& Frame() { return *static_cast<CMainFrame*>(m_app.m_pMainWnd); }
    CTallvaneView& Results() { return *Frame().GetResultsView(); }
    CDirTreeView& Tree() { return *Frame().GetTreeView(); }

    void Idle() { m_app.OnIdle(0); }
    void Command(UINT nID) { Frame().SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    bool WaitForStatus(const std::wstring& text, DWORD ms = 60000)
    {
        return testsupport::PumpUntil([&] { return Frame().GetStatusText() == text; }, ms);
    }
    // Until the folder chosen last is shown: a walk of it has finished, or
    // it was shown from a kept scan.
    bool WaitForShown(DWORD ms = 60000)
    {
        return testsupport::PumpUntil(
            [&] {
                const std::wstring text = Frame().GetStatusText();
                return !Frame().IsScanning() &&
                       (text.rfind(L"Scan finished", 0) == 0 || text.rfind(L"From the scan of ", 0) == 0);
            },
            ms);
    }
    // Runs the message loop until the program ends by itself; false when it did not.
    bool RunUntilQuit(DWORD ms = 10000)
    {
        const ULONGLONG end = ::GetTickCount64() + ms;
        while (::GetTickCount64() < end) {
            MSG msg;
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                continue;
            }
            if (!m_app.PumpMessage()) {
                m_bClosed = true;
                m_app.ExitInstance();
                return true;
            }
        }
        return false;
    }
    // A key pressed as the user presses it: the key message goes to the focused
    // window through the program's own loop (PreTranslateMessage, accelerators).
    void PressKey(UINT vk, BYTE fModifiers = 0)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        const BYTE saved[3] = {keys[VK_CONTROL], keys[VK_SHIFT], keys[VK_MENU]};
        keys[VK_CONTROL] = (fModifiers & FCONTROL) ? 0x80 : 0;
        keys[VK_SHIFT] = (fModifiers & FSHIFT) ? 0x80 : 0;
        keys[VK_MENU] = (fModifiers & FALT) ? 0x80 : 0;
        ::SetKeyboardState(keys);
        HWND hTarget = ::GetFocus() ? ::GetFocus() : Frame().m_hWnd;
        const bool bAlt = (fModifiers & FALT) != 0;
        ::PostMessageW(hTarget, bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, bAlt ? (1 | (1 << 29)) : 1);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
            m_app.PumpMessage();
        keys[VK_CONTROL] = saved[0];
        keys[VK_SHIFT] = saved[1];
        keys[VK_MENU] = saved[2];
        ::SetKeyboardState(keys);
    }
    CDocument* Document()
    {
        return static_cast<CSingleDocTemplate*>(m_app.GetDocTemplate())->GetDocument();
    }
    void Close()
    {
        if (!m_bStarted || m_bClosed)
            return;
        m_bClosed = true;
        if (m_app.m_pMainWnd && m_app.m_pMainWnd->m_hWnd)
            m_app.m_pMainWnd->SendMessage(WM_CLOSE);
        while (m_app.PumpMessage()) {
        }
        m_app.ExitInstance();
    }

private:
    CTallvaneApp m_app;
    bool m_bStarted = false;
    bool m_bClosed = false;
    RunningApp* m_pPrevious = s_pCurrent;
    static inline RunningApp* s_pCurrent = nullptr;
};

// The folder list of the program running now, reached through its results view.
inline CResultsList& ReportList()
{
    return RunningApp::Current().Results().ReportList();
}

// The end-to-end tests' fixture: the program's registry key is gone before
// and after each test, and the walker's warnings join the captured boxes
// instead of blocking the worker.
class RunningAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::DeleteAppRegistry();
        testsupport::TakeCapturedBoxes();
    }
    void TearDown() override { testsupport::DeleteAppRegistry(); }

    const CHook<scanseams::WarningBoxFn>::CGuard m_warnings = scanseams::WarningBoxHook().Install(
        [](const std::wstring& text, const std::wstring&, UINT type) { return AfxMessageBox(text, type); });

    // alpha\inner\a.bin (3 MB), beta\b.bin (1 MB) and top.bin (2 KB).
    static void MakeTree(const testsupport::TempDir& dir)
    {
        dir.MakeDir(L"alpha\\inner");
        dir.MakeDir(L"beta");
        dir.MakeFile(L"alpha\\inner\\a.bin", 3 << 20);
        dir.MakeFile(L"beta\\b.bin", 1 << 20);
        dir.MakeFile(L"top.bin", 2048);
    }

    // 3,000 empty folders three levels deep: a scan of it still runs when
    // the test acts on it.
    static void MakeBigTree(const testsupport::TempDir& big)
    {
        for (int i = 0; i < 30; ++i)
            for (int j = 0; j < 10; ++j)
                for (int k = 0; k < 10; ++k)
                    big.MakeDir(L"d" + std::to_wstring(i) + L"\\e" + std::to_wstring(j) + L"\\f" + std::to_wstring(k));
    }
};
