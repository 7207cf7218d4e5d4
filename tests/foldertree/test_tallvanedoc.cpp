// The document's opening road: a local folder becomes a selection in the tree
// (and so a scan), also one a kept scan does not know; a path that is not
// there is told so; anything else goes to the default opening with its
// failure message; the open path opened again does nothing.
#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

#include "fakeframe.h"
#include "foldertree/dirtreeview.h"
#include "framework/doctemplate.h"
#include "res/resource.h"
#include "shell/tallvanedoc.h"
#include "support/testsupport.h"

using treetest::CFakeFrame;

namespace {

std::wstring LongPath(const std::wstring& path)
{
    wchar_t buf[MAX_PATH * 2] = {};
    const DWORD n = ::GetLongPathNameW(path.c_str(), buf, MAX_PATH * 2);
    return (n > 0 && n < MAX_PATH * 2) ? std::wstring(buf) : path;
}

class TallvaneDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::TakeCapturedBoxes();
        m_strRoot = LongPath(m_temp.Path());
        ASSERT_TRUE(m_treeView.Create(WS_VISIBLE, RECT{0, 0, 300, 500}, m_frame.m_hWnd, 0xE900));
        m_pDoc = DynamicDowncast<CTallvaneDoc>(m_template.OpenDocumentFile(nullptr));
        ASSERT_NE(m_pDoc, nullptr);
        // As the frame's splitter makes its panes: the views of the document.
        m_pDoc->AddView(&m_treeView);
    }
    void TearDown() override { testsupport::TakeCapturedBoxes(); }

    // Opens through the framework's road, as the command line, Ctrl+O and the path bar do.
    void Open(const std::wstring& path) { m_template.OpenDocumentFile(path.c_str()); }

    testsupport::TempDir m_temp;
    std::wstring m_strRoot;
    CFakeFrame m_frame{RECT{0, 0, 300, 500}};
    CDirTreeView m_treeView;
    CSingleDocTemplate m_template{IDR_MAINFRAME, RUNTIME_CLASS(CTallvaneDoc), nullptr, nullptr};
    CTallvaneDoc* m_pDoc = nullptr;
};

TEST_F(TallvaneDocTest, NewDocumentHasAnEmptyTitleAndNoPath)
{
    EXPECT_EQ(m_pDoc->GetTitle(), L"");
    EXPECT_EQ(m_pDoc->GetPathName(), L"");
    EXPECT_TRUE(m_frame.m_aScans.empty());
}

TEST_F(TallvaneDocTest, FolderIsSelectedInTheTreeAndScannedOnceEvenWhenOpenedTwice)
{
    const std::wstring folder = m_temp.MakeDir(L"Data");
    Open(folder);
    const std::wstring want = LongPath(folder) + L"\\";
    EXPECT_EQ(m_treeView.GetSelectedPath(), want);
    EXPECT_EQ(m_frame.ScannedPaths(), std::vector<std::wstring>{want});
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
    EXPECT_TRUE(AfxIsSamePath(m_pDoc->GetPathName(), folder));
    EXPECT_EQ(m_pDoc->GetTitle(), L"Data");

    // Already open, whatever the case: neither selected nor scanned again.
    std::wstring upper = folder;
    for (wchar_t& ch : upper)
        ch = static_cast<wchar_t>(::towupper(ch));
    Open(upper);
    Open(folder);
    EXPECT_EQ(m_frame.m_aScans.size(), 1u);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());

    // Another folder is.
    Open(m_strRoot);
    EXPECT_EQ(m_frame.ScannedPaths().back(), m_strRoot + L"\\");
}

TEST_F(TallvaneDocTest, FileIsOpenedQuietlyWithoutAScan)
{
    const std::wstring file = m_temp.MakeFile(L"report.txt", 100);
    ASSERT_TRUE(m_treeView.SelectPath(L"C:\\"));
    m_frame.m_aScans.clear();
    Open(file);
    EXPECT_TRUE(m_frame.m_aScans.empty());
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
    EXPECT_EQ(m_treeView.GetSelectedPath(), L"C:\\") << "the tree's selection stays";
    EXPECT_TRUE(AfxIsSamePath(m_pDoc->GetPathName(), file));
}

TEST_F(TallvaneDocTest, PathsThatAreNotLocalFoldersShowTheFailureAndScanNothing)
{
    // A folder the tree cannot reach through its shown names (its short alias).
    const std::wstring longName = m_temp.MakeDir(L"A rather long folder name");
    wchar_t shortName[MAX_PATH] = {};
    const DWORD n = ::GetShortPathNameW(longName.c_str(), shortName, MAX_PATH);
    const bool bHaveAlias = n > 0 && n < MAX_PATH && std::wstring(shortName) != longName;

    struct Case {
        std::wstring path;
        std::wstring text; // empty: any failure text
    };
    std::vector<Case> cases = {
        {L"\\\\server\\share", L""},
    };
    if (bHaveAlias)
        cases.push_back({shortName, L""});

    for (const Case& c : cases) {
        m_frame.m_aScans.clear();
        Open(c.path);
        const auto boxes = testsupport::TakeCapturedBoxes();
        EXPECT_TRUE(m_frame.m_aScans.empty()) << testsupport::WideToUtf8(c.path);
        ASSERT_EQ(boxes.size(), 1u) << testsupport::WideToUtf8(c.path);
        if (!c.text.empty()) {
            EXPECT_EQ(boxes[0].text, c.text);
        }
        EXPECT_FALSE(boxes[0].text.empty());
    }
}

// A path that is not there is told as a folder that does not exist, not as a
// file that could not be opened; the document stays what it was, so the same
// path opened again (once corrected on disk, say) is no "already open".
TEST_F(TallvaneDocTest, APathThatDoesNotExistIsToldSoAndLeavesTheDocumentAsItWas)
{
    Open(m_strRoot);
    ASSERT_EQ(m_frame.m_aScans.size(), 1u);
    const std::wstring shown = m_pDoc->GetPathName();
    for (const std::wstring& missing : {m_strRoot + L"\\missing", m_strRoot + L"\\missing\\deeper"}) {
        const std::string what = testsupport::WideToUtf8(missing);
        for (int nTime = 0; nTime < 2; ++nTime) {
            Open(missing);
            const auto boxes = testsupport::TakeCapturedBoxes();
            ASSERT_EQ(boxes.size(), 1u) << what << " time " << nTime;
            EXPECT_EQ(boxes[0].text, MissingFolderText(missing)) << what;
            EXPECT_EQ(m_pDoc->GetPathName(), shown) << what;
        }
    }
    EXPECT_EQ(m_frame.m_aScans.size(), 1u);
    EXPECT_EQ(MissingFolderText(L"C:\\x"), L"C:\\x\n\nThe folder does not exist. Check the spelling and try again.");

    // Made now, it opens.
    const std::wstring made = m_temp.MakeDir(L"missing");
    Open(made);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty());
    EXPECT_EQ(m_frame.ScannedPaths().back(), LongPath(made) + L"\\");
}

// A folder made after a kept scan was taken: the tree's branch comes from the
// scan, which lacks it, yet the folder opens as any folder on disk does.
TEST_F(TallvaneDocTest, AFolderMadeAfterAKeptScanOpensFromDisk)
{
    const std::wstring data = m_temp.MakeDir(L"Data");
    m_temp.MakeDir(L"Data\\old");
    const std::wstring kept = LongPath(data) + L"\\";
    m_treeView.SetKnownBranchSource([&](const std::wstring& folder, std::vector<CKnownSubFolder>& subs) {
        if (::CompareStringOrdinal(folder.c_str(), -1, kept.c_str(), -1, TRUE) != CSTR_EQUAL)
            return false;
        subs = {{L"old", 0}};
        return true;
    });
    Open(data);
    ASSERT_EQ(m_frame.ScannedPaths(), std::vector<std::wstring>{kept});
    const std::wstring made = m_temp.MakeDir(L"Data\\new");
    Open(made);
    EXPECT_TRUE(testsupport::TakeCapturedBoxes().empty()) << "no \"cannot open file\"";
    EXPECT_EQ(m_treeView.GetSelectedPath(), kept + L"new\\");
    EXPECT_EQ(m_frame.ScannedPaths().back(), kept + L"new\\");
    EXPECT_TRUE(AfxIsSamePath(m_pDoc->GetPathName(), made));
}

TEST_F(TallvaneDocTest, NetworkFolderNeverReachesTheTree)
{
    // The local folder spelled through the administrative share is still a
    // network path: the default opening, not the tree.
    const std::wstring unc = L"\\\\localhost\\C$" + m_strRoot.substr(2);
    m_frame.m_aScans.clear();
    EXPECT_TRUE(m_pDoc->OnOpenDocument(unc));
    EXPECT_TRUE(m_frame.m_aScans.empty());
    testsupport::TakeCapturedBoxes();

    EXPECT_TRUE(IsNetworkPath(L"\\\\server\\share"));
    EXPECT_TRUE(IsNetworkPath(L"\\\\?\\C:\\"));
    EXPECT_FALSE(IsNetworkPath(L"\\\\.\\NUL")); // a device: the scan-file open says what it is
    EXPECT_FALSE(IsNetworkPath(L"\\"));
    EXPECT_FALSE(IsNetworkPath(L"\\x\\y"));
    EXPECT_FALSE(IsNetworkPath(L"C:\\\\"));
}

TEST_F(TallvaneDocTest, WithoutATreeViewAFolderFallsBackToTheDefaultOpening)
{
    m_pDoc->RemoveView(&m_treeView);
    EXPECT_TRUE(m_pDoc->OnOpenDocument(m_strRoot));
    EXPECT_TRUE(m_frame.m_aScans.empty());
    EXPECT_EQ(testsupport::TakeCapturedBoxes().size(), 1u) << "a folder cannot be opened as a file";
}

} // namespace
