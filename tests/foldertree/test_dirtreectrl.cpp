// The folder tree control on real fixture folders under %TEMP% (on drive C:
// under Wine). Never expands Z:, the Linux root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foldertree/dirtreectrl.h"
#include "support/testsupport.h"
#include "treehost.h"

using treetest::ChildTexts;
using treetest::CTreeHost;
using treetest::FindShownItem;

namespace {

std::wstring WithSlash(std::wstring p)
{
    if (p.back() != L'\\')
        p += L'\\';
    return p;
}

std::wstring LongPath(const std::wstring& path)
{
    wchar_t buf[MAX_PATH * 2] = {};
    const DWORD n = ::GetLongPathNameW(path.c_str(), buf, MAX_PATH * 2);
    return (n > 0 && n < MAX_PATH * 2) ? std::wstring(buf) : path;
}

// Expands or collapses the way a user does (keyboard on the caret item), which
// the tree always reports, unlike TVM_EXPAND on an item expanded before.
void UserExpand(CDirTreeCtrl& tree, HTREEITEM hItem, bool bExpand)
{
    tree.SelectItem(hItem);
    tree.SendMessage(WM_KEYDOWN, bExpand ? VK_ADD : VK_SUBTRACT, 0);
}

class DirTreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strRoot = LongPath(m_temp.Path());
        ASSERT_TRUE(m_host.m_tree.IsWindow());
        ASSERT_TRUE(m_host.m_tree.DisplayTree()) << testsupport::WideToUtf8(m_host.m_tree.m_strError);
    }

    testsupport::TempDir m_temp;
    std::wstring m_strRoot; // the fixture folder, spelled as on disk
    CTreeHost m_host;
    CDirTreeCtrl& m_tree = m_host.m_tree;
};

TEST_F(DirTreeCtrlTest, ShowsEveryDriveAtTopWithItsRootText)
{
    wchar_t drives[128] = {};
    const DWORD n = ::GetLogicalDriveStringsW(128, drives);
    ASSERT_GT(n, 0u);
    std::vector<std::wstring> want;
    for (const wchar_t* p = drives; *p; p += wcslen(p) + 1)
        want.push_back(p);
    EXPECT_EQ(ChildTexts(m_tree, nullptr), want);

    HTREEITEM hC = FindShownItem(m_tree, L"C:\\");
    ASSERT_NE(hC, nullptr);
    EXPECT_EQ(m_tree.GetItemPath(hC), L"C:\\");
    // Not read yet: a single placeholder gives it its button.
    EXPECT_EQ(ChildTexts(m_tree, hC), std::vector<std::wstring>{L""});
    EXPECT_NE(TreeView_GetImageList(m_tree.m_hWnd, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(m_tree.GetItemPath(nullptr), L"");

    // A second fill replaces the first.
    ASSERT_TRUE(m_tree.DisplayTree());
    EXPECT_EQ(ChildTexts(m_tree, nullptr), want);
}

TEST_F(DirTreeCtrlTest, ChildrenAreSortedFoldersOnlyWithButtonsWhereFoldersLieBelow)
{
    m_temp.MakeDir(L"beta");
    m_temp.MakeDir(L"Alpha\\inner");
    m_temp.MakeDir(L"_tmp");
    m_temp.MakeFile(L"_tmp\\only-a-file.txt", 10);
    m_temp.MakeFile(L"aaa-file.txt", 10);
    const std::wstring hidden = m_temp.MakeDir(L"Hidden");
    m_temp.MakeDir(L"Hidden\\sub");
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);

    ASSERT_TRUE(m_tree.SelectPath(m_strRoot));
    HTREEITEM hRoot = m_tree.GetSelectedItem();
    ASSERT_NE(hRoot, nullptr);
    EXPECT_EQ(m_tree.GetItemPath(hRoot), WithSlash(m_strRoot));
    EXPECT_TRUE(m_tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(ChildTexts(m_tree, hRoot),
              (std::vector<std::wstring>{L"_tmp", L"Alpha", L"beta", L"Hidden"}));

    HTREEITEM hTmp = m_tree.GetChildItem(hRoot);
    HTREEITEM hAlpha = m_tree.GetNextSiblingItem(hTmp);
    HTREEITEM hBeta = m_tree.GetNextSiblingItem(hAlpha);
    HTREEITEM hHidden = m_tree.GetNextSiblingItem(hBeta);
    EXPECT_TRUE(ChildTexts(m_tree, hTmp).empty()) << "files only: no button";
    EXPECT_TRUE(ChildTexts(m_tree, hBeta).empty()) << "empty: no button";
    EXPECT_EQ(ChildTexts(m_tree, hAlpha), std::vector<std::wstring>{L""});
    EXPECT_EQ(ChildTexts(m_tree, hHidden), std::vector<std::wstring>{L""});
    EXPECT_EQ(m_tree.GetItemPath(hAlpha), WithSlash(m_strRoot) + L"Alpha\\");

    // Placeholders are replaced by the real children when expanded.
    m_tree.Expand(hAlpha, TVE_EXPAND);
    EXPECT_EQ(ChildTexts(m_tree, hAlpha), std::vector<std::wstring>{L"inner"});
    m_tree.Expand(hHidden, TVE_EXPAND);
    EXPECT_EQ(ChildTexts(m_tree, hHidden), std::vector<std::wstring>{L"sub"});
}

TEST_F(DirTreeCtrlTest, CollapseDropsChildrenAndExpandReadsTheDiskAfresh)
{
    m_temp.MakeDir(L"top\\keep");
    const std::wstring gone = m_temp.MakeDir(L"top\\gone");
    ASSERT_TRUE(m_tree.SelectPath(m_strRoot + L"\\top"));
    HTREEITEM hTop = m_tree.GetSelectedItem();
    ASSERT_EQ(ChildTexts(m_tree, hTop), (std::vector<std::wstring>{L"gone", L"keep"}));

    UserExpand(m_tree, hTop, false);
    EXPECT_FALSE(m_tree.GetItemState(hTop, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(ChildTexts(m_tree, hTop), std::vector<std::wstring>{L""}) << "placeholder only";

    ASSERT_TRUE(::RemoveDirectoryW(gone.c_str()));
    m_temp.MakeDir(L"top\\added\\below");
    UserExpand(m_tree, hTop, true);
    EXPECT_TRUE(m_tree.GetItemState(hTop, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(ChildTexts(m_tree, hTop), (std::vector<std::wstring>{L"added", L"keep"}));
    EXPECT_EQ(ChildTexts(m_tree, m_tree.GetChildItem(hTop)), std::vector<std::wstring>{L""});
}

TEST_F(DirTreeCtrlTest, ReadingBranchesLeavesNoIconOrHandleBehind)
{
    for (int i = 0; i < 30; ++i)
        m_temp.MakeDir(L"f" + std::to_wstring(i) + L"\\g");
    ASSERT_TRUE(m_tree.SelectPath(m_strRoot));
    HTREEITEM hRoot = m_tree.GetSelectedItem();
    UserExpand(m_tree, hRoot, false);
    UserExpand(m_tree, hRoot, true); // warm-up: the system list caches the folder icons
    const testsupport::ResourceCounts before = testsupport::CurrentResources();
    for (int i = 0; i < 5; ++i) {
        UserExpand(m_tree, hRoot, false);
        UserExpand(m_tree, hRoot, true);
    }
    ASSERT_EQ(ChildTexts(m_tree, hRoot).size(), 30u);
    const testsupport::ResourceCounts after = testsupport::CurrentResources();
    EXPECT_LE(after.user, before.user + 2) << "icons of 300 insertions";
    EXPECT_LE(after.gdi, before.gdi + 2);
    EXPECT_LE(after.handles, before.handles + 2) << "find handles";
}

TEST_F(DirTreeCtrlTest, ExpandingAFolderWhoseSubFoldersWentAwayLeavesNoButton)
{
    const std::wstring sub = m_temp.MakeDir(L"p\\sub");
    ASSERT_TRUE(m_tree.SelectPath(m_strRoot));
    HTREEITEM hP = FindShownItem(m_tree, m_strRoot + L"\\p");
    ASSERT_NE(hP, nullptr);
    ASSERT_EQ(ChildTexts(m_tree, hP), std::vector<std::wstring>{L""});
    ASSERT_TRUE(::RemoveDirectoryW(sub.c_str()));
    m_tree.Expand(hP, TVE_EXPAND);
    EXPECT_TRUE(ChildTexts(m_tree, hP).empty());
}

TEST_F(DirTreeCtrlTest, SelectPathMatchesAnyCaseAndNotifiesOnce)
{
    m_temp.MakeDir(L"Mixed Case\\Inner\\leaf");
    m_host.m_aSelChanges.clear();
    std::wstring typed = m_strRoot + L"\\mIXED cASE\\inner";
    for (wchar_t& ch : typed)
        ch = (ch >= L'a' && ch <= L'z') ? static_cast<wchar_t>(ch - 32)
             : (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + 32) : ch;
    ASSERT_TRUE(m_tree.SelectPath(typed));
    const std::wstring want = WithSlash(m_strRoot) + L"Mixed Case\\Inner\\";
    EXPECT_EQ(m_tree.GetItemPath(m_tree.GetSelectedItem()), want) << "the disk's own spelling";
    EXPECT_EQ(m_host.m_aSelChanges, std::vector<std::wstring>{want});
    EXPECT_TRUE(m_tree.GetItemState(m_tree.GetSelectedItem(), TVIS_EXPANDED) & TVIS_EXPANDED)
        << "the selected folder shows its own sub-folders";
}

TEST_F(DirTreeCtrlTest, DriveWithAndWithoutBackslashSelectsTheDriveItem)
{
    for (const wchar_t* path : {L"C:", L"c:\\"}) {
        m_tree.SelectItem(nullptr);
        m_host.m_aSelChanges.clear();
        ASSERT_TRUE(m_tree.SelectPath(path));
        HTREEITEM hSel = m_tree.GetSelectedItem();
        EXPECT_EQ(m_tree.GetItemText(hSel), L"C:\\");
        EXPECT_EQ(m_tree.GetChildItem(nullptr) != nullptr, true);
        EXPECT_EQ(TreeView_GetParent(m_tree.m_hWnd, hSel), nullptr);
        EXPECT_EQ(m_host.m_aSelChanges, std::vector<std::wstring>{L"C:\\"});
    }
}

TEST_F(DirTreeCtrlTest, SelectPathRereadsFoldersExpandedBefore)
{
    m_temp.MakeDir(L"old");
    ASSERT_TRUE(m_tree.SelectPath(m_strRoot));
    HTREEITEM hRoot = m_tree.GetSelectedItem();
    ASSERT_EQ(ChildTexts(m_tree, hRoot), std::vector<std::wstring>{L"old"});

    // Created after the fixture folder was read: reachable only through a re-read.
    m_temp.MakeDir(L"new\\deep");
    m_host.m_aSelChanges.clear();
    ASSERT_TRUE(m_tree.SelectPath(m_strRoot + L"\\new\\deep"));
    const std::wstring want = WithSlash(m_strRoot) + L"new\\deep\\";
    EXPECT_EQ(m_tree.GetItemPath(m_tree.GetSelectedItem()), want);
    EXPECT_EQ(m_host.m_aSelChanges, std::vector<std::wstring>{want});
    HTREEITEM hRootNow = FindShownItem(m_tree, m_strRoot);
    EXPECT_EQ(ChildTexts(m_tree, hRootNow), (std::vector<std::wstring>{L"new", L"old"}));

    // Back up to an ancestor of the selection: the re-read deletes the selected
    // item, yet the parent still hears of exactly one change, to the target.
    m_host.m_aSelChanges.clear();
    ASSERT_TRUE(m_tree.SelectPath(m_strRoot + L"\\new"));
    EXPECT_EQ(m_host.m_aSelChanges, std::vector<std::wstring>{WithSlash(m_strRoot) + L"new\\"});
}

TEST_F(DirTreeCtrlTest, BadInputFailsCleanlyAndKeepsTheSelection)
{
    m_temp.MakeDir(L"Alpha");
    m_temp.MakeFile(L"Alpha\\file.txt", 1);
    m_temp.MakeDir(L"A rather long folder name");
    ASSERT_TRUE(m_tree.SelectPath(m_strRoot + L"\\Alpha"));
    const std::wstring selected = WithSlash(m_strRoot) + L"Alpha\\";
    ASSERT_EQ(m_tree.GetItemPath(m_tree.GetSelectedItem()), selected);

    // A drive letter the system does not have.
    const DWORD drives = ::GetLogicalDrives();
    wchar_t missing = 0;
    for (wchar_t d = L'Y'; d >= L'D' && !missing; --d)
        if (!(drives & (1u << (d - L'A'))))
            missing = d;
    ASSERT_NE(missing, 0);

    std::vector<std::wstring> bad = {
        L"",
        L"users",
        L"Alpha\\..\\Alpha",
        L"\\users",
        L"\\\\server\\share\\dir",
        L"\\\\?\\C:\\users",
        L":\\users",
        L"1:\\",
        std::wstring(1, missing) + L":\\",
        L"C:users",
        m_strRoot + L"/Alpha",
        m_strRoot + L"\\Alpha\\..",
        m_strRoot + L"\\.\\Alpha",
        m_strRoot + L"\\Alpha\\" + std::wstring(300 - m_strRoot.size() - 7, L'x'),
        m_strRoot + L"\\Alpha\\file.txt",     // exists, but files are not shown
        m_strRoot + L"\\no such folder",
    };
    // An alias on disk that the tree does not show: the short (8.3) name.
    wchar_t shortName[MAX_PATH] = {};
    const std::wstring longName = m_strRoot + L"\\A rather long folder name";
    const DWORD nShort = ::GetShortPathNameW(longName.c_str(), shortName, MAX_PATH);
    if (nShort > 0 && nShort < MAX_PATH && LongPath(shortName) == longName &&
        std::wstring(shortName).rfind(L'\\') != std::wstring::npos &&
        std::wstring(shortName).substr(std::wstring(shortName).rfind(L'\\')) !=
            L"\\A rather long folder name")
        bad.push_back(m_strRoot + std::wstring(shortName).substr(std::wstring(shortName).rfind(L'\\')));
    else
        ADD_FAILURE() << "no short name alias to try";

    for (const std::wstring& path : bad) {
        m_host.m_aSelChanges.clear();
        EXPECT_FALSE(m_tree.SelectPath(path)) << testsupport::WideToUtf8(path);
        EXPECT_EQ(m_tree.GetItemPath(m_tree.GetSelectedItem()), selected)
            << testsupport::WideToUtf8(path);
        EXPECT_TRUE(m_host.m_aSelChanges.empty()) << testsupport::WideToUtf8(path);
    }

    // The tree still works afterwards.
    m_host.m_aSelChanges.clear();
    EXPECT_TRUE(m_tree.SelectPath(longName));
    EXPECT_EQ(m_host.m_aSelChanges.size(), 1u);
}

TEST_F(DirTreeCtrlTest, FailedWalkStaysExpandedAsFarAsItGot)
{
    m_temp.MakeDir(L"a\\b\\c");
    m_temp.MakeFile(L"a\\b\\file", 1);
    ASSERT_TRUE(m_tree.SelectPath(L"C:\\"));
    m_host.m_aSelChanges.clear();
    EXPECT_FALSE(m_tree.SelectPath(m_strRoot + L"\\a\\b\\file"));
    EXPECT_TRUE(m_host.m_aSelChanges.empty());
    EXPECT_EQ(m_tree.GetItemPath(m_tree.GetSelectedItem()), L"C:\\");
    HTREEITEM hB = FindShownItem(m_tree, m_strRoot + L"\\a\\b");
    ASSERT_NE(hB, nullptr) << "the walk expanded down to b";
    EXPECT_TRUE(m_tree.GetItemState(hB, TVIS_EXPANDED) & TVIS_EXPANDED);
}

// A pane is often created empty and sized later; the tree must work meanwhile.
TEST(DirTreeCtrlSize, ZeroSizedTreeStillSelects)
{
    testsupport::TempDir temp;
    for (int i = 0; i < 40; ++i)
        temp.MakeDir(L"sub" + std::to_wstring(i) + L"\\inner");
    for (const RECT rc : {RECT{0, 21, 0, 21}, RECT{0, 0, 400, 600}}) {
        CTreeHost host(rc);
        ASSERT_TRUE(host.m_tree.DisplayTree());
        for (int i : {0, 17, 39, 3}) {
            const std::wstring path = LongPath(temp.Path()) + L"\\sub" + std::to_wstring(i) + L"\\inner";
            EXPECT_TRUE(host.m_tree.SelectPath(path));
            EXPECT_EQ(host.m_tree.GetItemPath(host.m_tree.GetSelectedItem()), path + L"\\");
        }
        EXPECT_EQ(host.m_aSelChanges.size(), 4u);
    }
}

} // namespace
