// The single-document template creating document, frame and view together;
// command-line processing; the profile's recent-file list; the standard
// commands of the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/doctemplate.h"
#include "framework/document.h"
#include "framework/frame.h"
#include "framework/handles.h"
#include "framework/view.h"
#include "framework/winapp.h"
#include "support/testsupport.h"
#include "framework/test_resource.h"

namespace {

// CTplFrame's constructor raises this and its destructor lowers it, so zero shows that the frame
// object deleted itself and did not just lose its window.
int g_nFramesAlive = 0;
int g_nInitialUpdates = 0;
// CTplDoc::OnOpenDocument sets this from the main window and its first pane, showing whether frame
// and view existed before the file was read.
HWND g_hMainAtOpen = nullptr;
CWnd* g_pPaneAtOpen = nullptr;

// What the box shown while a document opens does to the frame meanwhile.
enum class BoxDoes { Nothing, PostClose, DestroyFrame };
// CTplDoc::OnOpenDocument and the hooked box both read this, and it persists across tests, so a
// test that changes it resets it at its end.
BoxDoes g_boxDoes = BoxDoes::Nothing;

class CTplDoc : public CDocument {
    DECLARE_DYNCREATE(CTplDoc)
public:
    std::wstring m_strTitleAtNew;
    BOOL OnNewDocument() override
    {
        // It is captured before the base call, so the check sees the title the template gave the
        // document.
        m_strTitleAtNew = GetTitle();
        return CDocument::OnNewDocument();
    }
    // If g_boxDoes is not Nothing, the file is never read: a box is shown and success returned, so
    // the hooked box acts on the frame mid-opening.
    BOOL OnOpenDocument(const std::wstring& path) override
    {
        g_hMainAtOpen = AfxGetMainWnd();
        // The view is the main window's child with the first-pane id; with no main window this
        // stays null.
        g_pPaneAtOpen = g_hMainAtOpen ? CWnd::FromHandle(::GetDlgItem(g_hMainAtOpen, AFX_IDW_PANE_FIRST))
                                      : nullptr;
        if (g_boxDoes != BoxDoes::Nothing) {
            AfxMessageBox(L"Opened with a remark"); // a box whose modal loop runs
            return TRUE;
        }
        return CDocument::OnOpenDocument(path);
    }
};
IMPLEMENT_DYNCREATE(CTplDoc, CDocument)

class CTplFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTplFrame)
public:
    CTplFrame() { ++g_nFramesAlive; }
    ~CTplFrame() override { --g_nFramesAlive; }
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override
    {
        if (!CFrameWnd::PreCreateWindow(cs))
            return FALSE;
        cs.style &= ~FWS_TITLEMASK;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CTplFrame, CFrameWnd)

class CTplView : public CView {
    DECLARE_DYNCREATE(CTplView)
public:
    void OnInitialUpdate() override { ++g_nInitialUpdates; }
};
IMPLEMENT_DYNCREATE(CTplView, CView)

class CTplApp : public CWinApp {
public:
    explicit CTplApp(LPCWSTR lpszName = L"FwTest App") : CWinApp(lpszName) {}
    int m_nAbouts = 0;
    std::wstring m_strPrompted;
    // It returns m_strPrompted without showing a dialog; an empty string counts as cancelled, and
    // the open command then changes nothing.
    BOOL DoPromptFileName(std::wstring& path) override
    {
        path = m_strPrompted;
        return !path.empty();
    }
    // The about command is handled here, and everything else goes on to CWinApp's map.
    BEGIN_MSG_MAP(CTplApp)
        ON_COMMAND(57664, OnAppAbout)
    END_MSG_MAP_CHAIN(CWinApp)
    void OnAppAbout() { ++m_nAbouts; }

    void Register()
    {
        // The template creates document, frame and view from these run-time classes;
        // IDR_TEST_FRAME supplies the menu, accelerators and document string.
        AddDocTemplate(new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CTplDoc),
                                              RUNTIME_CLASS(CTplFrame), RUNTIME_CLASS(CTplView)));
    }
    // The static_cast relies on Register having added a CSingleDocTemplate before this is called.
    CSingleDocTemplate* Template() const { return static_cast<CSingleDocTemplate*>(GetDocTemplate()); }
};

// Runs the application's loop body until WM_QUIT; FALSE when it never came.
bool PumpUntilQuit(CWinApp& app)
{
    // The loop stops after 1000 rounds, and an empty queue waits at most 10 ms per round, so a
    // quit that never comes fails after roughly ten seconds instead of hanging.
    for (int i = 0; i < 1000; ++i) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        // PumpMessage returns FALSE on WM_QUIT, which is the only way out with true.
        if (!app.PumpMessage())
            return true;
    }
    return false;
}

bool QuitIsQueued()
{
    MSG msg;
    // The peek only looks for WM_QUIT and leaves it queued, so checking does not consume a quit
    // that a later pump expects.
    return ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

} // namespace

TEST(DocTemplateTest, FirstUseCreatesDocumentFrameAndViewTogether)
{
    testsupport::TempDir dir;
    const std::wstring file = dir.MakeFile(L"doc.txt", 3);
    g_nInitialUpdates = 0;
    CTplApp app;
    app.Register();
    CCommandLineInfo cmdInfo; // no argument: a new document
    // With no argument the command is FileNew, and ProcessShellCommand has the template build
    // document, frame and view.
    ASSERT_TRUE(app.ProcessShellCommand(cmdInfo));

    CSingleDocTemplate* pTemplate = app.Template();
    auto* pDoc = DynamicDowncast<CTplDoc>(pTemplate->GetDocument());
    ASSERT_NE(pDoc, nullptr);
    auto* pFrame = DynamicDowncast<CTplFrame>(app.m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pTemplate->GetFrame(), pFrame);
    auto* pView = DynamicDowncast<CTplView>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), pDoc);
    EXPECT_EQ(g_nInitialUpdates, 1);
    EXPECT_EQ(pDoc->m_strTitleAtNew, L"TestDoc"); // the template's document name
    // Resource 128's counterpart: menu, accelerators, caption from the string's
    // first field without the document (title bits cleared), not yet shown.
    EXPECT_NE(::GetMenu(*pFrame), nullptr);
    EXPECT_NE(app.m_hAccelTable, nullptr);
    EXPECT_EQ(pFrame->GetWindowText(), L"Test Frame");
    EXPECT_FALSE(::IsWindowVisible(*pFrame));
    std::wstring field;
    EXPECT_TRUE(pTemplate->GetDocString(field, CDocTemplate::regFileTypeName));
    EXPECT_EQ(field, L"Test Document");
    EXPECT_FALSE(pTemplate->GetDocString(field, CDocTemplate::filterExt));

    // Later openings reuse all three.
    EXPECT_EQ(app.OpenDocumentFile(file), pDoc);
    // The frame is the same and no second one is alive; reuse brings no further initial update
    // either.
    EXPECT_EQ(app.m_pMainWnd, pFrame);
    EXPECT_EQ(g_nFramesAlive, 1);
    EXPECT_EQ(g_nInitialUpdates, 1);
    EXPECT_EQ(pDoc->GetPathName(), file);

    // File-open command: the chosen path is opened and enters the recent list.
    app.LoadStdProfileSettings(0);
    // This is the path DoPromptFileName returns for the next open command.
    app.m_strPrompted = dir.MakeFile(L"other.txt", 1);
    pFrame->SendMessage(WM_COMMAND, 57601, 0);
    EXPECT_EQ(pDoc->GetPathName(), app.m_strPrompted);
    app.m_strPrompted.clear(); // cancelled: nothing happens
    pFrame->SendMessage(WM_COMMAND, 57601, 0);
    // The expected path is rebuilt from the directory, which shows the earlier file stayed open
    // through the cancel.
    EXPECT_EQ(pDoc->GetPathName(), dir.Path() + L"\\other.txt");

    // The about command travels from the frame to the application.
    pFrame->SendMessage(WM_COMMAND, 57664, 0);
    EXPECT_EQ(app.m_nAbouts, 1);

    // Exit closes the main window; the frame deletes itself and the loop ends.
    pFrame->SendMessage(WM_COMMAND, 57665, 0);
    EXPECT_TRUE(PumpUntilQuit(app));
    // A count of zero means the frame object itself was deleted, not only its window.
    EXPECT_EQ(g_nFramesAlive, 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(pTemplate->GetFrame(), nullptr);
    EXPECT_EQ(pTemplate->GetDocument(), pDoc); // the template still owns it
    app.m_hAccelTable = nullptr;
}

TEST(DocTemplateTest, OpeningFromTheCommandLineSeesTheMainWindow)
{
    testsupport::TempDir dir;
    const std::wstring file = dir.MakeFile(L"start.txt", 3);
    // Earlier captures are emptied so that the count taken in the failing case covers that opening
    // alone.
    testsupport::TakeCapturedBoxes();
    {
        CTplApp app;
        app.Register();
        CCommandLineInfo cmdInfo;
        cmdInfo.ParseArguments({file});
        // It is cleared so the check below cannot pass on a value left by an earlier test.
        g_hMainAtOpen = nullptr;
        ASSERT_TRUE(app.ProcessShellCommand(cmdInfo));
        ASSERT_NE(app.m_pMainWnd, nullptr);
        // Equal handles show that m_pMainWnd was already set, and the view made, when the document
        // began loading.
        EXPECT_EQ(g_hMainAtOpen, app.m_pMainWnd->m_hWnd);
        EXPECT_NE(DynamicDowncast<CTplView>(g_pPaneAtOpen), nullptr);
        EXPECT_EQ(app.Template()->GetDocument()->GetPathName(), file);
        app.m_pMainWnd->SendMessage(WM_CLOSE);
        EXPECT_TRUE(PumpUntilQuit(app));
        EXPECT_EQ(g_nFramesAlive, 0);
        app.m_hAccelTable = nullptr;
    }
    {
        // A first opening that fails leaves no frame, no main window and no quit request.
        CTplApp app;
        app.Register();
        CCommandLineInfo cmdInfo;
        cmdInfo.ParseArguments({dir.Path() + L"\\missing.txt"});
        EXPECT_FALSE(app.ProcessShellCommand(cmdInfo));
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(app.Template()->GetDocument(), nullptr);
        EXPECT_EQ(g_nFramesAlive, 0);
        EXPECT_FALSE(QuitIsQueued());
        EXPECT_EQ(testsupport::TakeCapturedBoxes().size(), 1u);
        app.m_hAccelTable = nullptr;
    }
}

TEST(DocTemplateTest, ACloseFromTheLoopOfABoxWaitsUntilTheOpeningIsDone)
{
    // The box runs a message loop, as a modal box does, which dispatches what
    // arrives meanwhile: a close posted to the frame, or a frame destroyed outright.
    const auto box = MessageBoxHook().Install([](HWND hOwner, const std::wstring&,
                                                 const std::wstring&, UINT) {
        // hOwner is destroyed outright instead of being sent a close, which ends the frame while
        // OnOpenDocument is still running.
        if (g_boxDoes == BoxDoes::DestroyFrame)
            ::DestroyWindow(hOwner);
        else
            ::PostMessageW(hOwner, WM_CLOSE, 0, 0);
        MSG msg;
        // Everything queued is drained and dispatched, so a posted close reaches the frame during
        // the opening, as it would under a real modal box.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam)); // as a real box does
                break;
            }
            ::DispatchMessageW(&msg);
        }
        return IDOK;
    });
    testsupport::TempDir dir;
    const std::wstring file = dir.MakeFile(L"start.txt", 3);
    {
        g_boxDoes = BoxDoes::PostClose;
        CTplApp app;
        app.Register();
        CCommandLineInfo cmdInfo;
        cmdInfo.ParseArguments({file});
        g_nInitialUpdates = 0;
        ASSERT_TRUE(app.ProcessShellCommand(cmdInfo));
        // The close posted from the box was held until the opening finished, so the frame is still
        // the main window here.
        ASSERT_NE(app.m_pMainWnd, nullptr) << "the frame outlived the box";
        EXPECT_EQ(g_nInitialUpdates, 1);
        EXPECT_EQ(g_nFramesAlive, 1);
        // A later opening holds the close just as well.
        EXPECT_EQ(app.OpenDocumentFile(dir.MakeFile(L"later.txt", 1)), app.Template()->GetDocument());
        EXPECT_EQ(g_nFramesAlive, 1);
        EXPECT_TRUE(PumpUntilQuit(app)) << "the close comes once the opening is done";
        EXPECT_EQ(g_nFramesAlive, 0);
        app.m_hAccelTable = nullptr;
    }
    {
        g_boxDoes = BoxDoes::DestroyFrame;
        CTplApp app;
        app.Register();
        CCommandLineInfo cmdInfo;
        cmdInfo.ParseArguments({file});
        // Destroying the frame mid-opening makes ProcessShellCommand fail and leaves no main
        // window.
        EXPECT_FALSE(app.ProcessShellCommand(cmdInfo));
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(app.Template()->GetDocument(), nullptr) << "the document went with its frame";
        EXPECT_EQ(g_nFramesAlive, 0);
        // Unlike a first opening that fails before any frame exists, this one had a main window,
        // and a quit is expected after its destruction.
        EXPECT_TRUE(PumpUntilQuit(app));
        app.m_hAccelTable = nullptr;
    }
    // It is set back to Nothing so other tests' documents read their files normally.
    g_boxDoes = BoxDoes::Nothing;
}

TEST(CommandLineTest, TheFirstPlainArgumentIsThePathToOpen)
{
    // Each row is a whole command line, program name first; only the first argument after it that
    // is not a / or - switch counts, and an empty quoted one still means FileNew.
    const struct {
        const wchar_t* cmdLine;
        CCommandLineInfo::ShellCommand command;
        const wchar_t* path;
    } cases[] = {
        {L"KR-Tallvane.exe", CCommandLineInfo::FileNew, L""},
        {L"KR-Tallvane.exe C:\\Windows", CCommandLineInfo::FileOpen, L"C:\\Windows"},
        {L"\"C:\\a b\\KR-Tallvane.exe\" \"C:\\Program Files\\\"", CCommandLineInfo::FileOpen,
         L"C:\\Program Files\""},
        {L"KR-Tallvane.exe \"C:\\Program Files\" C:\\second", CCommandLineInfo::FileOpen,
         L"C:\\Program Files"},
        {L"KR-Tallvane.exe /nologo -x D:\\data", CCommandLineInfo::FileOpen, L"D:\\data"},
        {L"KR-Tallvane.exe \"\"", CCommandLineInfo::FileNew, L""},
        {L"", CCommandLineInfo::FileNew, L""},
    };
    for (const auto& c : cases) {
        CCommandLineInfo info;
        // In the third case the backslash before the last quote makes that quote part of the path,
        // so the path ends in a quote character.
        info.ParseArguments(CCommandLineInfo::SplitArguments(c.cmdLine));
        EXPECT_EQ(info.m_nShellCommand, c.command) << testsupport::WideToUtf8(c.cmdLine);
        EXPECT_EQ(info.m_strFileName, c.path) << testsupport::WideToUtf8(c.cmdLine);
    }
    // The process's own command line (the test runner's) parses without surprises.
    CWinApp app(L"Cmd");
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    // The runner's own arguments are not fixed, so the test checks only that the command is not
    // FileNothing.
    EXPECT_NE(info.m_nShellCommand, CCommandLineInfo::FileNothing);
}

class ProfileTest : public ::testing::Test {
protected:
    // The registry is wiped before and after each test, so no stored value carries over between
    // tests.
    void SetUp() override { testsupport::DeleteAppRegistry(); }
    void TearDown() override { testsupport::DeleteAppRegistry(); }

    // It writes any value type and byte count straight under HKEY_CURRENT_USER, creating the key
    // if needed, and returns the Win32 status, so tests can plant entries CWinApp never writes.
    static LONG WriteRaw(const std::wstring& sub, LPCWSTR name, DWORD type, const void* data, DWORD cb)
    {
        CRegKey key;
        LONG r = ::RegCreateKeyExW(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                   key.Put(), nullptr);
        if (r == ERROR_SUCCESS)
            r = ::RegSetValueExW(key.Get(), name, 0, type, static_cast<const BYTE*>(data), cb);
        return r;
    }
};

TEST_F(ProfileTest, RegistryKeyIsCompanyThenApplicationName)
{
    CWinApp app; // named by string 57344
    EXPECT_EQ(app.m_strAppName, L"Quenmoor KR-Tallvane");
    EXPECT_EQ(app.GetAppRegistryPath(), L"");
    EXPECT_FALSE(app.WriteProfileInt(L"S", L"n", 1)); // no key yet: nothing is written
    app.SetRegistryKey(L"Vellacort");
    EXPECT_EQ(app.GetAppRegistryPath(), L"Software\\Vellacort\\Quenmoor KR-Tallvane");

    EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"n", 42));
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"n", 7), 42u);
    EXPECT_TRUE(app.WriteProfileString(L"Settings", L"s", L"text"));
    EXPECT_EQ(app.GetProfileString(L"Settings", L"s"), L"text");
    // Wrong types and missing values read as the default.
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"s", 7), 7u);
    EXPECT_EQ(app.GetProfileString(L"Settings", L"n", L"def"), L"def");
    EXPECT_EQ(app.GetProfileString(L"Nowhere", L"x", L"def"), L"def");
    // A null string deletes the value, and the read afterwards gives its default.
    EXPECT_TRUE(app.WriteProfileString(L"Settings", L"s", nullptr));
    EXPECT_EQ(app.GetProfileString(L"Settings", L"s", L"gone"), L"gone");
}

TEST_F(ProfileTest, RecentFileListIsSavedAtExitAndLoadedAgain)
{
    const std::wstring key = L"Software\\Vellacort\\FwTest App\\Recent File List";
    {
        CTplApp app;
        app.SetRegistryKey(L"Vellacort");
        app.LoadStdProfileSettings(4);
        EXPECT_TRUE(app.GetRecentFileList().empty());
        // Each addition goes to the front of a four-entry list, so after five the oldest, C:\one,
        // has dropped off and C:\five leads.
        for (const wchar_t* p : {L"C:\\one", L"C:\\two", L"C:\\three", L"C:\\four", L"C:\\five"})
            app.AddToRecentFileList(p);
        // ExitInstance saves the list as File1 to File4, with File1 the most recent.
        app.ExitInstance();
    }
    {
        CTplApp app;
        app.SetRegistryKey(L"Vellacort");
        EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File1"), L"C:\\five");
        EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File4"), L"C:\\two");
        EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File5", L"none"), L"none");
        app.LoadStdProfileSettings(4);
        EXPECT_EQ(app.GetRecentFileList(),
                  (std::vector<std::wstring>{L"C:\\five", L"C:\\four", L"C:\\three", L"C:\\two"}));
        // A shorter list replaces the longer one whole.
        app.LoadStdProfileSettings(2);
        EXPECT_EQ(app.GetRecentFileList(), (std::vector<std::wstring>{L"C:\\five", L"C:\\four"}));
        app.ExitInstance();
        // Saving two entries removes the stored File3 rather than only rewriting File1 and File2.
        EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File3", L"none"), L"none");
    }
    {
        // An application that never loaded its profile writes nothing at exit.
        CTplApp app;
        app.SetRegistryKey(L"Vellacort");
        app.AddToRecentFileList(L"C:\\ignored");
        // Nothing was loaded, so nothing is saved, and File1 keeps what the previous application
        // wrote.
        app.ExitInstance();
        EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File1"), L"C:\\five");
    }
}

TEST_F(ProfileTest, DamagedRecentFileEntriesAreSkipped)
{
    const std::wstring key = L"Software\\Vellacort\\FwTest App\\Recent File List";
    const DWORD dw = 5;
    // A number where a string belongs is skipped.
    ASSERT_EQ(WriteRaw(key, L"File1", REG_DWORD, &dw, sizeof(dw)), ERROR_SUCCESS);
    const std::wstring huge(40000, L'x');
    // This is 40000 characters plus terminator, 80002 bytes, and it is skipped rather than cut
    // short.
    ASSERT_EQ(WriteRaw(key, L"File2", REG_SZ, huge.c_str(), static_cast<DWORD>((huge.size() + 1) * 2)),
              ERROR_SUCCESS);
    const wchar_t good[] = L"C:\\good";
    ASSERT_EQ(WriteRaw(key, L"File3", REG_SZ, good, sizeof(good)), ERROR_SUCCESS);
    const wchar_t dup[] = L"c:\\GOOD";
    // It differs from File3 only in letter case and is dropped as a duplicate.
    ASSERT_EQ(WriteRaw(key, L"File4", REG_SZ, dup, sizeof(dup)), ERROR_SUCCESS);
    // Stored without its terminating zero, and an odd byte count.
    const wchar_t raw[] = {L'C', L':', L'\\', L'r'};
    // Eight bytes of characters plus one stray byte, with no terminator.
    ASSERT_EQ(WriteRaw(key, L"File5", REG_SZ, raw, sizeof(raw) + 1), ERROR_SUCCESS);
    const wchar_t beyond[] = L"C:\\beyond";
    ASSERT_EQ(WriteRaw(key, L"File9", REG_SZ, beyond, sizeof(beyond)), ERROR_SUCCESS);

    CTplApp app;
    app.SetRegistryKey(L"Vellacort");
    app.LoadStdProfileSettings(4);
    EXPECT_EQ(app.GetRecentFileList(), std::vector<std::wstring>{L"C:\\good"});
    // File5 is outside the four entries loaded, yet a direct read still returns its four
    // characters, with the odd byte ignored.
    EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File5"), L"C:\\r");
}
