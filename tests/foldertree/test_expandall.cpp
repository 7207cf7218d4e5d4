// Expand-all (the numpad's *): a branch too big for one go is read in
// slices from a timer, with the window answering between them; Esc stops it
// and shows what was read; the selection never moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "foldertree/dirtreectrl.h"
#include "support/testsupport.h"
#include "treehost.h"

namespace {

using treetest::CTreeHost;

bool IsExpanded(const CDirTreeCtrl& tree, HTREEITEM hItem)
{
    return hItem && (tree.GetItemState(hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// Items shown below hItem, expanded or not, and how many of them are expanded.
void CountBelow(const CDirTreeCtrl& tree, HTREEITEM hItem, size_t& nItems, size_t& nExpanded)
{
    std::vector<HTREEITEM> stack{hItem};
    while (!stack.empty()) {
        HTREEITEM h = stack.back();
        stack.pop_back();
        for (HTREEITEM hChild = tree.GetChildItem(h); hChild; hChild = tree.GetNextSiblingItem(hChild)) {
            ++nItems;
            if (IsExpanded(tree, hChild))
                ++nExpanded;
            stack.push_back(hChild);
        }
    }
}

// Below the scan root "top": a chain of nDepth folders "d", each also
// holding an empty folder "e" (the chain's last one holds nothing).
class ExpandAllTest : public ::testing::Test {
protected:
    const std::wstring m_root = L"\\\\:scan\\5";

    void Build(int nDepth)
    {
        m_host.m_tree.DisplayTree();
        m_host.m_tree.SetKnownBranchSource([this, nDepth](const std::wstring& folder, std::vector<CKnownSubFolder>& subs) {
            ++m_nAsked;
            if (folder.rfind(m_root + L"\\", 0) != 0)
                return false;
            subs.clear();
            const size_t nLevel = (folder.size() - m_root.size() - 1) / 2;
            if (folder.find(L"\\e\\") == std::wstring::npos && nLevel < static_cast<size_t>(nDepth))
                subs = {{L"d", 1}, {L"e", 0}};
            return true;
        });
        m_hRoot = m_host.m_tree.AddScanRoot(L"top", m_root);
        ASSERT_NE(m_hRoot, nullptr);
        ASSERT_TRUE(m_host.m_tree.SelectPath(m_root));
        m_host.m_aSelChanges.clear();
        m_nAsked = 0; // the root, read by the walk
    }

    void PressKey(UINT vk) { m_host.m_tree.SendMessage(WM_KEYDOWN, vk, 0); }

    CTreeHost m_host;
    HTREEITEM m_hRoot = nullptr;
    int m_nAsked = 0;
};

// Small, large and very large branches: one that fits a slice is expanded
// before the key returns; a larger one is read out of sight, a slice a turn
// of the message loop, and shows whole when done. Every folder ends
// expanded, once, and the selection stays.
TEST_F(ExpandAllTest, BranchesBiggerThanASliceAreReadInSlicesAndEndWhole)
{
    const size_t kSlice = CDirTreeCtrl::kExpandAllSlice;
    const struct {
        int nDepth;
        bool bSliced;
    } cases[] = {{static_cast<int>(kSlice / 4), false}, {static_cast<int>(kSlice), true}, {static_cast<int>(kSlice * 3), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nDepth);
        Build(c.nDepth);
        m_nAsked = 0;
        PressKey(VK_MULTIPLY);
        EXPECT_EQ(m_host.m_tree.IsExpandingAll() != FALSE, c.bSliced);
        if (c.bSliced) {
            EXPECT_FALSE(IsExpanded(m_host.m_tree, m_hRoot)) << "out of sight while it grows";
            EXPECT_LE(static_cast<size_t>(m_nAsked), kSlice) << "one slice read before the key returned";
            int nTurns = 0;
            while (m_host.m_tree.IsExpandingAll() && nTurns < 100000) {
                MSG msg;
                if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    ::DispatchMessageW(&msg);
                    ++nTurns;
                } else {
                    ::WaitMessage();
                }
            }
            EXPECT_GE(static_cast<size_t>(m_nAsked), 2 * static_cast<size_t>(c.nDepth));
        }
        ASSERT_FALSE(m_host.m_tree.IsExpandingAll());
        EXPECT_TRUE(IsExpanded(m_host.m_tree, m_hRoot));
        size_t nItems = 0, nExpanded = 0;
        CountBelow(m_host.m_tree, m_hRoot, nItems, nExpanded);
        EXPECT_EQ(nItems, 2u * static_cast<size_t>(c.nDepth));
        EXPECT_EQ(nExpanded, static_cast<size_t>(c.nDepth) - 1) << "every \"d\" that holds folders";
        EXPECT_EQ(static_cast<size_t>(m_nAsked), nItems) << "each folder below read once";
        EXPECT_EQ(m_host.m_tree.GetSelectedItem(), m_hRoot);
        EXPECT_TRUE(m_host.m_aSelChanges.empty());
    }
}

// Esc between two slices stops the expansion: nothing more is read, and the
// branch shows as far as it got.
TEST_F(ExpandAllTest, EscStopsItAndShowsWhatWasRead)
{
    Build(static_cast<int>(CDirTreeCtrl::kExpandAllSlice * 4));
    PressKey(VK_MULTIPLY);
    ASSERT_TRUE(m_host.m_tree.IsExpandingAll());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(m_host.m_tree.IsExpandingAll());
    const int nAskedAtEsc = m_nAsked;
    testsupport::PumpMessages();
    ::Sleep(50);
    testsupport::PumpMessages();
    EXPECT_EQ(m_nAsked, nAskedAtEsc) << "nothing read after Esc";
    EXPECT_TRUE(IsExpanded(m_host.m_tree, m_hRoot));
    size_t nItems = 0, nExpanded = 0;
    CountBelow(m_host.m_tree, m_hRoot, nItems, nExpanded);
    // The chain comes first: the root's two, and every folder read so far
    // is a "d" showing its two.
    EXPECT_EQ(nItems, 2 + static_cast<size_t>(nAskedAtEsc) * 2);
    EXPECT_LT(nItems, CDirTreeCtrl::kExpandAllSlice * 8);
    EXPECT_EQ(m_host.m_tree.GetSelectedItem(), m_hRoot);
    EXPECT_TRUE(m_host.m_aSelChanges.empty());
    // Esc with nothing running is the tree's own business again.
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(IsExpanded(m_host.m_tree, m_hRoot));
}

// The system's tree control deletes a branch recursing once a level: a branch
// tens of thousands deep, as an expand-all of a hostile scan file shows it,
// overflowed the stack when the window closed (or the tree was shown again).
TEST_F(ExpandAllTest, ABranchTensOfThousandsDeepIsDroppedWithoutOverflowingTheStack)
{
    constexpr int kDepth = 30000;
    Build(kDepth);
    PressKey(VK_MULTIPLY);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !m_host.m_tree.IsExpandingAll(); }, 300000));
    size_t nItems = 0, nExpanded = 0;
    CountBelow(m_host.m_tree, m_hRoot, nItems, nExpanded);
    ASSERT_EQ(nItems, 2u * kDepth);
    ::DestroyWindow(m_host.m_tree.m_hWnd);
    EXPECT_FALSE(::IsWindow(m_host.m_tree.m_hWnd)) << "and the process lives to say so";
}

} // namespace
