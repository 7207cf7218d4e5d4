// F5 on a folder: the tree reads the folder's expanded branches again from
// disk, so that folders deleted or renamed from outside go, new ones come,
// and the folders still there stay as they were shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "foldertree/dirtreectrl.h"
#include "support/testsupport.h"
#include "treehost.h"

namespace {

using treetest::ChildTexts;
using treetest::CTreeHost;

std::wstring LongPath(const std::wstring& path)
{
    wchar_t buf[MAX_PATH * 2] = {};
    const DWORD n = ::GetLongPathNameW(path.c_str(), buf, MAX_PATH * 2);
    return (n > 0 && n < MAX_PATH * 2) ? std::wstring(buf) : path;
}

HTREEITEM ChildNamed(const CDirTreeCtrl& tree, HTREEITEM hParent, const std::wstring& text)
{
    for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h))
        if (tree.GetItemText(h) == text)
            return h;
    return nullptr;
}

bool IsExpanded(const CDirTreeCtrl& tree, HTREEITEM hItem)
{
    return hItem && (tree.GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// The folder shown holds A\a1\x, B\b1 and C\c1, with A, A\a1 and C expanded;
// then from outside B goes, C becomes C2, D comes and A\a1\x goes. A kept
// scan, where there is one, still holds the folders as they were.
TEST(TreeRefresh, ExpandedBranchesAreReadFromDiskAgainAndKeepTheirState)
{
    for (const bool bKeptScan : {false, true}) {
        SCOPED_TRACE(bKeptScan ? "with a kept scan of the folder" : "read from disk");
        testsupport::TempDir temp;
        const std::wstring root = LongPath(temp.Path());
        for (const wchar_t* dir : {L"A\\a1\\x", L"B\\b1", L"C\\c1"})
            temp.MakeDir(dir);
        CTreeHost host;
        CDirTreeCtrl& tree = host.m_tree;
        ASSERT_TRUE(tree.DisplayTree());
        if (bKeptScan) {
            tree.SetKnownBranchSource([&](const std::wstring& folder, std::vector<CKnownSubFolder>& subs) {
                if (folder == root + L"\\")
                    subs = {{L"A", 1}, {L"B", 1}, {L"C", 1}};
                else if (folder == root + L"\\C\\")
                    subs = {{L"c1", 0}};
                else
                    return false;
                return true;
            });
        }
        ASSERT_TRUE(tree.SelectPath(root));
        HTREEITEM hRoot = tree.GetSelectedItem();
        ASSERT_EQ(ChildTexts(tree, hRoot), (std::vector<std::wstring>{L"A", L"B", L"C"}));
        HTREEITEM hA = ChildNamed(tree, hRoot, L"A");
        tree.Expand(hA, TVE_EXPAND);
        tree.Expand(ChildNamed(tree, hA, L"a1"), TVE_EXPAND);
        tree.Expand(ChildNamed(tree, hRoot, L"C"), TVE_EXPAND);
        ASSERT_TRUE(IsExpanded(tree, ChildNamed(tree, hA, L"a1")));

        ASSERT_TRUE(::RemoveDirectoryW((root + L"\\B\\b1").c_str()));
        ASSERT_TRUE(::RemoveDirectoryW((root + L"\\B").c_str()));
        ASSERT_TRUE(::MoveFileW((root + L"\\C").c_str(), (root + L"\\C2").c_str()));
        ASSERT_TRUE(::RemoveDirectoryW((root + L"\\A\\a1\\x").c_str()));
        temp.MakeDir(L"D");
        host.m_aSelChanges.clear();

        tree.RefreshExpandedBranches(tree.GetSelectedItem());

        EXPECT_EQ(ChildTexts(tree, hRoot), (std::vector<std::wstring>{L"A", L"C2", L"D"}));
        EXPECT_TRUE(IsExpanded(tree, hRoot));
        hA = ChildNamed(tree, hRoot, L"A");
        EXPECT_TRUE(IsExpanded(tree, hA)) << "still there: still expanded";
        EXPECT_EQ(ChildTexts(tree, hA), std::vector<std::wstring>{L"a1"});
        EXPECT_TRUE(ChildTexts(tree, ChildNamed(tree, hA, L"a1")).empty()) << "x went";
        EXPECT_FALSE(IsExpanded(tree, ChildNamed(tree, hRoot, L"C2"))) << "a new folder to the tree";
        EXPECT_EQ(tree.GetSelectedItem(), hRoot);
        EXPECT_TRUE(host.m_aSelChanges.empty()) << "the selection stays, unheard: no scan starts from the tree";
    }
}

// A collapsed folder, or none, is left as it is: nothing of it is shown.
TEST(TreeRefresh, NothingExpandedNothingRead)
{
    testsupport::TempDir temp;
    const std::wstring root = LongPath(temp.Path());
    temp.MakeDir(L"A");
    CTreeHost host;
    CDirTreeCtrl& tree = host.m_tree;
    ASSERT_TRUE(tree.DisplayTree());
    ASSERT_TRUE(tree.SelectPath(root));
    HTREEITEM hRoot = tree.GetSelectedItem();
    tree.Expand(hRoot, TVE_COLLAPSE);
    temp.MakeDir(L"B");
    tree.RefreshExpandedBranches(hRoot);
    tree.RefreshExpandedBranches(nullptr);
    EXPECT_FALSE(IsExpanded(tree, hRoot));
    EXPECT_EQ(tree.GetSelectedItem(), hRoot);
}

} // namespace
