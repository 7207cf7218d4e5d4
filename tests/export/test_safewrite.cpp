// The file write behind the export: the target is the old file or the whole
// new one, and a failure leaves no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "export/safewrite.h"
#include "framework/handles.h"
#include "scan/scanfixture.h"
#include "support/testsupport.h"

using testsupport::ContentOf;
using testsupport::NamesIn;
using tvexport::WriteFileReplacing;

namespace {

void WriteOld(const std::wstring& path, const std::string& text)
{
    ASSERT_EQ(WriteFileReplacing(path, text), static_cast<DWORD>(ERROR_SUCCESS));
}

// Sets or clears the Linux immutable flag, which stops even root, and with it
// Wine, from writing a folder or replacing a file. False when this system
// cannot set it (no Linux side, no right, another file system).
bool SetImmutable(const std::wstring& path, bool bOn)
{
    return scantest::HaveUnixSide() &&
           scantest::RunShell(std::string("chattr ") + (bOn ? "+i" : "-i") + " '" +
                              scantest::UnixPath(path) + "'");
}

// Clears the flag again, so that the fixture can be removed.
class CImmutable {
public:
    explicit CImmutable(const std::wstring& path) : m_path(path), m_bSet(SetImmutable(path, true)) {}
    ~CImmutable()
    {
        if (m_bSet)
            SetImmutable(m_path, false);
    }
    CImmutable(const CImmutable&) = delete;
    CImmutable& operator=(const CImmutable&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    std::wstring m_path;
    bool m_bSet;
};

} // namespace

TEST(SafeWrite, CreatesAndReplacesWithExactlyTheBytesAndLeavesNothingElse)
{
    testsupport::TempDir dir;
    const std::wstring target = dir.Path() + L"\\list.csv";
    std::string first("first\r\n\0binary", 15);
    EXPECT_EQ(WriteFileReplacing(target, first), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ContentOf(target), first);

    // A shorter file over a longer one: nothing of the old one may remain.
    EXPECT_EQ(WriteFileReplacing(target, "2nd"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ContentOf(target), "2nd");
    EXPECT_EQ(WriteFileReplacing(target, ""), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ContentOf(target), "");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::wstring>{L"list.csv"});
}

// A name as long as a name may be still gets its temporary file beside it.
TEST(SafeWrite, TargetWithTheLongestNameAFolderAllows)
{
    testsupport::TempDir dir;
    const std::wstring name = std::wstring(251, L'n') + L".csv";
    const std::wstring target = dir.Path() + L"\\" + name;
    EXPECT_EQ(WriteFileReplacing(target, "x"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ContentOf(target), "x");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::wstring>{name});
}

// Every failure gives its Win32 error, keeps what was there and leaves no
// temporary file.
TEST(SafeWrite, FailuresKeepTheOldFileAndLeaveNoTemporaryFile)
{
    struct Case {
        const char* why;
        const wchar_t* target;     // relative to the fixture
        const char* oldContent;    // written first when not null
        const wchar_t* folderToFreeze; // made immutable, relative; null: none
        DWORD dwAttributes;        // set on the old target when not 0
        bool bTargetIsFolder;
    };
    const Case cases[] = {
        {"folder missing", L"missing\\list.csv", nullptr, nullptr, 0, false},
        {"read-only target", L"list.csv", "old", nullptr, FILE_ATTRIBUTE_READONLY, false},
        {"target is a folder", L"list.csv", nullptr, nullptr, 0, true},
        {"folder nobody may write", L"frozen\\list.csv", nullptr, L"frozen", 0, false},
        {"old file nobody may replace", L"frozen\\list.csv", "old", L"frozen\\list.csv", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::TempDir dir;
        const std::wstring target = dir.Path() + L"\\" + c.target;
        const std::wstring folder = target.substr(0, target.find_last_of(L'\\'));
        if (c.folderToFreeze)
            dir.MakeDir(L"frozen");
        if (c.bTargetIsFolder)
            dir.MakeDir(c.target);
        if (c.oldContent)
            WriteOld(target, c.oldContent);
        if (c.dwAttributes) {
            ASSERT_TRUE(::SetFileAttributesW(target.c_str(), c.dwAttributes));
        }
        const std::vector<std::wstring> namesBefore = NamesIn(folder);
        const std::vector<std::wstring> topBefore = NamesIn(dir.Path());

        std::unique_ptr<CImmutable> frozen;
        if (c.folderToFreeze) {
            frozen.reset(new CImmutable(dir.Path() + L"\\" + c.folderToFreeze));
            if (!frozen->IsSet()) {
                std::printf("[ skipped  ] %s: this system cannot make a file immutable\n", c.why);
                continue;
            }
        }
        const DWORD dwError = WriteFileReplacing(target, "new");
        frozen.reset();
        ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);

        EXPECT_NE(dwError, static_cast<DWORD>(ERROR_SUCCESS));
        if (c.bTargetIsFolder) {
            EXPECT_NE(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
        } else {
            EXPECT_EQ(ContentOf(target), c.oldContent ? c.oldContent : "<missing>");
        }
        EXPECT_EQ(NamesIn(folder), namesBefore);
        EXPECT_EQ(NamesIn(dir.Path()), topBefore);
    }
}

// The error is the one a message can name: a missing folder is not access
// denied, and a read-only file is.
TEST(SafeWrite, ErrorsNameTheCause)
{
    testsupport::TempDir dir;
    EXPECT_EQ(WriteFileReplacing(dir.Path() + L"\\missing\\list.csv", "x"),
              static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    const std::wstring target = dir.Path() + L"\\list.csv";
    WriteOld(target, "old");
    ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(WriteFileReplacing(target, "x"), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);

    // Held open by another program (readers welcome, no replacing): in use,
    // not read-only, and the old bytes stay.
    {
        CFileHandle holder(
            ::CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_EQ(WriteFileReplacing(target, "x"), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_EQ(ContentOf(target), "old");
}

// The streamed form: the target changes only on a Commit that succeeds; an
// object dropped without one, a Discard, or a Commit that fails keep the old
// file and leave no temporary file.
TEST(SafeWrite, StreamedContentsReplaceTheTargetOnlyOnCommit)
{
    enum class End { kDropped, kDiscarded, kCommitted, kCommittedOverReadOnly };
    struct Case {
        const char* why;
        End end;
        const char* oldContent; // written first when not null
        DWORD dwResult;         // of Commit
        const char* after;      // the target's content at the end
    };
    const Case cases[] = {
        {"dropped, over an old file", End::kDropped, "old", ERROR_SUCCESS, "old"},
        {"dropped, no old file", End::kDropped, nullptr, ERROR_SUCCESS, "<missing>"},
        {"discarded", End::kDiscarded, "old", ERROR_SUCCESS, "old"},
        {"committed, over an old file", End::kCommitted, "old", ERROR_SUCCESS, "new contents"},
        {"committed, no old file", End::kCommitted, nullptr, ERROR_SUCCESS, "new contents"},
        {"made read-only while written", End::kCommittedOverReadOnly, "old", ERROR_ACCESS_DENIED, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::TempDir dir;
        const std::wstring target = dir.Path() + L"\\scan.json";
        if (c.oldContent)
            WriteOld(target, c.oldContent);
        {
            tvexport::CReplacingFile file(target);
            ASSERT_NE(file.File(), nullptr) << file.Error();
            std::fputs("new ", file.File());
            std::fputs("contents", file.File());
            EXPECT_EQ(ContentOf(target), c.oldContent ? c.oldContent : "<missing>") << "untouched while written";
            EXPECT_EQ(NamesIn(dir.Path()).size(), c.oldContent ? 2u : 1u) << "the temporary file beside it";
            if (c.end == End::kCommittedOverReadOnly) {
                ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
            }
            if (c.end == End::kDiscarded)
                file.Discard();
            if (c.end == End::kCommitted || c.end == End::kCommittedOverReadOnly) {
                EXPECT_EQ(file.Commit(), c.dwResult);
            }
        }
        ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(ContentOf(target), c.after);
        EXPECT_EQ(NamesIn(dir.Path()),
                  std::strcmp(c.after, "<missing>") == 0 ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"scan.json"});
    }

    // A target that cannot be written is known before anything is written.
    const tvexport::CReplacingFile missing(L"C:\\no such folder here\\scan.json");
    EXPECT_EQ(missing.File(), nullptr);
    EXPECT_EQ(missing.Error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}
