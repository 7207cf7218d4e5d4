// The tvscan console program: its UTF-8 rows and its exit codes.
#include <gtest/gtest.h>

#include <string>

#include "framework/handles.h"
#include "scan/scanfixture.h"
#include "support/testsupport.h"

using namespace scantest;

namespace {

struct ProgramResult {
    DWORD rc = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

std::wstring TvscanPath()
{
    wchar_t self[MAX_PATH];
    const DWORD cch = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, cch);
    path.resize(path.find_last_of(L'\\') + 1);
    return path + TV_TVSCAN_FROM_TEST;
}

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
    std::wstring cmd = L"\"" + TvscanPath() + L"\" " + args;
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
    // The separator keeps the counters of the last group (Grüße plus "top").
    EXPECT_EQ(r.out, "A\t1\t2\t110\n"
                     "Gr\xC3\xBC\xC3\x9F" "e\t0\t1\t5368709120\n"
                     "\xC2\xAD\xC2\xAD\xC2\xAD\t1\t2\t5368709121\n"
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

    const ProgramResult usage = RunTvscan(L"");
    EXPECT_EQ(usage.rc, 1u);
    EXPECT_NE(usage.err.find("usage"), std::string::npos) << usage.err;
}

// A sub-folder that cannot be opened is a warning, not a failure: the rows
// still come, and the warning goes to standard error instead of a box.
TEST(Tvscan, WarningsGoToStandardErrorWithoutFailing)
{
    if (!HaveUnixSide())
        GTEST_SKIP() << "the odd name is made from Wine's Linux side";
    testsupport::TempDir dir;
    CUnixRemoval removal(dir.Path());
    ASSERT_TRUE(RunShell("mkdir '" + UnixPath(dir.Path()) + "/B|bad'"));
    const ProgramResult r = RunTvscan(L"\"" + dir.Path() + L"\"");
    EXPECT_EQ(r.rc, 0u);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "B|bad\t0\t0\t0");
    EXPECT_EQ(r.err, "tvscan: Unable to open directory: B|bad\n");
}
