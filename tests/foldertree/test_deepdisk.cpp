// Deep paths on disk: a walk opens each folder by its name inside the one
// above it, so a path hundreds of folders deep costs no more full-path opens
// than a shallow one, holds only a few handles at a time, and shows exactly
// what reading every level by its full path shows, also where a folder
// cannot be opened inside its parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "base/relativeopen.h"
#include "foldertree/dirtreectrl.h"
#include "foldertree/folderlisting.h"
#include "foldertree/treeseams.h"
#include "support/testsupport.h"
#include "treehost.h"

namespace {

using treetest::CQueryLog;
using treetest::CTreeHost;
using treetest::CWayReadSeams;
using TreeQuery = treeseams::TreeQuery;

std::wstring Chain(std::wstring root, int nDepth)
{
    for (int i = 0; i < nDepth; ++i)
        root += L"\\d";
    return root;
}

bool MakeDirLong(const std::wstring& path)
{
    return ::CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// Folders made by their exact names, which a full path may not name (a final
// dot goes): removed the same way, the deepest first, before the temporary
// folder that holds them.
class CExactFolders {
public:
    CExactFolders() = default;
    CExactFolders(const CExactFolders&) = delete;
    CExactFolders& operator=(const CExactFolders&) = delete;
    ~CExactFolders()
    {
        for (auto it = m_paths.rbegin(); it != m_paths.rend(); ++it)
            ::RemoveDirectoryW((L"\\\\?\\" + *it).c_str());
    }
    bool Make(const std::wstring& path)
    {
        m_paths.push_back(path);
        return MakeDirLong(path);
    }

private:
    std::vector<std::wstring> m_paths;
};

bool IsExpanded(const CDirTreeCtrl& tree, HTREEITEM hItem)
{
    return (tree.GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// A chain of folders "d" kDepth deep below TEMP\tvtest-...\deep. Every
// kSiblingStep levels the folder "d" has two sisters: "e", with a folder in
// it (a "+"), and "f", with only a file (no "+"). The deepest "d" holds a
// file and no folder.
class DeepDiskTest : public ::testing::Test {
protected:
    static constexpr int kDepth = 200;
    static constexpr int kSiblingStep = 25;

    void SetUp() override
    {
        m_root = m_temp.Path() + L"\\deep";
        std::wstring path = m_root;
        ASSERT_TRUE(MakeDirLong(path));
        for (int i = 1; i <= kDepth; ++i) {
            if (i % kSiblingStep == 0) {
                ASSERT_TRUE(MakeDirLong(path + L"\\e"));
                ASSERT_TRUE(MakeDirLong(path + L"\\e\\x"));
                ASSERT_TRUE(MakeDirLong(path + L"\\f"));
                CFileHandle hFile(::CreateFileW((L"\\\\?\\" + path + L"\\f\\file.txt").c_str(), GENERIC_WRITE, 0,
                                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
                ASSERT_TRUE(hFile);
            }
            path += L"\\d";
            ASSERT_TRUE(MakeDirLong(path));
        }
        CFileHandle hFile(::CreateFileW((L"\\\\?\\" + path + L"\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(hFile);
        ASSERT_TRUE(m_host.m_tree.DisplayTree());
    }

    // The sub-folders of the chain's folder at nLevel (0: the chain's root).
    static std::vector<std::wstring> ExpectedChildren(int nLevel)
    {
        if (nLevel == kDepth)
            return {};
        if ((nLevel + 1) % kSiblingStep == 0)
            return {L"d", L"e", L"f"};
        return {L"d"};
    }

    // The selection is the folder nLevel deep; every item from the chain's
    // root down to it is expanded with its children and their "+" as on disk.
    void ExpectOpenedTo(int nLevel)
    {
        const CDirTreeCtrl& tree = m_host.m_tree;
        HTREEITEM hItem = tree.GetSelectedItem();
        ASSERT_NE(hItem, nullptr);
        EXPECT_EQ(tree.GetItemPath(hItem), Chain(m_root, nLevel) + L"\\");
        EXPECT_EQ(treetest::HasButton(tree, hItem), nLevel < kDepth);
        HTREEITEM hAbove = hItem;
        for (int i = nLevel - 1; i >= 0; --i) {
            hAbove = TreeView_GetParent(tree.m_hWnd, hAbove);
            ASSERT_NE(hAbove, nullptr);
            ASSERT_EQ(tree.GetItemPath(hAbove), Chain(m_root, i) + L"\\");
            EXPECT_TRUE(IsExpanded(tree, hAbove)) << "level " << i;
            EXPECT_TRUE(treetest::HasButton(tree, hAbove)) << "level " << i;
            ASSERT_EQ(treetest::ChildTexts(tree, hAbove), ExpectedChildren(i)) << "level " << i;
            if ((i + 1) % kSiblingStep != 0)
                continue;
            HTREEITEM hE = tree.GetNextSiblingItem(tree.GetChildItem(hAbove));
            ASSERT_NE(hE, nullptr);
            EXPECT_TRUE(treetest::HasButton(tree, hE)) << "e at level " << i;
            EXPECT_FALSE(treetest::HasButton(tree, tree.GetNextSiblingItem(hE))) << "f at level " << i;
        }
    }

    // These tests see the walk itself, inside the call: the folders are
    // read on this thread whatever the depth.
    CWayReadSeams m_walkHere{~size_t{0}, INFINITE};
    testsupport::TempDir m_temp;
    std::wstring m_root;
    CTreeHost m_host;
};

// The walk's queries of the disk, without the drawing's.
std::vector<std::pair<TreeQuery, std::wstring>> WalkQueries(const CQueryLog& log)
{
    std::vector<std::pair<TreeQuery, std::wstring>> queries;
    for (const auto& entry : log.m_log)
        if (entry.first == TreeQuery::ListBranch || entry.first == TreeQuery::OpenByFullPath)
            queries.push_back(entry);
    return queries;
}

// Long enough for a cancelled read to have ended and posted (it stops after
// the folder it is reading).
constexpr DWORD kAfterDropMs = 1500;

// Each road to a deep folder (a fresh tree, the same path again, one level
// down from the folder above, far up from the deepest) ends on the right
// item with the right "+" on the way, and opens by full path no more
// folders for a path 200 deep than for one 20 deep: only the drive's root.
TEST_F(DeepDiskTest, ADeepPathOpensAsManyFoldersByFullPathAsAShallowOne)
{
    const struct {
        const char* what;
        int nBefore; // selected first, unheard; -1: none
        int nLevel;
    } cases[] = {
        {"fresh tree, 20 deep", -1, 20},
        {"fresh tree, 200 deep", -1, kDepth},
        {"the same path again", kDepth, kDepth},
        {"one level down", kDepth - 1, kDepth},
        {"far up from the deepest", kDepth, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_host.m_tree.DisplayTree());
        if (c.nBefore >= 0) {
            ASSERT_TRUE(m_host.m_tree.SelectPath(Chain(m_root, c.nBefore)));
        }
        m_host.m_aSelChanges.clear();
        CQueryLog log;
        ASSERT_TRUE(m_host.m_tree.SelectPath(Chain(m_root, c.nLevel)));
        // Counted before the checks below probe the buttons of the siblings.
        const size_t nFullPath = log.Count(TreeQuery::OpenByFullPath);
        const size_t nListed = log.Count(TreeQuery::ListBranch);
        ExpectOpenedTo(c.nLevel);
        EXPECT_EQ(m_host.m_aSelChanges, std::vector<std::wstring>{Chain(m_root, c.nLevel) + L"\\"});
        EXPECT_EQ(nFullPath, 1u);
        EXPECT_EQ(log.Count(TreeQuery::OpenByFullPath, L"C:\\"), 1u);
        // Every folder from the drive down read once: the walk reads them all again.
        EXPECT_EQ(log.MostForOnePath(TreeQuery::ListBranch), 1u);
        EXPECT_GE(nListed, static_cast<size_t>(c.nLevel) + 1);
    }
}

// Read on a worker, a deep path ends as the walk here ends it: the same
// items, the same "+", one notification, and the same reads of the disk in
// the same order, told when the walk uses them. Until then the call has
// returned and the tree is as it was.
TEST_F(DeepDiskTest, ADeepPathReadOnAWorkerEndsAsAWalkHereEndsIt)
{
    CQueryLog logHere;
    ASSERT_TRUE(m_host.m_tree.SelectPath(Chain(m_root, kDepth)));
    const auto queriesHere = WalkQueries(logHere);
    ASSERT_FALSE(queriesHere.empty());

    ASSERT_TRUE(m_host.m_tree.DisplayTree());
    m_host.m_aSelChanges.clear();
    CWayReadSeams aside(40, 0);
    CQueryLog log;
    ASSERT_TRUE(m_host.m_tree.SelectPath(Chain(m_root, kDepth)));
    EXPECT_TRUE(m_host.m_tree.IsReadingWay());
    EXPECT_TRUE(m_host.m_aSelChanges.empty());
    EXPECT_EQ(m_host.m_tree.GetSelectedItem(), nullptr);
    EXPECT_TRUE(WalkQueries(log).empty()) << "told before the walk used them";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !m_host.m_tree.IsReadingWay(); }, 60000));
    EXPECT_EQ(WalkQueries(log), queriesHere);
    EXPECT_EQ(m_host.m_aSelChanges, std::vector<std::wstring>{Chain(m_root, kDepth) + L"\\"});
    ExpectOpenedTo(kDepth);
}

// A walk waiting for its folders gives way to whatever the user does next:
// nothing of it reaches the tree afterwards.
TEST_F(DeepDiskTest, AWalkWaitingForItsFoldersGivesWayToTheNextChoice)
{
    const std::wstring shallow = Chain(m_root, 2) + L"\\";
    const struct {
        const char* what;
        std::function<void(CDirTreeCtrl&)> act;
        std::wstring strSelected; // afterwards; empty: none
    } cases[] = {
        {"Esc in the tree", [](CDirTreeCtrl& tree) { ::SendMessageW(tree.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0); }, L""},
        {"another path", [&](CDirTreeCtrl& tree) { ASSERT_TRUE(tree.SelectPath(shallow)); }, shallow},
        {"an item chosen", [](CDirTreeCtrl& tree) { tree.SelectItem(tree.GetRootItem()); }, L"*"},
    };
    CWayReadSeams aside(40, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDirTreeCtrl& tree = m_host.m_tree;
        ASSERT_TRUE(tree.DisplayTree());
        m_host.m_aSelChanges.clear();
        ASSERT_TRUE(tree.SelectPath(Chain(m_root, kDepth)));
        ASSERT_TRUE(tree.IsReadingWay());
        c.act(tree);
        EXPECT_FALSE(tree.IsReadingWay());
        testsupport::PumpUntil([] { return false; }, kAfterDropMs);
        const std::wstring strSelected = c.strSelected == L"*" ? tree.GetItemPath(tree.GetRootItem()) : c.strSelected;
        EXPECT_EQ(tree.GetItemPath(tree.GetSelectedItem()), strSelected);
        EXPECT_EQ(m_host.m_aSelChanges,
                  strSelected.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{strSelected});
    }
}

// A folder gone while the way to it is read is not chosen, as SelectPath
// refuses a path that is not there.
TEST_F(DeepDiskTest, APathGoneWhileItsWayIsReadIsNotChosen)
{
    CWayReadSeams aside(40, 0);
    ASSERT_TRUE(m_host.m_tree.SelectPath(Chain(m_root, kDepth)));
    ASSERT_TRUE(m_host.m_tree.IsReadingWay());
    testsupport::RemoveTree(Chain(m_root, kDepth / 2));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !m_host.m_tree.IsReadingWay(); }, 60000));
    EXPECT_TRUE(m_host.m_aSelChanges.empty());
    EXPECT_EQ(m_host.m_tree.GetSelectedItem(), nullptr);
}

// A folder is open only while the next one is opened inside it: the handles
// the walk holds stay a few, however deep it goes.
TEST_F(DeepDiskTest, AWalkHoldsAFewHandlesWhateverTheDepth)
{
    DWORD nLeast = MAXDWORD, nMost = 0;
    size_t nOpens = 0;
    const auto guard = treeseams::RelativeOpenHook().Install([&](HANDLE hParent, const std::wstring& name) {
        // Counting handles under Wine probes every handle value: a few samples.
        if (nOpens++ % 40 == 0) {
            const DWORD n = testsupport::CurrentResources().handles;
            nLeast = std::min(nLeast, n);
            nMost = std::max(nMost, n);
        }
        return relativeopen::OpenFolderBelow(hParent, name);
    });
    ASSERT_TRUE(m_host.m_tree.SelectPath(Chain(m_root, kDepth)));
    ASSERT_NE(nLeast, MAXDWORD);
    EXPECT_LE(nMost - nLeast, 2u);
}

// Where no folder can be opened inside its parent, each is opened by its
// full path instead, and the tree is the same.
TEST_F(DeepDiskTest, FoldersThatCannotBeOpenedInsideTheirParentAreOpenedByTheirFullPath)
{
    size_t nTried = 0;
    const auto guard = treeseams::RelativeOpenHook().Install([&](HANDLE, const std::wstring&) {
        ++nTried;
        return CFileHandle();
    });
    CQueryLog log;
    ASSERT_TRUE(m_host.m_tree.SelectPath(Chain(m_root, kDepth)));
    EXPECT_GE(nTried, static_cast<size_t>(kDepth));
    EXPECT_EQ(log.Count(TreeQuery::OpenByFullPath), log.Count(TreeQuery::ListBranch));
    ExpectOpenedTo(kDepth);
}

// A folder that goes between its parent's listing and its own open leaves
// its item without a "+", and the walk through it stops there as it always
// did: the selection stays, the way stays open as far as it got.
TEST_F(DeepDiskTest, AFolderGoneBeforeItIsOpenedStopsTheWalkThere)
{
    const int nGone = kDepth - 1;
    const std::wstring gone = Chain(m_root, nGone);
    ASSERT_TRUE(m_host.m_tree.SelectPath(Chain(m_root, 5)));
    m_host.m_aSelChanges.clear();
    bool bRemoved = false;
    // Told of the listing before the folder is opened for it.
    const auto guard = treeseams::QueryObserverHook().Install([&](TreeQuery query, const std::wstring& path) {
        if (query == TreeQuery::ListBranch && path == gone + L"\\" && !bRemoved) {
            testsupport::RemoveTree(gone);
            bRemoved = true;
        }
    });
    EXPECT_FALSE(m_host.m_tree.SelectPath(Chain(m_root, kDepth)));
    ASSERT_TRUE(bRemoved);
    EXPECT_TRUE(m_host.m_aSelChanges.empty());
    EXPECT_EQ(m_host.m_tree.GetItemPath(m_host.m_tree.GetSelectedItem()), Chain(m_root, 5) + L"\\");
    HTREEITEM hGone = treetest::FindShownItem(m_host.m_tree, gone);
    ASSERT_NE(hGone, nullptr);
    EXPECT_EQ(m_host.m_tree.GetChildItem(hGone), nullptr);
    EXPECT_FALSE(treetest::HasButton(m_host.m_tree, hGone));
    for (HTREEITEM h = TreeView_GetParent(m_host.m_tree.m_hWnd, hGone); h != nullptr;
         h = TreeView_GetParent(m_host.m_tree.m_hWnd, h))
        ASSERT_TRUE(IsExpanded(m_host.m_tree, h)) << testsupport::WideToUtf8(m_host.m_tree.GetItemPath(h));
}

// A name that a full path reads as another (a final dot or space goes) is
// opened by its full path, and so is every folder below it: the walk shows
// what it always showed. "x." by its full path lists "x"; opened as it is
// named, it would list its own sub-folders.
TEST(DeepDiskOddNames, ANameAFullPathReadsOtherwiseIsReadByItsFullPath)
{
    testsupport::TempDir temp;
    CExactFolders folders;
    const std::wstring odd = temp.Path() + L"\\odd";
    for (const wchar_t* dir : {L"", L"\\x", L"\\x\\p", L"\\x\\d", L"\\x\\d\\r", L"\\x.", L"\\x.\\d",
                               L"\\x.\\d\\q", L"\\y ", L"\\y \\s", L"\\y \\s\\t"})
        ASSERT_TRUE(folders.Make(odd + dir));
    const std::vector<std::wstring> top = ReadSubFolderNames(odd);
    if (std::find(top.begin(), top.end(), L"x.") == top.end() || std::find(top.begin(), top.end(), L"y ") == top.end())
        GTEST_SKIP() << "the system lists no names ending in a dot or a space";

    CTreeHost host;
    ASSERT_TRUE(host.m_tree.DisplayTree());
    for (const wchar_t* below : {L"\\x.\\d", L"\\y \\s"}) {
        const std::wstring path = odd + below;
        SCOPED_TRACE(testsupport::WideToUtf8(path));
        // What the tree showed before folders were opened inside their parents.
        std::vector<std::vector<std::wstring>> expected;
        for (std::wstring level = path + L"\\";;) {
            expected.insert(expected.begin(), ReadSubFolderNames(level));
            if (level.size() <= odd.size() + 1)
                break;
            level.erase(level.rfind(L'\\', level.size() - 2) + 1);
        }
        ASSERT_TRUE(host.m_tree.SelectPath(path));
        std::vector<std::vector<std::wstring>> shown;
        for (HTREEITEM h = host.m_tree.GetSelectedItem(); h; h = TreeView_GetParent(host.m_tree.m_hWnd, h)) {
            shown.insert(shown.begin(), treetest::ChildTexts(host.m_tree, h));
            if (host.m_tree.GetItemPath(h).size() <= odd.size() + 1)
                break;
        }
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
