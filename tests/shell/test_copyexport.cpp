// The program end to end, in-process: copying selected rows to the clipboard,
// exporting the list as CSV, counting names that begin with a period, and
// folders that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "export/csvwriter.h"
#include "scanjson/scanjsonreader.h"
#include "framework/handles.h"
#include "scan/dirwalker.h"
#include "scan/scanfixture.h"
#include "settings/regsettings.h"
#include "shell/clipboardtext.h"
#include "shell/exportdialog.h"
#include "shell/rowexport.h"
#include "shell/runningapp.h"
#include "support/reportcells.h"
#include "support/testsupport.h"

using testsupport::TempDir;

namespace {

const std::wstring kSeparator = L"\u00AD\u00AD\u00AD";

// Text as a spreadsheet or a CSV reader takes it: records of fields split at
// sep and at line ends; a field in double quotes may hold both, and "" in it
// is one quote.
std::vector<std::vector<std::wstring>> ReadDelimited(const std::wstring& text, wchar_t sep)
{
    std::vector<std::vector<std::wstring>> records;
    std::vector<std::wstring> fields;
    std::wstring field;
    bool bQuoted = false, bAfterQuote = false, bAny = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        bAny = true;
        if (bQuoted) {
            if (ch == L'"' && i + 1 < text.size() && text[i + 1] == L'"') {
                field += L'"';
                ++i;
            } else if (ch == L'"') {
                bQuoted = false;
                bAfterQuote = true;
            } else {
                field += ch;
            }
        } else if (ch == L'"' && field.empty() && !bAfterQuote) {
            bQuoted = true;
        } else if (ch == sep) {
            fields.push_back(field);
            field.clear();
            bAfterQuote = false;
        } else if (ch == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            ++i;
            fields.push_back(field);
            records.push_back(fields);
            fields.clear();
            field.clear();
            bAfterQuote = bAny = false;
        } else {
            field += ch;
        }
    }
    if (bAny) {
        fields.push_back(field);
        records.push_back(fields);
    }
    return records;
}

std::string ReadFileBytes(const std::wstring& path)
{
    CFileHandle hFile(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    if (!hFile)
        return bytes;
    char buf[4096];
    DWORD cb = 0;
    while (::ReadFile(hFile.Get(), buf, sizeof(buf), &cb, nullptr) && cb > 0)
        bytes.append(buf, cb);
    return bytes;
}

// The files of a folder whose names begin with prefix.
std::vector<std::wstring> FilesLike(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    CFindHandle hFind(::FindFirstFileW((folder + L"\\" + pattern).c_str(), &fd));
    if (!hFind)
        return names;
    do
        names.push_back(fd.cFileName);
    while (::FindNextFileW(hFind.Get(), &fd));
    return names;
}

// The state of a menu item after the frame has updated its pop-up, as when
// the user opens it.
UINT MenuItemState(CMainFrame& frame, int nPopup, UINT nID)
{
    HMENU hPopup = ::GetSubMenu(::GetMenu(frame.m_hWnd), nPopup);
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(nPopup, FALSE));
    return ::GetMenuState(hPopup, nID, MF_BYCOMMAND);
}
constexpr int kFileMenu = 0, kEditMenu = 1, kViewMenu = 2;

std::wstring SizeCaption()
{
    return testsupport::ColumnCaption(ReportList(), 3);
}

std::wstring Cell(int item, int sub)
{
    return testsupport::CellText(ReportList(), item, sub);
}

// The item showing name in the first column; -1 when none.
int ItemNamed(const std::wstring& name)
{
    for (int i = 0; i < ReportList().GetItemCount(); ++i)
        if (Cell(i, 0) == name)
            return i;
    return -1;
}

// A click with Ctrl held on the row of item: it joins the selection.
void CtrlSelectItem(int nItem)
{
    const int nRow = ReportList().ItemToRow(nItem);
    ReportList().SetSelection(nRow, nRow, TRUE, TRUE, FALSE, TRUE);
}

std::vector<std::wstring> ShownNames()
{
    std::vector<std::wstring> names;
    for (int r = 0; r < ReportList().GetItemCount(); ++r)
        names.push_back(Cell(ReportList().RowToItem(r), 0));
    return names;
}

// Answers the save dialog at once with a path, recording the suggested name.
class SaveDialogAnswer {
public:
    explicit SaveDialogAnswer(std::wstring path) : m_path(std::move(path)) {}
    int Asked() const { return m_nAsked; }
    const std::wstring& Suggested() const { return m_suggested; }

private:
    std::wstring m_path;
    std::wstring m_suggested;
    int m_nAsked = 0;
    const CHook<SaveListDialogFn>::CGuard m_guard = SaveListDialogHook().Install(
        [this](HWND, const std::wstring& suggested, std::wstring& path) {
            ++m_nAsked;
            m_suggested = suggested;
            path = m_path;
            return TRUE;
        });
};

class CopyExportTest : public RunningAppTest {
protected:
    // Sub-folders with names that Win32 refuses, made from the Linux side;
    // each entry is a printf format. Wine lists them but cannot open them, so
    // they count as empty, with a warning each.
    static void MakeUnixFolders(const std::wstring& folder, const std::vector<std::string>& printfNames)
    {
        ASSERT_TRUE(scantest::HaveUnixSide()) << "names with tabs and quotes come from the Linux side";
        std::string script = "cd '" + scantest::UnixPath(folder) + "' && IFS= && set -f";
        for (const std::string& name : printfNames)
            script += " && mkdir -- $(printf '" + name + "')";
        ASSERT_TRUE(scantest::RunShell(script));
    }
};

} // namespace

TEST(SpreadsheetTextTest, FieldsThatWouldSplitAreQuoted)
{
    const struct {
        const wchar_t* text;
        const wchar_t* field;
    } cases[] = {
        {L"plain name", L"plain name"},
        {L"", L""},
        {L"comma, stays", L"comma, stays"},
        {L"tab\there", L"\"tab\there\""},
        {L"say \"hi\"", L"\"say \"\"hi\"\"\""},
        {L"two\r\nlines", L"\"two\r\nlines\""},
        {L"lf\nonly", L"\"lf\nonly\""},
        {L"\"", L"\"\"\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpreadsheetField(c.text), c.field) << testsupport::WideToUtf8(c.text);
        // What a spreadsheet reads back is the name itself, in one cell.
        const auto records = ReadDelimited(SpreadsheetField(c.text) + L"\tnext", L'\t');
        ASSERT_EQ(records.size(), 1u) << testsupport::WideToUtf8(c.text);
        ASSERT_EQ(records[0].size(), 2u) << testsupport::WideToUtf8(c.text);
        EXPECT_EQ(records[0][0], c.text);
    }
}

TEST(SpreadsheetTextTest, SuggestedListNames)
{
    const struct {
        const wchar_t* folder;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\Users\\", L"Users.csv"},
        {L"C:\\Users\\ann", L"ann.csv"},
        {L"D:\\", L"D.csv"},
        {L"\\\\server\\share\\", L"share.csv"},
        {L"", L"Tallvane.csv"},
        {L"C:\\odd\\a\"b|c", L"a_b_c.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestedListName(c.folder), c.name) << testsupport::WideToUtf8(c.folder);
}

// Three rows chosen out of order, among them names with a tab and a quote,
// paste as three lines of five columns in the order the list shows them.
TEST_F(CopyExportTest, CtrlCCopiesTheSelectedRowsAsColumnsInDisplayOrder)
{
    TempDir dir;
    scantest::CUnixRemoval removal(dir.Path());
    dir.MakeDir(L"alpha");
    dir.MakeFile(L"alpha\\a.bin", 3000);
    dir.MakeDir(L"beta");
    dir.MakeFile(L"beta\\b.bin", 1000);
    dir.MakeFile(L"top.bin", 100);
    MakeUnixFolders(dir.Path(), {"tab\\tx", "q\\042uote"});
    scantest::CWarningCapture warnings;
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    run.Command(ID_UNIT_KB);
    // The list's order is not the walker's, nor the order of the clicks.
    ReportList().SortItems(0, FALSE);
    const std::vector<std::wstring> shown = ShownNames();

    const std::vector<std::pair<std::wstring, std::wstring>> clicked = {
        {L"Total", L"Total\t" + Cell(ItemNamed(L"Total"), 1) + L"\t3\t4100\t4.004\r\n"},
        {L"q\"uote", L"\"q\"\"uote\"\t0\t0\t0\t0.000\r\n"},
        {kSeparator, L""},
        {L"tab\tx", L"\"tab\tx\"\t0\t0\t0\t0.000\r\n"},
    };
    for (const auto& row : clicked)
        CtrlSelectItem(ItemNamed(row.first));
    std::wstring expected = L"Name\tFolders\tFiles\tBytes\tSize (KB)\r\n";
    for (const std::wstring& name : shown)
        for (const auto& row : clicked)
            if (row.first == name)
                expected += row.second;
    ::SetFocus(ReportList().m_hWnd);
    EXPECT_FALSE(MenuItemState(run.Frame(), kEditMenu, ID_EDIT_COPY) & MF_GRAYED);
    run.PressKey('C', FCONTROL);

    const std::wstring text = testsupport::ClipboardText();
    EXPECT_EQ(text, expected) << testsupport::WideToUtf8(text);
    const auto records = ReadDelimited(text, L'\t');
    ASSERT_EQ(records.size(), 4u);
    std::vector<std::wstring> names;
    for (const auto& record : records) {
        EXPECT_EQ(record.size(), 5u);
        names.push_back(record[0]);
    }
    EXPECT_NE(std::find(names.begin(), names.end(), L"tab\tx"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"q\"uote"), names.end());
    const int nTotal = ItemNamed(L"Total");
    const auto total = std::find(names.begin(), names.end(), L"Total");
    ASSERT_NE(total, names.end());
    EXPECT_EQ(records[static_cast<size_t>(total - names.begin())][4], Cell(nTotal, CResultsList::kSizeColumn))
        << "the size as the list shows it";
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
}

TEST_F(CopyExportTest, CopyWithNothingSelectedLeavesTheClipboardAlone)
{
    TempDir dir;
    dir.MakeDir(L"alpha");
    dir.MakeFile(L"alpha\\a.bin", 3000);
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    ASSERT_TRUE(PutTextOnClipboard(run.Frame().m_hWnd, L"what was there"));

    // Nothing selected, then only the separator row, whose figures mean nothing.
    const std::vector<std::function<void()>> selections = {
        [] { ReportList().SetSelection(-2, 0, TRUE, FALSE, FALSE, TRUE); },
        [] { CtrlSelectItem(ItemNamed(L"\u00AD\u00AD\u00AD")); },
    };
    for (size_t i = 0; i < selections.size(); ++i) {
        selections[i]();
        ::SetFocus(ReportList().m_hWnd);
        EXPECT_TRUE(MenuItemState(run.Frame(), kEditMenu, ID_EDIT_COPY) & MF_GRAYED) << i;
        run.PressKey('C', FCONTROL);
        run.Command(ID_EDIT_COPY);
        EXPECT_EQ(testsupport::ClipboardText(), L"what was there") << i;
    }
}

// The accelerator's Ctrl+C is the path bar's own while its edit field has the
// focus, rows selected or not.
TEST_F(CopyExportTest, ThePathBarKeepsItsOwnCtrlC)
{
    TempDir dir;
    dir.MakeDir(L"alpha");
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    for (int i = 0; i < ReportList().GetItemCount(); ++i)
        CtrlSelectItem(i);
    HWND hCombo = run.Frame().PathBar().GetDlgItem(IDC_PATHCOMBO);
    HWND hEdit = ::GetWindow(hCombo, GW_CHILD);
    ASSERT_NE(hEdit, nullptr);
    ::SetWindowTextW(hCombo, L"C:\\typed\\path");
    ::SetFocus(hEdit);
    if (::GetFocus() != hEdit)
        GTEST_SKIP() << "no focus in this environment";
    ::SendMessageW(hEdit, EM_SETSEL, 2, -1);
    ASSERT_TRUE(PutTextOnClipboard(run.Frame().m_hWnd, L"what was there"));
    EXPECT_FALSE(MenuItemState(run.Frame(), kEditMenu, ID_EDIT_COPY) & MF_GRAYED);
    run.PressKey('C', FCONTROL);
    EXPECT_EQ(testsupport::ClipboardText(), L"\\typed\\path");
    // The list's rows again once the list has the focus.
    ::SetFocus(ReportList().m_hWnd);
    run.PressKey('C', FCONTROL);
    EXPECT_EQ(testsupport::ClipboardText().rfind(L"Name\tFolders\tFiles\tBytes\t", 0), 0u);
}

// The file holds the walker's rows in the walker's order, whatever the list's
// sort, the same bytes as the console scanner's --csv, and a CSV reader gets
// every awkward name back in one field.
TEST_F(CopyExportTest, ExportSavesTheWalkersRowsAsCsv)
{
    TempDir dir;
    scantest::CUnixRemoval removal(dir.Path());
    const std::wstring folder = dir.MakeDir(L"shown");
    TempDir out;
    dir.MakeDir(L"shown\\comma, inside");
    dir.MakeFile(L"shown\\comma, inside\\f", 10);
    dir.MakeDir(L"shown\\Total");
    dir.MakeFile(L"shown\\Total\\t", 7);
    dir.MakeDir(L"shown\\Gr\u00FC\u00DFe");
    dir.MakeFile(L"shown\\Gr\u00FC\u00DFe\\big", (5ull << 30) + 3);
    dir.MakeFile(L"shown\\top", 1);
    MakeUnixFolders(folder, {"q\\042uote", "lf\\nx", "tab\\tx"});
    scantest::CWarningCapture warnings;

    scantest::CRecordingJob job(folder);
    CDirWalker walker;
    ASSERT_NE(walker.Run(job), 0);
    std::vector<ExportRow> walked;
    for (const scantest::Row& row : job.m_rows)
        walked.push_back(scantest::ExportRowOf(row));
    ASSERT_EQ(walked.size(), 6u + 3u);

    RunningApp run({folder});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    ReportList().SortItems(CResultsList::kSizeColumn, FALSE);
    EXPECT_FALSE(MenuItemState(run.Frame(), kFileMenu, ID_FILE_EXPORT) & MF_GRAYED);

    const std::wstring target = out.Path() + L"\\list.csv";
    SaveDialogAnswer answer(target);
    run.Command(ID_FILE_EXPORT);
    EXPECT_EQ(answer.Asked(), 1);
    EXPECT_EQ(answer.Suggested(), L"shown.csv");
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
    EXPECT_EQ(run.Frame().GetStatusText(), L"List saved to " + target);

    const std::string bytes = ReadFileBytes(target);
    EXPECT_EQ(bytes, tvexport::CsvDocument(walked));
    ASSERT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0) << "a byte-order mark";
    const auto records = ReadDelimited(testsupport::Utf8ToWide(bytes.substr(3)), L',');
    ASSERT_EQ(records.size(), 1u + 6u + 2u) << "a header, six sub-folders, no separator, two summary rows";
    EXPECT_EQ(records[0], (std::vector<std::wstring>{L"Name", L"Folders", L"Files", L"Bytes", L"BytesOnDisk"}));
    std::vector<std::wstring> names;
    for (size_t i = 1; i < records.size(); ++i) {
        EXPECT_EQ(records[i].size(), 5u) << i;
        names.push_back(records[i][0]);
    }
    std::vector<std::wstring> expected;
    for (const ExportRow& row : walked)
        if (row.nKind != ERK_SEPARATOR)
            expected.push_back(row.strName);
    EXPECT_EQ(names, expected);
    for (const wchar_t* awkward : {L"comma, inside", L"q\"uote", L"lf\nx", L"tab\tx", L"Total"})
        EXPECT_NE(std::find(names.begin(), names.end(), awkward), names.end()) << testsupport::WideToUtf8(awkward);
    EXPECT_EQ(records[records.size() - 2][0], L"Selected folder");
    EXPECT_EQ(records.back()[0], L"Total");
    EXPECT_EQ(records.back()[3], std::to_wstring((5ull << 30) + 3 + 10 + 7 + 1)) << "exact bytes";
}

TEST_F(CopyExportTest, ExportIsGreyedWithoutAFinishedScan)
{
    TempDir big;
    MakeBigTree(big);
    RunningApp run({});
    ASSERT_TRUE(run.Started());
    SaveDialogAnswer answer(big.Path() + L"\\never.csv");
    EXPECT_TRUE(MenuItemState(run.Frame(), kFileMenu, ID_FILE_EXPORT) & MF_GRAYED) << "no rows";

    ASSERT_NE(run.App().OpenDocumentFile(big.Path()), nullptr);
    ASSERT_TRUE(run.Frame().IsScanning());
    ASSERT_TRUE(testsupport::PumpUntil([] { return ReportList().GetItemCount() > 0; }));
    EXPECT_TRUE(MenuItemState(run.Frame(), kFileMenu, ID_FILE_EXPORT) & MF_GRAYED) << "scanning";
    run.Command(ID_SCAN_ABORT);
    ASSERT_GT(ReportList().GetItemCount(), 0) << "the rows so far stay";
    EXPECT_TRUE(MenuItemState(run.Frame(), kFileMenu, ID_FILE_EXPORT) & MF_GRAYED) << "aborted: no total";
    run.Command(ID_FILE_EXPORT);
    EXPECT_EQ(answer.Asked(), 0) << "a greyed command sent anyway asks nothing";
    EXPECT_EQ(::GetFileAttributesW((big.Path() + L"\\never.csv").c_str()), INVALID_FILE_ATTRIBUTES);

    run.Command(ID_SCAN_REFRESH);
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    EXPECT_FALSE(MenuItemState(run.Frame(), kFileMenu, ID_FILE_EXPORT) & MF_GRAYED);
}

// A target that cannot be written gives one clear box and leaves no file,
// partial or temporary, and an existing file as it was.
TEST_F(CopyExportTest, ExportThatCannotWriteSaysSoAndLeavesNoFile)
{
    TempDir dir;
    dir.MakeDir(L"alpha");
    dir.MakeFile(L"alpha\\a.bin", 3000);
    TempDir out;
    const std::wstring readOnly = out.MakeFile(L"readonly.csv", 3);
    ASSERT_TRUE(::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::wstring taken = out.MakeDir(L"taken.csv");
    // Open in another program that lets others read it but not replace it,
    // as a spreadsheet holds the list it shows.
    const std::wstring held = out.MakeFile(L"held.csv", 4);
    CFileHandle holder(::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    const struct {
        const char* what;
        std::wstring target;
        const wchar_t* reason;
    } cases[] = {
        {"missing folder", out.Path() + L"\\missing\\list.csv", L"does not exist"},
        {"read-only file in the way", readOnly, L"read-only"},
        {"a folder of that name", taken, L""},
        {"a file another program holds open", held, L"another program"},
    };
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    for (const auto& c : cases) {
        SaveDialogAnswer answer(c.target);
        run.Command(ID_FILE_EXPORT);
        const auto boxes = testsupport::TakeCapturedBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_TRUE(boxes[0].type & MB_ICONERROR) << c.what;
        EXPECT_NE(boxes[0].text.find(c.target), std::wstring::npos) << c.what << ": names the file";
        EXPECT_NE(boxes[0].text.find(c.reason), std::wstring::npos) << c.what << ": " << testsupport::WideToUtf8(boxes[0].text);
        EXPECT_NE(run.Frame().GetStatusText().rfind(L"List saved", 0), 0u) << c.what;
        EXPECT_TRUE(FilesLike(out.Path(), L"~tv*").empty()) << c.what << ": no temporary file left";
    }
    EXPECT_EQ(::GetFileAttributesW((out.Path() + L"\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadFileBytes(readOnly).size(), 3u) << "the read-only file kept";
    EXPECT_EQ(ReadFileBytes(held).size(), 4u) << "the file held open kept";
    EXPECT_TRUE(::GetFileAttributesW(taken.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Off by default; on, the rows and totals count ".git" and ".hidden" like
// other names; the choice is stored and read at the next start.
TEST_F(CopyExportTest, NamesBeginningWithAPeriodCountOnlyWhenChosen)
{
    TempDir dir;
    dir.MakeDir(L".git");
    dir.MakeFile(L".git\\pack", 50000);
    dir.MakeDir(L"src");
    dir.MakeFile(L"src\\main.c", 1000);
    dir.MakeFile(L".hidden", 300);
    dir.MakeFile(L"top.txt", 20);

    struct Expected {
        std::vector<std::wstring> names;
        ULONGLONG nTotalBytes;
        ULONGLONG nSelectedBytes;
    };
    const Expected off{{L"src", kSeparator, L"Selected folder", L"Total"}, 1020, 20};
    const Expected on{{L".git", L"src", kSeparator, L"Selected folder", L"Total"}, 51320, 320};
    auto check = [](const Expected& e, const char* what) {
        std::vector<std::wstring> names;
        for (int i = 0; i < ReportList().GetItemCount(); ++i)
            names.push_back(Cell(i, 0));
        std::sort(names.begin(), names.begin() + static_cast<long>(names.size() - 3));
        EXPECT_EQ(names, e.names) << what;
        ULONGLONG nTotal = 0, nSelected = 0;
        EXPECT_TRUE(ReportList().GetRowBytes(ItemNamed(L"Total"), nTotal)) << what;
        EXPECT_TRUE(ReportList().GetRowBytes(ItemNamed(L"Selected folder"), nSelected)) << what;
        EXPECT_EQ(nTotal, e.nTotalBytes) << what;
        EXPECT_EQ(nSelected, e.nSelectedBytes) << what;
    };
    // Left out, but not without a word: .git and .hidden.
    const std::wstring leftOut = L"Scan finished \u2013 2 names beginning with a period left out";
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(leftOut)) << testsupport::WideToUtf8(run.Frame().GetStatusText());
        check(off, "default");
        EXPECT_FALSE(MenuItemState(run.Frame(), kViewMenu, ID_VIEW_DOTNAMES) & MF_CHECKED);

        run.Command(ID_VIEW_DOTNAMES);
        EXPECT_TRUE(run.Frame().IsScanning()) << "the folder shown is scanned again";
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        check(on, "chosen");
        // The pane at the right keeps the walk's last figures and its time:
        // .git and src; pack, main.c, .hidden and top.txt.
        const std::wstring progress = run.Frame().GetProgressText();
        EXPECT_EQ(progress.rfind(L"2 folders   4 files   0.0 MB   0:0", 0), 0u) << testsupport::WideToUtf8(progress);
        EXPECT_TRUE(MenuItemState(run.Frame(), kViewMenu, ID_VIEW_DOTNAMES) & MF_CHECKED);
    }
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        check(on, "after a restart");
        run.Command(ID_VIEW_DOTNAMES);
        ASSERT_TRUE(run.WaitForStatus(leftOut));
        check(off, "chosen off");
        EXPECT_FALSE(MenuItemState(run.Frame(), kViewMenu, ID_VIEW_DOTNAMES) & MF_CHECKED);
    }
}

// Folders that cannot be read: a box for each by default; with the View
// choice off they are only counted. Either way the end of the scan counts
// them, and the choice is stored.
TEST_F(CopyExportTest, UnreadableFoldersAreCountedAndWarnedAboutOnlyWhenChosen)
{
    TempDir dir;
    dir.MakeDir(L"fine");
    dir.MakeFile(L"fine\\f.bin", 10);
    scantest::CLockedFolders locked({dir.MakeDir(L"held"), dir.MakeDir(L"fine\\held too")});
    ASSERT_TRUE(locked.Held());
    const std::wstring counted = L"Scan finished \u2013 2 folders could not be read";
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(counted)) << testsupport::WideToUtf8(run.Frame().GetStatusText());
        EXPECT_EQ(testsupport::TakeCapturedBoxes().size(), 2u) << "one box for each, by default";
        EXPECT_TRUE(MenuItemState(run.Frame(), kViewMenu, ID_VIEW_WARNUNREADABLE) & MF_CHECKED);

        run.Command(ID_VIEW_WARNUNREADABLE);
        EXPECT_FALSE(run.Frame().IsScanning()) << "nothing is scanned again for it";
        EXPECT_FALSE(MenuItemState(run.Frame(), kViewMenu, ID_VIEW_WARNUNREADABLE) & MF_CHECKED);
        run.Command(ID_SCAN_REFRESH);
        ASSERT_TRUE(run.WaitForStatus(counted));
        EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty()) << "switched off: only counted";
    }
    RunningApp run({dir.Path() + L"\\fine"});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished \u2013 1 folder could not be read"));
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty()) << "the choice was kept";
    EXPECT_FALSE(MenuItemState(run.Frame(), kViewMenu, ID_VIEW_WARNUNREADABLE) & MF_CHECKED);
}

// View > Size on disk: the size column, its caption, the bars and the total
// follow the allocation sizes, without a walk; a sparse file shows its small
// allocation. The choice is kept.
TEST_F(CopyExportTest, SizeOnDiskSwitchesWithoutAWalk)
{
    if (!scantest::HaveUnixSide())
        GTEST_SKIP() << "the sparse file is made from Wine's Linux side";
    TempDir dir;
    scantest::CUnixRemoval removal(dir.Path());
    dir.MakeDir(L"sparse");
    dir.MakeDir(L"dense");
    // Written, so that every block is allocated.
    ASSERT_TRUE(scantest::RunShell("truncate -s 5G '" + scantest::UnixPath(dir.Path()) + "/sparse/s.img' && " +
                                   "head -c 3145728 /dev/zero > '" + scantest::UnixPath(dir.Path()) + "/dense/d.bin'"));
    const auto sizeOf = [](const wchar_t* name) { return Cell(ItemNamed(name), 3); };
    {
        RunningApp run({dir.Path()});
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
        EXPECT_EQ(SizeCaption(), L"Size (MB)");
        EXPECT_EQ(sizeOf(L"sparse"), L"5,120.000");
        EXPECT_FALSE(MenuItemState(run.Frame(), kViewMenu, ID_VIEW_SIZEONDISK) & MF_CHECKED);
        const auto paneHas = [&](const wchar_t* bytes) {
            return run.Frame().GetProgressText().find(bytes) != std::wstring::npos;
        };
        EXPECT_TRUE(paneHas(L"   5,123.0 MB   ")) << testsupport::WideToUtf8(run.Frame().GetProgressText());

        run.Command(ID_VIEW_SIZEONDISK);
        EXPECT_FALSE(run.Frame().IsScanning()) << "nothing is walked";
        EXPECT_TRUE(MenuItemState(run.Frame(), kViewMenu, ID_VIEW_SIZEONDISK) & MF_CHECKED);
        EXPECT_EQ(SizeCaption(), L"On disk (MB)");
        EXPECT_EQ(sizeOf(L"sparse"), L"0.000") << "a sparse file takes next to nothing";
        EXPECT_EQ(sizeOf(L"dense"), L"3.000");
        EXPECT_EQ(sizeOf(L"Total"), L"3.000");
        ULONGLONG nBar = 0;
        EXPECT_TRUE(ReportList().GetRowBytes(ItemNamed(L"dense"), nBar));
        EXPECT_EQ(ReportList().GetBarTotalBytes(), nBar) << "the bars share the total on disk";
        EXPECT_TRUE(paneHas(L"   3.0 MB   ")) << "the progress pane counts the same bytes: "
                                              << testsupport::WideToUtf8(run.Frame().GetProgressText());
    }
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));
    EXPECT_EQ(SizeCaption(), L"On disk (MB)") << "the choice was kept";
    EXPECT_EQ(sizeOf(L"sparse"), L"0.000");
    run.Command(ID_VIEW_SIZEONDISK);
    EXPECT_EQ(SizeCaption(), L"Size (MB)");
    ULONGLONG nLogical = 0, nAlloc = 0;
    EXPECT_TRUE(ReportList().GetRowSizes(ItemNamed(L"sparse"), nLogical, nAlloc));
    EXPECT_EQ(nLogical, 5ull << 30);
    EXPECT_FALSE(ReportList().IsSizeOnDisk());
    EXPECT_EQ(sizeOf(L"sparse"), L"5,120.000");
}

// File > Save scan writes the kept scan of the folder shown as a scan file:
// it reads back with every figure of the scan; a save that fails says why,
// names the file and leaves nothing behind.
TEST_F(CopyExportTest, SaveScanWritesAFileThatReadsBackAndAFailureLeavesNothing)
{
    TempDir dir;
    dir.MakeDir(L"alpha\\inner");
    dir.MakeFile(L"alpha\\inner\\a.bin", 3000);
    dir.MakeFile(L"top.bin", 20);
    TempDir out;
    RunningApp run({dir.Path()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"Scan finished"));

    std::wstring suggested;
    std::wstring target = out.Path() + L"\\scan.json";
    const CHook<SaveListDialogFn>::CGuard answer = SaveScanDialogHook().Install(
        [&](HWND, const std::wstring& name, std::wstring& path) {
            suggested = name;
            path = target;
            return TRUE;
        });
    run.Command(ID_FILE_SAVESCAN);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
    EXPECT_EQ(suggested.substr(suggested.size() - 5), L".json");
    EXPECT_EQ(run.Frame().GetStatusText(), L"Scan saved to " + target);
    std::shared_ptr<CScanStore> pRead;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(ReadScanJson(target, pRead, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
    EXPECT_EQ(pRead->GetFolder(CScanStore::kRoot).nFilesBelow, 2u);
    EXPECT_EQ(pRead->GetFolder(CScanStore::kRoot).nBytesBelow, 3020u);
    EXPECT_EQ(pRead->GetFolder(CScanStore::kRoot).nFoldersBelow, 2u);

    target = out.Path() + L"\\missing\\scan.json";
    run.Command(ID_FILE_SAVESCAN);
    const auto boxes = testsupport::TakeCapturedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
    EXPECT_NE(boxes[0].text.find(target), std::wstring::npos) << testsupport::WideToUtf8(boxes[0].text);
    EXPECT_EQ(FilesLike(out.Path(), L"*.json*"), std::vector<std::wstring>{L"scan.json"}) << "only the first file";
}

// A scan opened from a file and saved again says when that scan was made,
// as the file said, not when it was saved; so does a branch of it.
TEST_F(CopyExportTest, SaveScanOfAnOpenedFileKeepsTheTimeTheScanWasMade)
{
    TempDir dir;
    const std::wstring file = dir.Path() + L"\\old.json";
    {
        const std::string text = "[1,2,{\"progname\":\"ncdu\",\"progver\":\"1.18\",\"timestamp\":1500000000},"
                                 "[{\"name\":\"/srv\"},[{\"name\":\"data\"},{\"name\":\"f\",\"asize\":7}]]]";
        CFileHandle hFile(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(hFile);
        DWORD cb = 0;
        ASSERT_TRUE(::WriteFile(hFile.Get(), text.data(), static_cast<DWORD>(text.size()), &cb, nullptr));
    }
    RunningApp run({file});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForStatus(L"From the scan file " + file));
    std::wstring target;
    const CHook<SaveListDialogFn>::CGuard answer =
        SaveScanDialogHook().Install([&](HWND, const std::wstring&, std::wstring& path) {
            path = target;
            return TRUE;
        });
    for (const wchar_t* folder : {L"/srv", L"/srv/data"}) {
        SCOPED_TRACE(testsupport::WideToUtf8(folder));
        run.Frame().OpenTypedPath(folder); // false for the folder already shown; the root below tells
        target = dir.Path() + L"\\saved" + std::to_wstring(std::wstring(folder).size()) + L".json";
        run.Command(ID_FILE_SAVESCAN);
        EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
        std::shared_ptr<CScanStore> pRead;
        CScanJsonInfo info;
        std::wstring error;
        ASSERT_TRUE(ReadScanJson(target, pRead, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
        EXPECT_EQ(pRead->RootPath(), folder);
        EXPECT_EQ(info.nTimestamp, 1500000000);
    }
}
