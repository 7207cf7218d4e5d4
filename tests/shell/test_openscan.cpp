// Scan files of ncdu, gdu or this program opened in the whole program: by the
// command line, File > Open scan and a drop; browsed under a root of their
// own like a kept scan; refused with a message when bad; stopped by Esc or
// Abort while read.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foldertree/treeseams.h"
#include "results/tallvaneview.h"
#include "scan/scanfixture.h"
#include "scanjson/scanjsonreader.h"
#include "shell/exportdialog.h"
#include "shell/openscandialog.h"
#include "shell/scanfilejob.h"
#include "shell/runningapp.h"
#include "support/reportcells.h"
#include "support/testsupport.h"

using testsupport::TempDir;

namespace {

class OpenScanTest : public RunningAppTest {};

// What ncdu writes of a server's /srv, made at 2026-12-16 12:00 UTC: folders'
// own sizes, a file system mounted below it (a link folder here), two folders
// whose names differ only in case.
const char kSrvScan[] = R"([1,2,{"progname":"ncdu","progver":"1.18","timestamp":1797422400},
[{"name":"/srv","asize":4096,"dsize":4096},
 {"name":"top.log","asize":1000,"dsize":4096},
 [{"name":"data","asize":4096,"dsize":4096},
  {"name":"big.bin","asize":3000000,"dsize":3002368},
  [{"name":"deep","asize":4096},{"name":"a.txt","asize":10,"dsize":4096}],
  [{"name":"Deep","asize":4096},{"name":"b.txt","asize":20,"dsize":4096}]],
 [{"name":"web","asize":4096},{"name":"index.html","asize":500,"dsize":4096}],
 {"name":"link","excluded":"otherfs"}
]])";

std::wstring WriteFile(const TempDir& dir, const std::wstring& name, const std::string& bytes)
{
    const std::wstring path = dir.Path() + L"\\" + name;
    FILE* pFile = ::_wfopen(path.c_str(), L"wb");
    if (pFile) {
        std::fwrite(bytes.data(), 1, bytes.size(), pFile);
        std::fclose(pFile);
    }
    return path;
}

// The texts of the tree's root items, drives first.
std::vector<std::wstring> RootTexts(CDirTreeCtrl& tree)
{
    std::vector<std::wstring> texts;
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        texts.push_back(tree.GetItemText(h));
    return texts;
}

// "name folders files bytes" of each row, in the list's order by name; the
// separator left out.
std::vector<std::string> Rows(CTallvaneView& view)
{
    std::vector<std::string> rows;
    for (const CTallvaneView::RowRecord& row : view.GetAllRows())
        if (row.nKind != RK_SEPARATOR)
            rows.push_back(testsupport::WideToUtf8(row.strName) + " " + std::to_string(row.nSubDirs) + " " +
                           std::to_string(row.nFiles) + " " + std::to_string(row.nBytes));
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::wstring Title(RunningApp& run)
{
    const std::wstring text = run.Frame().GetWindowText();
    return text.substr(0, text.find(L" \u2013 "));
}

int ItemNamed(const std::wstring& name)
{
    for (int i = 0; i < ReportList().GetItemCount(); ++i)
        if (const std::wstring* pName = ReportList().GetSubFolderName(i))
            if (*pName == name)
                return i;
    return -1;
}

// A drop of one path on the window, as the shell delivers it.
void DropOn(HWND hWnd, const std::wstring& path)
{
    const size_t cb = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL hMem = ::GlobalAlloc(GHND, cb);
    auto* pDrop = static_cast<DROPFILES*>(::GlobalLock(hMem));
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = TRUE;
    std::copy(path.begin(), path.end(), reinterpret_cast<wchar_t*>(pDrop + 1));
    ::GlobalUnlock(hMem);
    // The receiver gives the memory back (DragFinish).
    ::SendMessageW(hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(hMem), 0);
}

} // namespace

// ncdu's file on the command line: a root item of its own names path, maker
// and date; the list, going down and up, the path bar, a link and the views
// work from the file, under the paths it names; F5 says why it walks nothing;
// a save keeps the file's root name.
TEST_F(OpenScanTest, AFileOnTheCommandLineIsBrowsedLikeAKeptScan)
{
    TempDir dir;
    const std::wstring file = WriteFile(dir, L"srv.json", kSrvScan);
    RunningApp run({file});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"From the scan file " + file));
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());

    const std::vector<std::wstring> roots = RootTexts(run.Tree().m_wndTree);
    ASSERT_GE(roots.size(), 2u);
    EXPECT_EQ(roots.back().rfind(L"/srv (ncdu 1.18, 2026-12-16 ", 0), 0u) << testsupport::WideToUtf8(roots.back());
    EXPECT_EQ(Title(run), L"/srv");
    EXPECT_EQ(run.Frame().PathBar().GetPathText(), L"/srv");
    // The walk's rules: files only, folders' own sizes left out; the link a
    // folder (the total counts the folders below the rows, as a walk does).
    const std::vector<std::string> rootRows = {
        "Selected folder 0 1 1000", "Total 2 5 3001530", "data 2 3 3000030", "link 0 0 0", "web 0 1 500",
    };
    EXPECT_EQ(Rows(run.Results()), rootRows);

    // Down by the list, and into the case twin the path bar names exactly.
    ASSERT_TRUE(run.Results().OpenSubFolder(ItemNamed(L"data")));
    EXPECT_EQ(Title(run), L"/srv/data");
    EXPECT_EQ(Rows(run.Results()), (std::vector<std::string>{"Deep 0 1 20", "Selected folder 0 1 3000000",
                                                             "Total 0 3 3000030", "deep 0 1 10"}));
    EXPECT_TRUE(run.Frame().OpenTypedPath(L"/srv/data/Deep"));
    EXPECT_EQ(Rows(run.Results()), (std::vector<std::string>{"Selected folder 0 1 20", "Total 0 1 20"}));
    EXPECT_EQ(run.Tree().m_wndTree.GetItemText(run.Tree().m_wndTree.GetSelectedItem()), L"Deep");
    run.Command(ID_GO_UP);
    EXPECT_EQ(Title(run), L"/srv/data");
    // A link is shown as the file has it: nothing inside, and no walk.
    EXPECT_TRUE(run.Frame().OpenTypedPath(L"/srv/link"));
    EXPECT_FALSE(run.Frame().IsScanning());
    EXPECT_EQ(Rows(run.Results()), (std::vector<std::string>{"Selected folder 0 0 0", "Total 0 0 0"}));
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());

    // F5: a box, and nothing walked.
    EXPECT_TRUE(run.Frame().OpenTypedPath(L"/srv/data"));
    run.Command(ID_SCAN_REFRESH);
    EXPECT_FALSE(run.Frame().IsScanning());
    const auto boxes = testsupport::TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"/srv/data was read from " + file), std::wstring::npos)
        << testsupport::WideToUtf8(boxes[0].text);
    EXPECT_NE(boxes[0].text.find(L"cannot be scanned again"), std::wstring::npos);
    EXPECT_EQ(Title(run), L"/srv/data");

    // The largest files name their folders as the file does.
    run.Results().ShowPaneView(CTallvaneView::kLargestFilesView);
    CReportCtrl& largest = run.Results().LargestFilesList();
    ASSERT_EQ(largest.GetItemCount(), 3);
    EXPECT_EQ(testsupport::CellText(largest, 0, 0), L"big.bin");
    EXPECT_EQ(testsupport::CellText(largest, 0, 1), L"/srv/data");
    run.Results().ShowPaneView(CTallvaneView::kFoldersView);

    // Saved again, the branch is named as the file named it.
    const std::wstring saved = dir.Path() + L"\\data.json";
    std::wstring suggested;
    const CHook<SaveListDialogFn>::CGuard answer =
        SaveScanDialogHook().Install([&](HWND, const std::wstring& name, std::wstring& path) {
            suggested = name;
            path = saved;
            return TRUE;
        });
    run.Command(ID_FILE_SAVESCAN);
    EXPECT_EQ(suggested, L"data.json");
    std::shared_ptr<CScanStore> pRead;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(ReadScanJson(saved, pRead, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
    EXPECT_EQ(pRead->RootPath(), L"/srv/data");
    EXPECT_EQ(pRead->GetFolder(CScanStore::kRoot).nBytesBelow, 3000030u);
}

// A path typed that a scan file does not hold is told in a box that names
// the file; nothing is looked for on this computer's disks, the folder shown
// stays and the text stays selected in the path bar.
TEST_F(OpenScanTest, APathTheScanFileDoesNotHoldIsToldWithoutLookingAtTheDisk)
{
    TempDir dir;
    const std::wstring file = WriteFile(dir, L"srv.json", kSrvScan);
    RunningApp run({file});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"From the scan file " + file));
    size_t nListed = 0;
    const auto listings = treeseams::QueryObserverHook().Install(
        [&](treeseams::TreeQuery query, const std::wstring&) { nListed += query == treeseams::TreeQuery::ListBranch; });
    HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
    HWND hEdit = ::GetWindow(hCombo, GW_CHILD);
    for (const std::wstring typed : {L"/srv/nowhere", L"/srv/data/deep/nowhere", L"/srv/web/index.html"}) {
        const std::string what = testsupport::WideToUtf8(typed);
        ::SetWindowTextW(hCombo, typed.c_str());
        run.Idle();
        EXPECT_FALSE(::IsWindowEnabled(run.Frame().PathBar().GetDlgItem(IDC_SETPATH))) << what;
        ::PostMessageW(hEdit ? hEdit : hCombo, WM_KEYDOWN, VK_RETURN, 0);
        // Keys reach the bar through the program's own message loop.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            run.App().PumpMessage();
        const auto boxes = testsupport::TakeCapturedBoxes();
        ASSERT_EQ(boxes.size(), 1u) << what;
        EXPECT_EQ(boxes[0].text, typed + L"\n\nThe folder is not in the scan file " + file + L".") << what;
        EXPECT_EQ(Title(run), L"/srv") << what;
        EXPECT_EQ(run.Frame().PathBar().GetPathText(), typed) << what;
        EXPECT_FALSE(run.Frame().IsScanning()) << what;
        EXPECT_EQ(nListed, 0u) << what << ": no folder listed on disk";
    }
    EXPECT_EQ(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0), 0) << "nothing joined the history";
    // What it holds still opens so, also in other letters where the file has
    // no exact name: the path bar then names the folder shown. The "Set path"
    // button shows that the file holds it, as it shows a folder on disk.
    for (const wchar_t* held : {L"/srv/web", L"/srv/data/Deep", L"/srv/link/"}) {
        ::SetWindowTextW(hCombo, held);
        run.Idle();
        EXPECT_TRUE(::IsWindowEnabled(run.Frame().PathBar().GetDlgItem(IDC_SETPATH))) << testsupport::WideToUtf8(held);
    }
    EXPECT_TRUE(run.Frame().OpenTypedPath(L"/srv/data/Deep"));
    ::SetWindowTextW(hCombo, L"/srv/DATA");
    run.Idle();
    ::PostMessageW(hEdit ? hEdit : hCombo, WM_KEYDOWN, VK_RETURN, 0);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
        run.App().PumpMessage();
    EXPECT_EQ(Title(run), L"/srv/data");
    EXPECT_EQ(run.Frame().PathBar().GetPathText(), L"/srv/data");
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

// File > Open scan and a drop lead in too; two servers' "/srv" are two roots,
// and a path typed goes to the one shown last. A folder dropped is walked.
TEST_F(OpenScanTest, OpenScanAndADropLeadInAndEachFileHasItsOwnRoot)
{
    TempDir dir;
    const std::wstring first = WriteFile(dir, L"one.json", kSrvScan);
    const std::wstring second = WriteFile(dir, L"two.json",
                                          R"([1,0,{"progname":"gdu"},[{"name":"/srv"},
 [{"name":"data"},{"name":"only-here.bin","asize":77}]]])");
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    const size_t nDrives = RootTexts(run.Tree().m_wndTree).size();

    const CHook<OpenScanDialogFn>::CGuard answer = OpenScanDialogHook().Install([&](HWND, std::wstring& path) {
        path = first;
        return TRUE;
    });
    run.Command(ID_FILE_OPENSCAN);
    ASSERT_TRUE(run.WaitForStatus(L"From the scan file " + first));

    DropOn(run.Frame().m_hWnd, second);
    ASSERT_TRUE(run.WaitForStatus(L"From the scan file " + second));
    const std::vector<std::wstring> roots = RootTexts(run.Tree().m_wndTree);
    ASSERT_EQ(roots.size(), nDrives + 2);
    EXPECT_EQ(roots.back(), L"/srv (gdu)");
    EXPECT_TRUE(run.Frame().OpenTypedPath(L"/srv/data"));
    EXPECT_EQ(Rows(run.Results()), (std::vector<std::string>{"Selected folder 0 1 77", "Total 0 1 77"}));

    TempDir folder;
    MakeTree(folder);
    DropOn(run.Frame().m_hWnd, folder.Path());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    EXPECT_EQ(Title(run), folder.Path());
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

// A bad file is told in a box with its byte and reason; nothing of it shows,
// and the folder shown stays.
TEST_F(OpenScanTest, ABadFileIsToldAtItsByteAndNothingOfItShows)
{
    TempDir dir;
    TempDir shown;
    MakeTree(shown);
    RunningApp run({shown.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    const std::vector<std::wstring> rootsBefore = RootTexts(run.Tree().m_wndTree);
    const struct {
        const char* pszName;
        std::string bytes;
        const wchar_t* pszExpected;
    } cases[] = {
        {"empty.json", "", L"byte 0: "},
        {"cut.json", R"([1,2,{},[{"name":"/r"},{"name":"x","asi)", L"byte 39: "},
        {"slash.json", R"([1,2,{},[{"name":"/r"},{"name":"a/b"}]])", L"slash"},
        {"twice.json", R"([1,2,{},[{"name":"/r"},{"name":"x"},{"name":"x"}]])", L"second entry named \"x\""},
        {"version.json", R"([2,0,{},[{"name":"/r"}]])", L"major version 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::wstring file = WriteFile(dir, testsupport::Utf8ToWide(c.pszName), c.bytes);
        run.Frame().OpenScanFile(file);
        ASSERT_TRUE(run.WaitForStatus(L"The scan file was not opened"));
        const auto boxes = testsupport::TakeCapturedBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
        EXPECT_NE(boxes[0].text.find(file), std::wstring::npos) << testsupport::WideToUtf8(boxes[0].text);
        EXPECT_NE(boxes[0].text.find(c.pszExpected), std::wstring::npos) << testsupport::WideToUtf8(boxes[0].text);
        EXPECT_EQ(RootTexts(run.Tree().m_wndTree), rootsBefore);
        EXPECT_EQ(Title(run), shown.Path());
    }
}

// A long read shows how far it has come; Esc or Abort stops it, and nothing
// of it shows afterwards.
TEST_F(OpenScanTest, EscOrAbortStopsALongRead)
{
    TempDir dir;
    std::string text = R"([1,2,{},[{"name":"/big"})";
    for (int i = 0; i < 400000; ++i)
        text += ",{\"name\":\"file-number-" + std::to_string(i) + "\",\"asize\":1}";
    text += "]]";
    const std::wstring file = WriteFile(dir, L"big.json", text);
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    const std::vector<std::wstring> rootsBefore = RootTexts(run.Tree().m_wndTree);
    for (const bool bEsc : {true, false}) {
        SCOPED_TRACE(bEsc ? "Esc" : "Abort");
        run.Frame().OpenScanFile(file);
        EXPECT_EQ(run.Frame().GetStatusText().rfind(L"Reading " + file + L" \u2013 ", 0), 0u)
            << testsupport::WideToUtf8(run.Frame().GetStatusText());
        ASSERT_TRUE(run.Frame().IsReadingScanFile());
        if (bEsc)
            run.PressKey(VK_ESCAPE);
        else
            run.Command(ID_SCAN_ABORT);
        EXPECT_FALSE(run.Frame().IsReadingScanFile());
        EXPECT_EQ(run.Frame().GetStatusText(), L"Opening the scan file stopped");
        // The stopped read's own message, if it came, shows nothing.
        testsupport::PumpUntil([] { return false; }, 300);
        EXPECT_EQ(RootTexts(run.Tree().m_wndTree), rootsBefore);
        EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
    }
    // Read to its end, the same file shows.
    run.Frame().OpenScanFile(file);
    ASSERT_TRUE(run.WaitForStatus(L"From the scan file " + file));
    EXPECT_EQ(Rows(run.Results()),
              (std::vector<std::string>{"Selected folder 0 400000 400000", "Total 0 400000 400000"}));
}

namespace {

// A FIFO made from the Linux side, and a handle that reads and writes it, so
// that it has a writer that stays open: a read of it waits for bytes that
// never come, until the handle goes.
class CHeldFifo {
public:
    explicit CHeldFifo(const TempDir& dir) : m_path(dir.Path() + L"\\fifo")
    {
        if (!scantest::HaveUnixSide())
            return;
        m_unixPath = scantest::UnixPath(m_path);
        if (!scantest::RunShell("mkfifo '" + m_unixPath + "'"))
            return;
        m_hWriter.Reset(::CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      0, nullptr));
    }
    // Wine lists no FIFO, so the folder's own removal would leave it, and the
    // folder with it, behind in every later test's temporary folder.
    ~CHeldFifo()
    {
        m_hWriter.Reset();
        if (!m_unixPath.empty())
            scantest::RunShell("rm -f '" + m_unixPath + "'");
    }
    CHeldFifo(const CHeldFifo&) = delete;
    CHeldFifo& operator=(const CHeldFifo&) = delete;
    bool Made() const { return static_cast<bool>(m_hWriter); }
    const std::wstring& Path() const { return m_path; }
    // Readers still waiting get the end of the pipe.
    void Release() { m_hWriter.Reset(); }

private:
    std::wstring m_path;
    std::string m_unixPath;
    CFileHandle m_hWriter;
};

} // namespace

// A pipe or a device has no end to read to: it is refused with a box that
// says what it is, before a byte is read, from File > Open scan and from the
// command line alike (the command line said nothing of it before), and no
// other folder shows in its place.
TEST_F(OpenScanTest, APipeOrADeviceIsRefusedBeforeAnyRead)
{
    if (!scantest::HaveUnixSide())
        GTEST_SKIP() << "the FIFO is made from the Linux side of Wine";
    TempDir dir;
    CHeldFifo fifo(dir);
    ASSERT_TRUE(fifo.Made()) << "mkfifo from the Linux side";
    const struct {
        const char* what;
        std::wstring path;
        const wchar_t* pszExpected;
    } cases[] = {
        {"a FIFO with a writer", fifo.Path(), L"is a pipe"},
        {"the zero device", L"Z:\\dev\\zero", L"is a device"},
        {"NUL", L"\\\\.\\NUL", L"is a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool bCommandLine : {true, false}) {
            SCOPED_TRACE(bCommandLine ? "command line" : "File > Open scan");
            RunningApp run(bCommandLine ? std::vector<std::wstring>{c.path} : std::vector<std::wstring>{});
            ASSERT_TRUE(run.Started());
            if (!bCommandLine)
                run.Frame().OpenScanFile(c.path);
            ASSERT_TRUE(run.WaitForStatus(L"The scan file was not opened", 20000))
                << testsupport::WideToUtf8(run.Frame().GetStatusText());
            const auto boxes = testsupport::TakeCapturedBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
            EXPECT_NE(boxes[0].text.find(c.pszExpected), std::wstring::npos) << testsupport::WideToUtf8(boxes[0].text);
            // The box gone, the focus comes back to the window, as the
            // system gives it back; the tree has nothing chosen for it.
            ::SetFocus(run.Frame().m_hWnd);
            run.Idle();
            testsupport::PumpMessages();
            EXPECT_FALSE(run.Frame().IsScanning());
            EXPECT_EQ(run.Frame().GetStatusText(), L"The scan file was not opened");
            EXPECT_EQ(run.Tree().GetSelectedPath(), L"");
            EXPECT_TRUE(Rows(run.Results()).empty());
        }
    }
}

// A read that the system holds for ever (a pipe's, a server's that does not
// answer) cannot keep Esc, Abort or the window's close from working: the
// worker is let go, and the window goes on or the program ends.
TEST_F(OpenScanTest, AReadThatNeverEndsStopsTheProgramNeither)
{
    if (!scantest::HaveUnixSide())
        GTEST_SKIP() << "the FIFO is made from the Linux side of Wine";
    TempDir dir;
    CHeldFifo fifo(dir);
    ASSERT_TRUE(fifo.Made()) << "mkfifo from the Linux side";
    const std::wstring file = WriteFile(dir, L"srv.json", kSrvScan);
    // The worker reads the pipe in place of the file, and says when it waits.
    auto pWaiting = std::make_shared<std::atomic<int>>(0);
    const auto reader = ReadScanFileHook().Install(
        [pWaiting, pipe = fifo.Path()](const std::wstring&, std::shared_ptr<CScanStore>&, CScanJsonInfo&,
                                       const CReadProgress&, std::wstring& error) {
            CFileHandle hPipe(::CreateFileW(pipe.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
            ++*pWaiting;
            char byte = 0;
            DWORD nGot = 0;
            ::ReadFile(hPipe.Get(), &byte, 1, &nGot, nullptr);
            error = L"the pipe ended";
            return false;
        });
    const struct {
        const char* what;
        UINT nCommand; // 0: Esc; IDCANCEL: the window closed
    } cases[] = {{"Esc", 0}, {"Abort", ID_SCAN_ABORT}, {"closing the window", IDCANCEL}};
    int nStarted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunningApp run({});
        ASSERT_TRUE(run.Started());
        run.Frame().OpenScanFile(file);
        ++nStarted;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return *pWaiting == nStarted; }));
        if (c.nCommand == IDCANCEL) {
            run.Frame().SendMessage(WM_CLOSE);
            EXPECT_TRUE(run.RunUntilQuit(60000)) << "the program ends";
            continue;
        }
        if (c.nCommand == 0)
            run.PressKey(VK_ESCAPE);
        else
            run.Command(c.nCommand);
        EXPECT_FALSE(run.Frame().IsReadingScanFile());
        EXPECT_EQ(run.Frame().GetStatusText(), L"Opening the scan file stopped");
        // The window answers, and a file opens.
        const auto realRead = ReadScanFileHook().Install(ReadScanJson);
        run.Frame().OpenScanFile(file);
        EXPECT_TRUE(run.WaitForStatus(L"From the scan file " + file));
    }
    // The workers let go end with the pipe.
    fifo.Release();
}

// A path on the command line that cannot be opened shows nothing once its
// box has closed: the focus the system gives back to the window used to reach
// the tree, which chose its first drive and walked it.
TEST_F(OpenScanTest, ARefusedCommandLineShowsNoOtherFolder)
{
    TempDir dir;
    const struct {
        const char* what;
        std::wstring path;
        const wchar_t* pszStatus;
    } cases[] = {
        {"a scan file cut short", WriteFile(dir, L"cut.json", R"([1,2,{},[{"name":"/r"},{"name":"x","asi)"),
         L"The scan file was not opened"},
        {"a missing folder", dir.Path() + L"\\missing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunningApp run({c.path});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(testsupport::PumpUntil([] { return !testsupport::TakeCapturedBoxes().empty(); }, 20000));
        if (c.pszStatus) {
            EXPECT_EQ(run.Frame().GetStatusText(), c.pszStatus);
        }
        ::SetFocus(run.Frame().m_hWnd);
        run.Idle();
        testsupport::PumpMessages();
        EXPECT_FALSE(run.Frame().IsScanning()) << testsupport::WideToUtf8(run.Frame().GetStatusText());
        EXPECT_EQ(run.Tree().GetSelectedPath(), L"");
        EXPECT_TRUE(Rows(run.Results()).empty());
    }
}
