// The tvscan console program: its UTF-8 rows and its exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/csvwriter.h"
#include "framework/handles.h"
#include "scan/dirwalker.h"
#include "scan/scanfixture.h"
#include "support/testsupport.h"

using namespace scantest;

namespace {

struct ProgramResult {
    DWORD rc = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

std::string ReadAll(HANDLE hPipe)
{
    std::string text;
    char buf[4096];
    DWORD cb = 0;
    while (::ReadFile(hPipe, buf, sizeof(buf), &cb, nullptr) && cb > 0)
        text.append(buf, cb);
    return text;
}

ProgramResult RunTvscan(const std::wstring& args)
{
    ProgramResult result;
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    HANDLE hOutRead = nullptr, hOutWrite = nullptr, hErrRead = nullptr, hErrWrite = nullptr;
    if (!::CreatePipe(&hOutRead, &hOutWrite, &sa, 0))
        return result;
    CKernelHandle outRead(hOutRead), outWrite(hOutWrite);
    if (!::CreatePipe(&hErrRead, &hErrWrite, &sa, 0))
        return result;
    CKernelHandle errRead(hErrRead), errWrite(hErrWrite);
    ::SetHandleInformation(hOutRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(hErrRead, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hOutWrite;
    si.hStdError = hErrWrite;
    si.hStdInput = nullptr;
    std::wstring cmd = L"\"" + testsupport::ProgramBesideTest(TV_TVSCAN_FROM_TEST) + L"\" " + args;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &si, &pi))
        return result;
    CKernelHandle hProcess(pi.hProcess), hThread(pi.hThread);
    outWrite.Reset();
    errWrite.Reset();
    result.out = ReadAll(outRead.Get());
    result.err = ReadAll(errRead.Get());
    ::WaitForSingleObject(hProcess.Get(), 60000);
    ::GetExitCodeProcess(hProcess.Get(), &result.rc);
    return result;
}

} // namespace

TEST(Tvscan, PrintsEveryRowAsUtf8TabSeparatedLines)
{
    testsupport::TempDir dir;
    dir.MakeDir(L"A\\B");
    dir.MakeFile(L"A\\B\\b", 100);
    dir.MakeFile(L"A\\a", 10);
    dir.MakeDir(L"Gr\u00FC\u00DFe");
    dir.MakeFile(L"Gr\u00FC\u00DFe\\g", 5ull << 30);
    dir.MakeFile(L"top", 1);
    const ProgramResult r = RunTvscan(L"\"" + dir.Path() + L"\"");
    EXPECT_EQ(r.rc, 0u) << r.err;
    // The separator has no figures of its own: zeros, not the walker's last
    // group (Grüße plus "top" would read 1, 2, 5368709121).
    EXPECT_EQ(r.out, "A\t1\t2\t110\n"
                     "Gr\xC3\xBC\xC3\x9F" "e\t0\t1\t5368709120\n"
                     "\xC2\xAD\xC2\xAD\xC2\xAD\t0\t0\t0\n"
                     "Selected folder\t0\t1\t1\n"
                     "Total\t1\t4\t5368709231\n");
    EXPECT_EQ(r.err, "");
}

TEST(Tvscan, FailuresGiveAMessageAndANonZeroExitCode)
{
    testsupport::TempDir dir;
    const ProgramResult missing = RunTvscan(L"\"" + dir.Path() + L"\\missing\"");
    EXPECT_EQ(missing.rc, 2u);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("Unable to open directory"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("cannot open the folder"), std::string::npos) << missing.err;
    // The folder is named as it was given, never by its native \??\ path.
    EXPECT_EQ(missing.err.find("\\??\\"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("Unable to open directory: " + testsupport::WideToUtf8(dir.Path()) + "\\missing\n"),
              std::string::npos)
        << missing.err;

    const ProgramResult usage = RunTvscan(L"");
    EXPECT_EQ(usage.rc, 1u);
    EXPECT_NE(usage.err.find("usage"), std::string::npos) << usage.err;
}

// A sub-folder that cannot be opened is a warning, not a failure: the rows
// still come, and the warning goes to standard error instead of a box.
TEST(Tvscan, WarningsGoToStandardErrorWithoutFailing)
{
    testsupport::TempDir dir;
    CLockedFolders locked({dir.MakeDir(L"B bad")});
    ASSERT_TRUE(locked.Held());
    const ProgramResult r = RunTvscan(L"\"" + dir.Path() + L"\"");
    EXPECT_EQ(r.rc, 0u);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "B bad\t0\t0\t0");
    EXPECT_EQ(r.err, "tvscan: Unable to open directory: B bad\ntvscan: 1 folder could not be read\n");
}


namespace {

std::wstring Quoted(const std::wstring& path)
{
    return L"\"" + path + L"\"";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The lines without the separator row's, whose counters carry no meaning.
std::vector<std::string> MeaningfulLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text))
        if (line.compare(0, 2, "\xC2\xAD") != 0)
            lines.push_back(line);
    return lines;
}

// Makes sub-folders of `folder` from the Linux side, with names that the
// Win32 calls refuse; each entry is a printf format, so that the script
// holds no control character itself.
bool MakeUnixFolders(const std::wstring& folder, const std::vector<std::string>& printfNames)
{
    std::string script = "cd '" + UnixPath(folder) + "' && IFS= && set -f";
    for (const std::string& name : printfNames)
        script += " && mkdir -- $(printf '" + name + "')";
    return RunShell(script);
}

// A UNC share \\HOST\share that Wine resolves to a local folder, through
// the prefix's dosdevices/unc; removed again with everything it made.
class CUncShare {
public:
    explicit CUncShare(const std::wstring& target)
        : m_host("tvtest" + std::to_string(::GetCurrentProcessId()))
    {
        std::string dosdevices = UnixPath(L"C:\\");
        const size_t nCut = dosdevices.rfind("/c:");
        if (nCut == std::string::npos)
            return;
        m_hostDir = dosdevices.substr(0, nCut) + "/unc/" + m_host;
        m_bMade = RunShell("mkdir -p '" + m_hostDir + "' && ln -s '" + UnixPath(target) + "' '" +
                           m_hostDir + "/share'");
    }
    ~CUncShare()
    {
        if (!m_hostDir.empty())
            RunShell("rm -rf '" + m_hostDir + "'");
    }
    CUncShare(const CUncShare&) = delete;
    CUncShare& operator=(const CUncShare&) = delete;

    bool IsMade() const { return m_bMade; }
    std::wstring Host() const { return testsupport::Utf8ToWide(m_host); }

private:
    std::string m_host;
    std::string m_hostDir;
    bool m_bMade = false;
};

} // namespace

// --csv prints, byte for byte, what the export writer makes of the same rows:
// names with separators, quotes, line breaks, blanks and non-ASCII letters,
// and a sub-folder called "Total".
TEST(Tvscan, CsvIsTheWritersDocumentOfTheWalkersRows)
{
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    dir.MakeDir(L"comma, inside");
    dir.MakeFile(L"comma, inside\\f", 10);
    dir.MakeDir(L"  leading");
    dir.MakeDir(L"Gr\u00FC\u00DFe \u65E5\u672C");
    dir.MakeFile(L"Gr\u00FC\u00DFe \u65E5\u672C\\big", (5ull << 30) + 3);
    dir.MakeDir(L"Total");
    dir.MakeFile(L"Total\\t", 7);
    dir.MakeFile(L"top", 1);
    size_t nSubFolders = 4;
    if (HaveUnixSide()) {
        ASSERT_TRUE(MakeUnixFolders(dir.Path(), {"q\\042uote", "cr\\rx", "lf\\nx", "tab\\tx",
                                                 "trailing "}));
        nSubFolders += 5;
    }

    CWarningCapture warnings; // the in-process walk may not open every name either
    CRecordingJob job(dir.Path());
    CDirWalker walker;
    ASSERT_NE(walker.Run(job), 0);
    ASSERT_EQ(job.m_rows.size(), nSubFolders + 3) << Describe(job.m_rows);
    std::vector<ExportRow> rows;
    for (const Row& row : job.m_rows)
        rows.push_back(ExportRowOf(row));

    const ProgramResult r = RunTvscan(L"--csv " + Quoted(dir.Path()));
    EXPECT_EQ(r.rc, 0u) << r.err;
    EXPECT_EQ(r.out, tvexport::CsvDocument(rows));
    EXPECT_NE(r.out.find("\r\n\"  leading\",0,0,0,0\r\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\r\nTotal,0,1,7,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\r\nTotal,0,4,5368709141,"), std::string::npos)
        << r.out;
}

// The default lines keep four fields each whatever the name holds.
TEST(Tvscan, DefaultOutputEscapesTabsLineBreaksAndBackslashesInNames)
{
    if (!HaveUnixSide())
        GTEST_SKIP() << "Win32 makes no name with a tab, a line break or a backslash; "
                        "the escaping itself is tested in test_export";
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    ASSERT_TRUE(MakeUnixFolders(dir.Path(), {"a\\tb", "l\\nf", "c\\rr", "back\\\\slash"}));
    const ProgramResult r = RunTvscan(Quoted(dir.Path()));
    EXPECT_EQ(r.rc, 0u) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_EQ(lines.size(), 7u) << r.out;
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    for (const char* expected : {"a\\tb\t0\t0\t0", "l\\nf\t0\t0\t0", "c\\rr\t0\t0\t0",
                                 "back\\\\slash\t0\t0\t0"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << expected << " in\n" << r.out;
}

// A warning is one line whatever the name holds: tabs and line breaks are
// escaped as on standard output.
TEST(Tvscan, WarningsEscapeTheNamesTheyShow)
{
    if (!HaveUnixSide())
        GTEST_SKIP() << "Win32 makes no name with a tab or a line break";
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    ASSERT_TRUE(MakeUnixFolders(dir.Path(), {"a\\tb", "l\\nf"}));
    const CFileHandle tab = HoldByFileId(dir.Path(), L"a\tb");
    const CFileHandle lineBreak = HoldByFileId(dir.Path(), L"l\nf");
    ASSERT_TRUE(tab && lineBreak);
    const ProgramResult r = RunTvscan(L"\"" + dir.Path() + L"\"");
    EXPECT_EQ(r.rc, 0u);
    EXPECT_EQ(r.err, "tvscan: Unable to open directory: a\\tb\ntvscan: Unable to open directory: l\\nf\n"
                     "tvscan: 2 folders could not be read\n");
}

// --on-disk gives the size on disk in the bytes field: a sparse file of 5 GB
// takes next to nothing there.
TEST(Tvscan, OnDiskGivesAllocationSizes)
{
    if (!HaveUnixSide())
        GTEST_SKIP() << "the sparse file is made from Wine's Linux side";
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    dir.MakeDir(L"s");
    ASSERT_TRUE(RunShell("truncate -s 5G '" + UnixPath(dir.Path()) + "/s/sparse.img'"));
    const ProgramResult logical = RunTvscan(Quoted(dir.Path()));
    EXPECT_EQ(logical.out.substr(0, logical.out.find('\n')), "s\t0\t1\t5368709120");
    const ProgramResult onDisk = RunTvscan(L"--on-disk " + Quoted(dir.Path()));
    EXPECT_EQ(onDisk.rc, 0u) << onDisk.err;
    EXPECT_EQ(onDisk.out.substr(0, onDisk.out.find('\n')), "s\t0\t1\t0");
    const ProgramResult csv = RunTvscan(L"--csv " + Quoted(dir.Path()));
    EXPECT_NE(csv.out.find("\r\ns,0,1,5368709120,0\r\n"), std::string::npos) << csv.out;
}

// Whatever is not a folder answers 2 and prints no row: today's walker would
// open a FIFO or a device as an empty folder.
TEST(Tvscan, PathThatIsNotAFolderGivesExitCodeTwoAndNoOutput)
{
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    const std::wstring file = dir.MakeFile(L"file.txt", 3);
    const bool bUnix = HaveUnixSide() &&
                       RunShell("cd '" + UnixPath(dir.Path()) +
                                "' && mkfifo fifo && ln -s /dev/null device");
    struct Case {
        const char* why;
        std::wstring args;
        const char* message;
        bool bNeedsUnix;
    };
    const Case cases[] = {
        {"a file", Quoted(file), "not a folder", false},
        {"a file, CSV", L"--csv " + Quoted(file), "not a folder", false},
        {"a missing path", Quoted(dir.Path() + L"\\missing"), "cannot open the folder", false},
        {"a missing path, CSV", L"--csv " + Quoted(dir.Path() + L"\\missing"),
         "cannot open the folder", false},
        {"the null device", L"\\\\.\\NUL", "", false},
        {"a FIFO", Quoted(dir.Path() + L"\\fifo"), "not a folder", true},
        {"a link to a device", L"--all " + Quoted(dir.Path() + L"\\device"), "not a folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.bNeedsUnix && !bUnix)
            continue;
        const ProgramResult r = RunTvscan(c.args);
        EXPECT_EQ(r.rc, 2u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// A \\?\ path, a UNC path and a \\?\UNC\ path name the same folder as the
// plain path, and give the same rows.
TEST(Tvscan, PrefixedAndUncPathsGiveTheSameRowsAsThePlainPath)
{
    testsupport::TempDir dir;
    dir.MakeDir(L"A\\B");
    dir.MakeFile(L"A\\B\\b", 100);
    dir.MakeFile(L"top", 1);
    const ProgramResult plain = RunTvscan(Quoted(dir.Path()));
    ASSERT_EQ(plain.rc, 0u) << plain.err;
    ASSERT_EQ(MeaningfulLines(plain.out),
              (std::vector<std::string>{"A\t1\t1\t100", "Selected folder\t0\t1\t1", "Total\t1\t2\t101"}));

    std::vector<std::wstring> paths = {L"\\\\?\\" + dir.Path(), L"\\\\.\\" + dir.Path()};
    CUncShare share(dir.Path());
    if (share.IsMade()) {
        paths.push_back(L"\\\\" + share.Host() + L"\\share");
        paths.push_back(L"\\\\?\\UNC\\" + share.Host() + L"\\share");
    } else {
        std::printf("[ skipped  ] UNC paths: no share could be made in the Wine prefix\n");
    }
    for (const std::wstring& path : paths) {
        SCOPED_TRACE(testsupport::WideToUtf8(path));
        const ProgramResult r = RunTvscan(Quoted(path));
        EXPECT_EQ(r.rc, 0u) << r.err;
        EXPECT_EQ(r.out, plain.out);
    }
}

TEST(Tvscan, AllCountsAndEntersNamesBeginningWithAPeriod)
{
    testsupport::TempDir dir;
    dir.MakeDir(L".git\\objects");
    dir.MakeFile(L".git\\objects\\x", 500);
    dir.MakeFile(L".profile", 50);
    dir.MakeDir(L"a");
    dir.MakeFile(L"a\\c", 3);

    const ProgramResult byDefault = RunTvscan(Quoted(dir.Path()));
    EXPECT_EQ(byDefault.rc, 0u) << byDefault.err;
    EXPECT_EQ(MeaningfulLines(byDefault.out),
              (std::vector<std::string>{"a\t0\t1\t3", "Selected folder\t0\t0\t0", "Total\t0\t1\t3"}));
    // Only the names met: what lies inside .git is never listed.
    EXPECT_EQ(byDefault.err, "tvscan: 2 names beginning with a period left out (--all counts them)\n");

    const ProgramResult all = RunTvscan(L"--all " + Quoted(dir.Path()));
    EXPECT_EQ(all.rc, 0u) << all.err;
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(MeaningfulLines(all.out),
              (std::vector<std::string>{".git\t1\t1\t500", "a\t0\t1\t3", "Selected folder\t0\t1\t50",
                                        "Total\t1\t3\t553"}));

    const ProgramResult csv = RunTvscan(L"--all --csv " + Quoted(dir.Path()));
    EXPECT_EQ(csv.rc, 0u) << csv.err;
    EXPECT_NE(csv.out.find("\r\n.git,1,1,500,"), std::string::npos) << csv.out;
}

// A link to a file counts as a file of no size in every form tvscan writes:
// the rows, the CSV and the scan file.
TEST(Tvscan, LinksToFilesCountAsFilesOfNoSizeInRowsCsvAndScanFiles)
{
    if (!HaveUnixSide())
        GTEST_SKIP() << "the link is made from Wine's Linux side";
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    dir.MakeFile(L"big", 1ull << 20);
    ASSERT_TRUE(RunShell("ln -s big '" + UnixPath(dir.Path()) + "/lbig'"));

    const ProgramResult rows = RunTvscan(Quoted(dir.Path()));
    EXPECT_EQ(rows.rc, 0u) << rows.err;
    EXPECT_EQ(MeaningfulLines(rows.out),
              (std::vector<std::string>{"Selected folder\t0\t2\t1048576", "Total\t0\t2\t1048576"}));

    const ProgramResult csv = RunTvscan(L"--csv " + Quoted(dir.Path()));
    EXPECT_EQ(csv.rc, 0u) << csv.err;
    EXPECT_NE(csv.out.find("\r\nTotal,0,2,1048576,"), std::string::npos) << csv.out;

    const ProgramResult json = RunTvscan(L"--export - " + Quoted(dir.Path()));
    EXPECT_EQ(json.rc, 0u) << json.err;
    EXPECT_NE(json.out.find("{\"name\":\"lbig\",\"asize\":0,\"dsize\":0}"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("{\"name\":\"big\",\"asize\":1048576,"), std::string::npos) << json.out;
}

// Every usage error says first what is wrong, then gives the usage, exits
// with 1, prints nothing and writes no file.
TEST(Tvscan, UsageErrorsSayWhatIsWrongBeforeTheUsage)
{
    testsupport::TempDir dir;
    testsupport::TempDir out;
    const std::wstring first = out.Path() + L"\\first.json";
    const std::wstring second = out.Path() + L"\\second.json";
    struct Case {
        std::wstring args;
        DWORD rc;
        std::string reason; // the first line of standard error
    };
    const Case cases[] = {
        {L"--bogus " + Quoted(dir.Path()), 1, "tvscan: unknown option \"--bogus\""},
        {L"--csv --x=1 " + Quoted(dir.Path()), 1, "tvscan: unknown option \"--x=1\""},
        {Quoted(dir.Path()) + L" " + Quoted(dir.Path()), 1,
         "tvscan: a second folder \"" + testsupport::WideToUtf8(dir.Path()) + "\" (give one folder)"},
        {L"", 1, "tvscan: no folder given"},
        {L"--csv", 1, "tvscan: no folder given"},
        {L"--", 1, "tvscan: no folder given"},
        {L"\"\"", 1, "tvscan: the folder is an empty name"},
        {L"--export " + Quoted(first) + L" --export " + Quoted(second) + L" " + Quoted(dir.Path()), 1,
         "tvscan: --export given twice"},
        {L"--export - --export - " + Quoted(dir.Path()), 1, "tvscan: --export given twice"},
        {Quoted(dir.Path()) + L" --export", 1, "tvscan: --export needs a file (or - for standard output)"},
        {L"--export \"\" " + Quoted(dir.Path()), 1, "tvscan: --export needs a file (or - for standard output)"},
        {L"--csv --export " + Quoted(first) + L" " + Quoted(dir.Path()), 1, "tvscan: --csv cannot go with --export"},
        {L"--on-disk --export - " + Quoted(dir.Path()), 1,
         "tvscan: --on-disk cannot go with --export (a scan file holds both sizes)"},
        // "--" ends the options: what follows is the folder even when it
        // looks like one.
        {L"-- " + Quoted(dir.Path()), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::WideToUtf8(c.args));
        const ProgramResult r = RunTvscan(c.args);
        EXPECT_EQ(r.rc, c.rc) << r.err;
        if (c.rc != 1)
            continue;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.reason) << r.err;
        EXPECT_NE(r.err.find("\nusage: tvscan [--csv] [--all] [--on-disk] <folder>\n"), std::string::npos) << r.err;
        EXPECT_EQ(::GetFileAttributesW(first.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(::GetFileAttributesW(second.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

namespace {

using testsupport::ContentOf;
using testsupport::NamesIn;

void WriteContent(const std::wstring& path, const std::string& text)
{
    CFileHandle hFile(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(hFile);
    DWORD cb = 0;
    ASSERT_TRUE(::WriteFile(hFile.Get(), text.data(), static_cast<DWORD>(text.size()), &cb, nullptr));
}

} // namespace

// --export replaces its file only with a whole scan: a run that fails keeps
// the file that was there, byte for byte, and leaves no other file beside it.
TEST(Tvscan, ExportReplacesItsFileOnlyWithAWholeScan)
{
    testsupport::TempDir tree;
    tree.MakeDir(L"a");
    tree.MakeFile(L"a\\f", 10);
    const std::wstring file = tree.MakeFile(L"plain file", 1);
    struct Case {
        const char* why;
        std::wstring folder;
        const char* oldContent; // written first when not null
        DWORD dwAttributes;     // set on the old file when not 0
        const wchar_t* target;  // relative to the output folder
        DWORD rc;
    };
    const Case cases[] = {
        {"a folder that cannot be opened, over an old file", tree.Path() + L"\\missing", "X", 0, L"p.json", 2},
        {"a folder that cannot be opened, no old file", tree.Path() + L"\\missing", nullptr, 0, L"p.json", 2},
        {"a file for the folder", file, "X", 0, L"p.json", 2},
        {"a read-only old file", tree.Path(), "X", FILE_ATTRIBUTE_READONLY, L"p.json", 2},
        {"a missing output folder", tree.Path(), nullptr, 0, L"missing\\p.json", 2},
        {"a whole scan over an old file", tree.Path(), "X", 0, L"p.json", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::TempDir out;
        const std::wstring target = out.Path() + L"\\" + c.target;
        if (c.oldContent)
            WriteContent(target, c.oldContent);
        if (c.dwAttributes) {
            ASSERT_TRUE(::SetFileAttributesW(target.c_str(), c.dwAttributes));
        }
        const std::vector<std::wstring> namesBefore = NamesIn(out.Path());

        const ProgramResult r = RunTvscan(L"--export " + Quoted(target) + L" " + Quoted(c.folder));
        ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(r.rc, c.rc) << r.err;
        EXPECT_EQ(r.out, "");
        if (c.rc != 0) {
            EXPECT_EQ(ContentOf(target), c.oldContent ? c.oldContent : "<missing>");
            EXPECT_EQ(NamesIn(out.Path()), namesBefore);
            continue;
        }
        const std::string json = ContentOf(target);
        EXPECT_EQ(json.compare(0, 7, "[1,2,{\""), 0) << json;
        EXPECT_NE(json.find("{\"name\":\"f\",\"asize\":10,"), std::string::npos) << json;
        EXPECT_EQ(json.back(), ']') << json;
        EXPECT_EQ(NamesIn(out.Path()), std::vector<std::wstring>{L"p.json"});
    }
}
