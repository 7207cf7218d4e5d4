// Deep paths: a path hundreds of folders deep is walked once, level by
// level, and comes out expanded all the way with its folder selected; the
// kept folders the tree reads on the way are found one level below the last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "foldertree/dirtreectrl.h"
#include "model/keptfolderfinder.h"
#include "scanstore/keptscans.h"
#include "support/testsupport.h"
#include "treehost.h"

namespace {

using treetest::CTreeHost;

std::wstring Chain(std::wstring root, int nDepth)
{
    for (int i = 0; i < nDepth; ++i)
        root += L"\\d";
    return root;
}

bool IsExpanded(const CDirTreeCtrl& tree, HTREEITEM hItem)
{
    return (tree.GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// A scan root with a chain of folders "d" kDepth deep below it, and a
// sibling "e" at every level; the source logs every branch it gives.
class DeepTreeTest : public ::testing::Test {
protected:
    static constexpr int kDepth = 300;
    const std::wstring m_root = L"\\\\:scan\\9";

    void SetUp() override
    {
        m_host.m_tree.DisplayTree();
        m_host.m_tree.SetKnownBranchSource([this](const std::wstring& folder, std::vector<CKnownSubFolder>& subs) {
            m_asked.push_back(folder);
            const size_t nDepth = (folder.size() - m_root.size() - 1) / 2;
            if (folder.rfind(m_root + L"\\", 0) != 0 || nDepth > static_cast<size_t>(kDepth))
                return false;
            subs.clear();
            if (nDepth < static_cast<size_t>(kDepth) && folder.find(L"\\e\\") == std::wstring::npos)
                subs = {{L"e", 0}, {L"d", 1}};
            return true;
        });
        m_hRoot = m_host.m_tree.AddScanRoot(L"/deep", m_root);
        ASSERT_NE(m_hRoot, nullptr);
    }

    // Checks the selection is path's folder and every item above it is expanded.
    void ExpectOpenedTo(const std::wstring& path, int nDepth)
    {
        const CDirTreeCtrl& tree = m_host.m_tree;
        HTREEITEM hItem = tree.GetSelectedItem();
        ASSERT_NE(hItem, nullptr);
        EXPECT_EQ(tree.GetItemPath(hItem), path + L"\\");
        int nAbove = 0;
        for (HTREEITEM h = TreeView_GetParent(tree.m_hWnd, hItem); h; h = TreeView_GetParent(tree.m_hWnd, h)) {
            EXPECT_TRUE(IsExpanded(tree, h)) << "level " << nDepth - nAbove;
            // Each level holds its branch once: "d" and "e".
            EXPECT_EQ(treetest::ChildTexts(tree, h), (std::vector<std::wstring>{L"d", L"e"}));
            ++nAbove;
        }
        EXPECT_EQ(nAbove, nDepth); // the root and the folders "d" above
    }

    CTreeHost m_host;
    HTREEITEM m_hRoot = nullptr;
    std::vector<std::wstring> m_asked;
};

// Each road reads every folder on the way once, from the top down, and the
// parent hears of the final choice only: a fresh tree, the same path again,
// and one level deeper from the folder above (a double-click on its row).
TEST_F(DeepTreeTest, ADeepPathIsReadOnceALevelAndOpenedAllTheWay)
{
    const std::wstring deep = Chain(m_root, kDepth);
    const struct {
        const char* what;
        std::wstring before; // selected first, unheard
        std::wstring path;
        int nDepth;
    } cases[] = {
        {"fresh tree", L"", Chain(m_root, kDepth - 1), kDepth - 1},
        {"the same path again", Chain(m_root, kDepth - 1), Chain(m_root, kDepth - 1), kDepth - 1},
        {"one level down", Chain(m_root, kDepth - 1), deep, kDepth},
        {"far up from the deepest", deep, Chain(m_root, 3), 3},
    };
    for (const auto& c : cases) {
        if (!c.before.empty()) {
            ASSERT_TRUE(m_host.m_tree.SelectPath(c.before)) << c.what;
        }
        m_asked.clear();
        m_host.m_aSelChanges.clear();
        ASSERT_TRUE(m_host.m_tree.SelectPath(c.path)) << c.what;
        ExpectOpenedTo(c.path, c.nDepth);
        std::vector<std::wstring> way;
        for (int i = 0; i <= c.nDepth; ++i)
            way.push_back(Chain(m_root, i) + L"\\");
        EXPECT_EQ(m_asked, way) << c.what;
        EXPECT_EQ(m_host.m_aSelChanges, std::vector<std::wstring>{c.path + L"\\"}) << c.what;
    }
}

// A walk that stops short (a name not there) stays expanded as far as it
// got, and the selection goes back to the folder it showed.
TEST_F(DeepTreeTest, AWalkThatStopsShortStaysOpenAsFarAsItGot)
{
    const std::wstring shown = Chain(m_root, 5);
    ASSERT_TRUE(m_host.m_tree.SelectPath(shown));
    m_host.m_aSelChanges.clear();
    EXPECT_FALSE(m_host.m_tree.SelectPath(Chain(m_root, 40) + L"\\missing"));
    EXPECT_TRUE(m_host.m_aSelChanges.empty());
    EXPECT_EQ(m_host.m_tree.GetItemPath(m_host.m_tree.GetSelectedItem()), shown + L"\\");
    HTREEITEM h = m_hRoot;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(IsExpanded(m_host.m_tree, h)) << "level " << i;
        h = m_host.m_tree.GetChildItem(h);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(m_host.m_tree.GetItemText(h), L"d");
    }
}

// The finder answers exactly what the kept scans answer, whatever the order
// of the questions: one level down, a jump, another case, a big folder, a
// folder spliced in anew, a scan no longer kept.
TEST(KeptFolderFinder, AnswersWhatTheKeptScansAnswer)
{
    CKeptScans kept;
    auto pStore = std::make_shared<CScanStore>(L"C:\\k");
    const uint32_t nRoot = pStore->AddFolder(CScanStore::kNone, L"C:\\k", 4);
    const uint32_t nA = pStore->AddFolder(nRoot, L"a", 1);
    const uint32_t nB = pStore->AddFolder(nA, L"b", 1);
    pStore->EndFolder(nB);
    const uint32_t nBig = pStore->AddFolder(nA, L"big", 3);
    for (int i = 0; i < 100; ++i) {
        const std::wstring name = L"n" + std::to_wstring(i);
        pStore->EndFolder(pStore->AddFolder(nBig, name.c_str(), name.size()));
    }
    pStore->EndFolder(nBig);
    pStore->EndFolder(nA);
    pStore->EndFolder(pStore->AddFolder(nRoot, L"z", 1));
    pStore->EndFolder(nRoot);
    pStore->Finish();
    kept.Keep(pStore, FILETIME{});

    CKeptFolderFinder finder;
    const auto expectSame = [&](const std::wstring& path) {
        uint32_t nWanted = 7, nGot = 9;
        const CKeptScan* pWanted = kept.Peek(path, nWanted);
        const CKeptScan* pGot = finder.Peek(kept, path, nGot);
        EXPECT_EQ(pGot, pWanted) << testsupport::WideToUtf8(path);
        if (pWanted) {
            EXPECT_EQ(nGot, nWanted) << testsupport::WideToUtf8(path);
        }
    };
    for (const wchar_t* path : {L"C:\\k", L"C:\\k\\a", L"C:\\k\\a\\b\\", L"C:\\k\\a\\b\\c", L"C:\\k\\a\\big",
                                L"C:\\k\\a\\big\\n99", L"C:\\k\\a\\big\\n99\\x", L"C:\\k\\z", L"C:\\k\\a",
                                L"C:\\k\\A\\B", L"C:\\k\\a\\B", L"C:\\k\\ab", L"C:\\k\\a\\b\\..", L"C:\\other"})
        expectSame(path);

    // A new walk of C:\k\a spliced in: the folders below it are new ones.
    finder.Peek(kept, L"C:\\k\\a", *std::make_unique<uint32_t>());
    auto pFresh = std::make_shared<CScanStore>(L"C:\\k\\a");
    const uint32_t nFreshA = pFresh->AddFolder(CScanStore::kNone, L"C:\\k\\a", 6);
    pFresh->EndFolder(pFresh->AddFolder(nFreshA, L"q", 1));
    pFresh->EndFolder(pFresh->AddFolder(nFreshA, L"b", 1));
    pFresh->EndFolder(nFreshA);
    pFresh->Finish();
    kept.Keep(pFresh, FILETIME{});
    expectSame(L"C:\\k\\a\\b");
    expectSame(L"C:\\k\\a\\q");

    // Dropped: nothing holds the folder any more.
    expectSame(L"C:\\k\\a");
    kept.Clear();
    expectSame(L"C:\\k\\a\\b");
    EXPECT_EQ(finder.Peek(kept, L"C:\\k\\a\\b", *std::make_unique<uint32_t>()), nullptr);
}

} // namespace
