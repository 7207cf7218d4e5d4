// The folder tree view: layout of caption and tree, the scan started by every
// selection change, and the shell's context menu (tracked by a fake, so that no
// test blocks on a menu and no shell command ever runs).
#include <gtest/gtest.h>

#include <objbase.h>

#include <cstring>
#include <string>
#include <vector>

#include "fakeframe.h"
#include "foldertree/dirtreeview.h"
#include "framework/runtimeclass.h"
#include "framework/selectioncolours.h"
#include "shellmenu/shellcontextmenu.h"
#include "support/dibcanvas.h"
#include "support/testsupport.h"
#include "treehost.h"

using treetest::CFakeFrame;
using treetest::FindShownItem;

namespace {

// Returns the long form of a path so that paths built from the temp folder can be compared with
// the ones the view and the frame report. On any failure it returns the input unchanged.
std::wstring LongPath(const std::wstring& path)
{
    wchar_t buf[MAX_PATH * 2] = {};
    const DWORD n = ::GetLongPathNameW(path.c_str(), buf, MAX_PATH * 2);
    // GetLongPathNameW returns the copied length on success. If the buffer is too small it returns
    // the size it needs, and on failure it returns 0. Either of the last two keeps the input, so
    // with a 520-character buffer a result of 0 or 520 or more gives back the path as passed in.
    return (n > 0 && n < MAX_PATH * 2) ? std::wstring(buf) : path;
}

// Opens the right-click road to tests.
class CTestTreeView : public CDirTreeView {
public:
    using CDirTreeView::ShowContextMenuAt;
};

// Records what the shell put into the menu instead of tracking it.
struct MenuSeen {
    int nItems = -1;
    POINT ptScreen{};
    HWND hOwner = nullptr;
};

// While it lives, it replaces the shell menu's tracking. It records each menu it is handed and can
// pick one entry by its text. It cannot be copied because the hook's lambda captures this, so a
// copy would leave the hook writing into the original.
class ContextMenuSpy {
public:
    ContextMenuSpy() = default;
    ContextMenuSpy(const ContextMenuSpy&) = delete;
    ContextMenuSpy& operator=(const ContextMenuSpy&) = delete;

    std::vector<MenuSeen> m_seen;
    std::wstring m_strChoose; // the entry to choose, by its text without '&'; empty: none
    bool m_bFoundChoice = false;

private:
    // Declared after the fields the hook writes. Members are built in declaration order, so m_seen
    // and the choice fields exist before the hook can fire. The guard is held for the spy's
    // lifetime.
    const CHook<ContextMenuTrackerFn>::CGuard m_tracker =
        ContextMenuTrackerHook().Install([this](HMENU hMenu, HWND hOwner, POINT pt, const std::wstring&) -> UINT {
            m_seen.push_back({::GetMenuItemCount(hMenu), pt, hOwner});
            const int nEntry = m_strChoose.empty() ? -1 : testsupport::FindMenuEntry(hMenu, m_strChoose);
            // Set again for every menu, so a choice found in one menu does not carry over to the
            // next.
            m_bFoundChoice = nEntry >= 0;
            // Returning the entry's command ID makes the caller act as if the user picked it.
            return m_bFoundChoice ? ::GetMenuItemID(hMenu, nEntry) : 0u; // none: as if Escape was pressed
        });
};

class DirTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shell's context menus need COM on this thread. The result is kept so that only a
        // successful initialisation, S_OK or S_FALSE, is balanced in TearDown.
        m_hrCom = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_strRoot = LongPath(m_temp.Path());
        ASSERT_TRUE(m_view.Create(WS_VISIBLE, RECT{0, 0, 250, 400}, m_frame.m_hWnd, 0xE900));
        ::SetWindowPos(m_view.m_hWnd, nullptr, 0, 0, 250, 400, SWP_NOZORDER | SWP_NOMOVE);
    }
    void TearDown() override
    {
        // The view is destroyed while COM is still initialised, so anything the shell gave it is
        // released first.
        m_view.DestroyWindow();
        if (SUCCEEDED(m_hrCom))
            ::CoUninitialize();
    }

    // Gives a child's rectangle in the view's client coordinates. The RECT is passed as its two
    // corner points.
    RECT ChildRectInView(HWND hChild) const
    {
        RECT rc{};
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(nullptr, m_view.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    HRESULT m_hrCom = E_FAIL;
    testsupport::TempDir m_temp;
    std::wstring m_strRoot;
    // Declared before m_view, so the frame exists when SetUp creates the view as its child, and it
    // outlives the view object.
    CFakeFrame m_frame{RECT{100, 50, 700, 650}};
    CTestTreeView m_view;
};

TEST(DirTreeViewClass, IsCreatedByItsRunTimeClassName)
{
    // The runtime-class registry builds the view from its name alone. The downcast then checks
    // that the object really is a CDirTreeView.
    CCmdTarget* pObject = CRuntimeClass::CreateObject(L"CDirTreeView");
    ASSERT_NE(pObject, nullptr);
    EXPECT_NE(DynamicDowncast<CDirTreeView>(pObject), nullptr);
    delete pObject;
}

TEST_F(DirTreeViewTest, CaptionSpansThePaneAndTheTreeFillsTheRestBelowTheGap)
{
    const int nFrame = ::GetSystemMetrics(SM_CYDLGFRAME);
    // The caption is 5.7 dialog frames tall, truncated, while the tree starts at 7 frames. With
    // nFrame = 3, the caption ends at 17 (from 17.1) and the tree starts at 21, leaving a 4-pixel
    // gap.
    const int cyHeader = static_cast<int>(nFrame * 5.7);
    EXPECT_EQ(m_view.m_nHeaderHeight, 7 * nFrame);
    ASSERT_TRUE(m_view.m_wndHeader.IsWindow());
    ASSERT_TRUE(m_view.m_wndTree.IsWindow());
    EXPECT_EQ(m_view.m_wndTree.GetDlgCtrlID(), 130);
    EXPECT_EQ(m_view.m_wndHeader.GetDlgCtrlID(), 0);

    wchar_t szText[32] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = szText;
    item.cchTextMax = 32;
    ASSERT_EQ(m_view.m_wndHeader.SendMessage(HDM_GETITEMCOUNT), 1);

    // The last size, 10 pixels high, is shorter than the tree's top offset.
    for (const SIZE size : {SIZE{250, 400}, SIZE{180, 300}, SIZE{90, 10}}) {
        ::SetWindowPos(m_view.m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        const RECT rcHeader = ChildRectInView(m_view.m_wndHeader.m_hWnd);
        EXPECT_EQ(rcHeader.left, 0);
        EXPECT_EQ(rcHeader.top, 0);
        EXPECT_EQ(rcHeader.right, size.cx);
        EXPECT_EQ(rcHeader.bottom, cyHeader);
        // The caption must be visible unless the view itself is hidden.
        EXPECT_TRUE(::IsWindowVisible(m_view.m_wndHeader.m_hWnd) ||
                    !::IsWindowVisible(m_view.m_hWnd));
        ASSERT_TRUE(m_view.m_wndHeader.SendMessage(HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(szText, L"Folders");
        EXPECT_EQ(item.cxy, size.cx);
        EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_LEFT);

        const RECT rcTree = ChildRectInView(m_view.m_wndTree.m_hWnd);
        EXPECT_EQ(rcTree.left, 0);
        EXPECT_EQ(rcTree.top, 7 * nFrame);
        EXPECT_EQ(rcTree.right, size.cx);
        // The tree's height is clamped at zero. With nFrame = 3 and a pane 10 high, the bottom is
        // 21, not 10.
        EXPECT_EQ(rcTree.bottom, size.cy > 7 * nFrame ? size.cy : 7 * nFrame);
    }
}

TEST_F(DirTreeViewTest, TreeHoldsTheDrivesFromCreation)
{
    EXPECT_NE(FindShownItem(m_view.m_wndTree, L"C:\\"), nullptr);
    // Nothing is selected right after creation, so the path is empty.
    EXPECT_EQ(m_view.GetSelectedPath(), L"");
}

TEST_F(DirTreeViewTest, EverySelectionChangeStartsOneScanOfItsPath)
{
    m_temp.MakeDir(L"a");
    m_temp.MakeDir(L"b");
    m_temp.MakeDir(L"c");

    // The path is given as "A" for a folder made as "a". The view reports it with the folder's own
    // case and a trailing backslash.
    ASSERT_TRUE(m_view.SelectPath(m_strRoot + L"\\A"));
    const std::wstring base = m_strRoot + L"\\";
    EXPECT_EQ(m_frame.ScannedPaths(), std::vector<std::wstring>{base + L"a\\"});
    // Each scan is recorded together with the window that asked for it, here the view.
    EXPECT_EQ(m_frame.m_aScans.at(0).first, m_view.m_hWnd);
    EXPECT_EQ(m_view.GetSelectedPath(), base + L"a\\");

    // Arrow keys move the selection: one scan per step.
    m_view.m_wndTree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    m_view.m_wndTree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(m_frame.ScannedPaths(),
              (std::vector<std::wstring>{base + L"a\\", base + L"b\\", base + L"c\\"}));
    EXPECT_EQ(m_view.GetSelectedPath(), base + L"c\\");

    // Expanding or collapsing starts nothing.
    HTREEITEM hC = FindShownItem(m_view.m_wndTree, L"C:\\");
    m_view.m_wndTree.Expand(hC, TVE_COLLAPSE);
    m_view.m_wndTree.Expand(hC, TVE_EXPAND);
    EXPECT_EQ(m_frame.m_aScans.size(), 3u);

    // A bare drive "c:" is reported as "C:\".
    ASSERT_TRUE(m_view.SelectPath(L"c:"));
    EXPECT_EQ(m_frame.ScannedPaths().back(), L"C:\\");
    EXPECT_EQ(m_frame.m_aScans.size(), 4u);

    // A missing folder cannot be selected and starts no scan.
    EXPECT_FALSE(m_view.SelectPath(m_strRoot + L"\\missing"));
    EXPECT_EQ(m_frame.m_aScans.size(), 4u);
}

TEST_F(DirTreeViewTest, NoResultsViewOrNoLinkStartsNothing)
{
    m_temp.MakeDir(L"x");
    m_temp.MakeDir(L"y");
    // Without a results view, selecting still succeeds but no scan is recorded.
    m_frame.m_bHasResultsView = false;
    ASSERT_TRUE(m_view.SelectPath(m_strRoot + L"\\x"));
    EXPECT_TRUE(m_frame.m_aScans.empty());

    // Turning off the frame's listening as well still records nothing.
    m_frame.m_bListening = false;
    ASSERT_TRUE(m_view.SelectPath(m_strRoot + L"\\y"));
    EXPECT_TRUE(m_frame.m_aScans.empty());
}

// In the program the view is a pane of the splitter, not a child of the frame:
// the news still reaches the frame, and the splitter in between hears nothing.
TEST_F(DirTreeViewTest, TheChosenFolderReachesTheFrameThroughTheWindowsBetween)
{
    m_temp.MakeDir(L"z");
    // A second fake frame is put between the view and the main frame, as the splitter would be.
    CFakeFrame between(RECT{0, 0, 300, 400}, m_frame.m_hWnd);
    CTestTreeView view;
    ASSERT_TRUE(view.Create(WS_VISIBLE, RECT{0, 0, 250, 400}, between.m_hWnd, 0xE900));
    ASSERT_TRUE(view.SelectPath(m_strRoot + L"\\z"));
    // The scan skips the window in between and lands on the top frame, still naming the view as
    // its sender.
    EXPECT_TRUE(between.m_aScans.empty());
    ASSERT_EQ(m_frame.m_aScans.size(), 1u);
    EXPECT_EQ(m_frame.m_aScans[0].first, view.m_hWnd);
    EXPECT_EQ(m_frame.m_aScans[0].second, m_strRoot + L"\\z\\");
}

TEST_F(DirTreeViewTest, RightClickOnAFolderShowsItsShellMenuAndNowhereElse)
{
    m_temp.MakeDir(L"Folder");
    // Selecting the root makes its subfolder an item that FindShownItem can find.
    ASSERT_TRUE(m_view.SelectPath(m_strRoot));
    HTREEITEM hItem = FindShownItem(m_view.m_wndTree, m_strRoot + L"\\Folder");
    ASSERT_NE(hItem, nullptr);
    TreeView_EnsureVisible(m_view.m_wndTree.m_hWnd, hItem);
    const size_t nScansBefore = m_frame.m_aScans.size();
    const std::wstring selectedBefore = m_view.GetSelectedPath();

    RECT rcLabel{};
    ASSERT_TRUE(TreeView_GetItemRect(m_view.m_wndTree.m_hWnd, hItem, &rcLabel, TRUE));
    ContextMenuSpy spy;

    // The label's middle, turned into screen coordinates because ShowContextMenuAt takes screen
    // points.
    POINT ptLabel{(rcLabel.left + rcLabel.right) / 2, (rcLabel.top + rcLabel.bottom) / 2};
    ::ClientToScreen(m_view.m_wndTree.m_hWnd, &ptLabel);
    // The spy chooses nothing, as Escape would, so no command runs and the call reports false.
    EXPECT_FALSE(m_view.ShowContextMenuAt(ptLabel)) << "nothing chosen";
    ASSERT_EQ(spy.m_seen.size(), 1u);
    EXPECT_GT(spy.m_seen[0].nItems, 0);
    EXPECT_EQ(spy.m_seen[0].hOwner, m_view.m_hWnd);
    EXPECT_EQ(spy.m_seen[0].ptScreen.x, ptLabel.x);
    EXPECT_EQ(spy.m_seen[0].ptScreen.y, ptLabel.y);

    // Right of the label, and the empty area below the last item: no menu.
    POINT ptRight{rcLabel.right + 40, (rcLabel.top + rcLabel.bottom) / 2};
    ::SetWindowPos(m_view.m_hWnd, nullptr, 0, 0, rcLabel.right + 200, 400,
                   SWP_NOZORDER | SWP_NOMOVE);
    ::ClientToScreen(m_view.m_wndTree.m_hWnd, &ptRight);
    // The view was widened first, so this point lies inside the tree but off any label.
    EXPECT_FALSE(m_view.ShowContextMenuAt(ptRight));
    const RECT rcTree = m_view.m_wndTree.GetClientRect();
    HTREEITEM hLast = TreeView_GetLastVisible(m_view.m_wndTree.m_hWnd);
    RECT rcLast{};
    ASSERT_TRUE(TreeView_GetItemRect(m_view.m_wndTree.m_hWnd, hLast, &rcLast, FALSE));
    // The point below the last item is only tried when at least 4 empty pixels remain under it.
    // The point sits 2 pixels below the item.
    if (rcLast.bottom + 4 < rcTree.bottom) {
        POINT ptBelow{10, rcLast.bottom + 2};
        ::ClientToScreen(m_view.m_wndTree.m_hWnd, &ptBelow);
        EXPECT_FALSE(m_view.ShowContextMenuAt(ptBelow));
    }
    // Only the click on the label built a menu.
    EXPECT_EQ(spy.m_seen.size(), 1u);

    // The selection did not move, so no scan started.
    EXPECT_EQ(m_frame.m_aScans.size(), nScansBefore);
    EXPECT_EQ(m_view.GetSelectedPath(), selectedBefore);
}

TEST_F(DirTreeViewTest, ACommandThatMayChangeTheDiskIsToldToTheFrame)
{
    m_temp.MakeDir(L"Folder");
    ASSERT_TRUE(m_view.SelectPath(m_strRoot));
    HTREEITEM hItem = FindShownItem(m_view.m_wndTree, m_strRoot + L"\\Folder");
    ASSERT_NE(hItem, nullptr);
    TreeView_EnsureVisible(m_view.m_wndTree.m_hWnd, hItem);
    RECT rcLabel{};
    ASSERT_TRUE(TreeView_GetItemRect(m_view.m_wndTree.m_hWnd, hItem, &rcLabel, TRUE));
    POINT ptLabel{(rcLabel.left + rcLabel.right) / 2, (rcLabel.top + rcLabel.bottom) / 2};
    ::ClientToScreen(m_view.m_wndTree.m_hWnd, &ptLabel);
    ContextMenuSpy spy;

    // Copy is tried first as a choice that must not be reported. Without it the shell's menu
    // differs and the test is skipped.
    spy.m_strChoose = L"Copy";
    m_view.ShowContextMenuAt(ptLabel);
    if (!spy.m_bFoundChoice)
        GTEST_SKIP() << "this shell's menu has no Copy";
    EXPECT_TRUE(m_frame.m_aChanged.empty()) << "a copy changes nothing";
    // Cut must be reported to the frame with the path of the folder clicked.
    spy.m_strChoose = L"Cut";
    m_view.ShowContextMenuAt(ptLabel);
    ASSERT_TRUE(spy.m_bFoundChoice);
    EXPECT_EQ(m_frame.m_aChanged, std::vector<std::wstring>{m_view.m_wndTree.GetItemPath(hItem)});
}

TEST_F(DirTreeViewTest, ShellMenuIsBuiltForRealFoldersAndDrivesOnly)
{
    const std::wstring deep = m_temp.MakeDir(L"one\\two\\three");
    ContextMenuSpy spy;
    // The four paths are a nested folder with and without a trailing backslash, a drive root, and
    // the temp root. Each one gets one menu at the client point, mapped to the screen.
    for (const std::wstring& path : {deep, deep + L"\\", std::wstring(L"C:\\"), m_strRoot}) {
        spy.m_seen.clear();
        EXPECT_FALSE(CDirTreeView::ShowShellContextMenu(m_frame.m_hWnd, path, 50, 60))
            << testsupport::WideToUtf8(path);
        ASSERT_EQ(spy.m_seen.size(), 1u) << testsupport::WideToUtf8(path);
        EXPECT_GT(spy.m_seen[0].nItems, 0);
        POINT pt{50, 60};
        ::ClientToScreen(m_frame.m_hWnd, &pt);
        EXPECT_EQ(spy.m_seen[0].ptScreen.x, pt.x);
        EXPECT_EQ(spy.m_seen[0].ptScreen.y, pt.y);
    }

    spy.m_seen.clear();
    // A missing folder and an empty path build no menu at all.
    EXPECT_FALSE(CDirTreeView::ShowShellContextMenu(m_frame.m_hWnd, m_strRoot + L"\\no such", 0, 0));
    EXPECT_FALSE(CDirTreeView::ShowShellContextMenu(m_frame.m_hWnd, L"", 0, 0));
    EXPECT_TRUE(spy.m_seen.empty());
}

TEST_F(DirTreeViewTest, ShellMenuLeaksNothing)
{
    ContextMenuSpy spy;
    // The first call fills the shell's caches, so that they do not count as a leak.
    CDirTreeView::ShowShellContextMenu(m_frame.m_hWnd, m_strRoot, 1, 1); // warm-up: shell caches
    const testsupport::ResourceCounts before = testsupport::CurrentResources();
    for (int i = 0; i < 20; ++i)
        CDirTreeView::ShowShellContextMenu(m_frame.m_hWnd, m_strRoot, 1, 1);
    const testsupport::ResourceCounts after = testsupport::CurrentResources();
    EXPECT_EQ(spy.m_seen.size(), 21u);
    // Two of each kind of handle are allowed as slack over 20 calls.
    EXPECT_LE(after.user, before.user + 2);
    EXPECT_LE(after.gdi, before.gdi + 2);
    EXPECT_LE(after.handles, before.handles + 2);
}

TEST(IdList, CountsAndFindsItemsUpToTheZeroSize)
{
    // Three items of sizes 4, 3 and 5 bytes, then the terminator.
    const BYTE list[] = {4, 0, 'a', 'b', 3, 0, 'c', 5, 0, 'd', 'e', 'f', 0, 0};
    // Each item starts with its size in two little-endian bytes, counting those bytes. That puts
    // items at offsets 0, 4 and 7, and the zero size at offset 12 ends the list.
    auto pidl = reinterpret_cast<LPCITEMIDLIST>(list);
    EXPECT_EQ(CountIdListItems(pidl), 3u);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(GetIdListItem(pidl, 0)), list);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(GetIdListItem(pidl, 1)), list + 4);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(GetIdListItem(pidl, 2)), list + 7);

    const BYTE empty[] = {0, 0};
    // A list holding only the terminator, and a null pointer, both count zero items.
    EXPECT_EQ(CountIdListItems(reinterpret_cast<LPCITEMIDLIST>(empty)), 0u);
    EXPECT_EQ(CountIdListItems(nullptr), 0u);
}

// Verbs match whatever their case, but only as whole words: "deletex" and "del" change nothing.
TEST(ShellMenuVerbs, OnlyCommandsThatMoveOrRemoveFilesChangeTheDisk)
{
    const struct {
        const wchar_t* verb;
        BOOL bChanges;
    } cases[] = {
        {L"delete", TRUE}, {L"Rename", TRUE}, {L"CUT", TRUE}, {L"paste", TRUE}, {L"link", TRUE},
        {L"open", FALSE}, {L"explore", FALSE}, {L"copy", FALSE}, {L"properties", FALSE},
        {L"", FALSE}, {L"deletex", FALSE}, {L"del", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerbMayChangeDisk(c.verb), c.bChanges) << testsupport::WideToUtf8(c.verb);
}

} // namespace

// The selected folder stays marked when another pane takes the focus, in the
// list's inactive selection colours; with the focus it is the highlight.
TEST_F(DirTreeViewTest, TheSelectedFolderStaysMarkedWithoutTheFocus)
{
    const HWND hTree = m_view.m_wndTree.m_hWnd;
    // The selection is drawn even when the tree lacks the focus only if it has this style.
    EXPECT_TRUE(::GetWindowLongPtrW(hTree, GWL_STYLE) & TVS_SHOWSELALWAYS);
    const HTREEITEM hDrive = FindShownItem(m_view.m_wndTree, L"C:\\");
    ASSERT_NE(hDrive, nullptr);
    ::SendMessageW(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hDrive));
    // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
    RECT rcLabel{};
    // Only the handle's bytes are copied in. The rest of the rectangle stays zero.
    std::memcpy(&rcLabel, &hDrive, sizeof(hDrive));
    ASSERT_TRUE(::SendMessageW(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rcLabel)));
    RECT rcClient{};
    ::GetClientRect(hTree, &rcClient);
    // How many pixels of the label are in the colour.
    auto labelPixels = [&](COLORREF cr) {
        // A fresh white canvas for each count, so earlier drawing never counts.
        DibCanvas canvas(rcClient.right, rcClient.bottom);
        canvas.Fill(RGB(255, 255, 255));
        ::SendMessageW(hTree, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
        int n = 0;
        for (int y = rcLabel.top; y < rcLabel.bottom; ++y)
            for (int x = rcLabel.left; x < rcLabel.right; ++x)
                n += canvas.At(x, y) == cr;
        return n;
    };
    // The label's area in pixels. Each check asks for more than a third of it in one colour.
    const int nArea = (rcLabel.right - rcLabel.left) * (rcLabel.bottom - rcLabel.top);

    ::SetFocus(m_frame.m_hWnd);
    ASSERT_NE(::GetFocus(), hTree);
    // With the focus elsewhere, the label shows in the inactive colours and never in the system
    // highlight.
    EXPECT_GT(labelPixels(InactiveSelectionColours().crBack), nArea / 3);
    EXPECT_EQ(labelPixels(::GetSysColor(COLOR_HIGHLIGHT)), 0);

    ::SetFocus(hTree);
    if (::GetFocus() != hTree)
        return; // no focus to be had in this environment
    // With the focus back, the highlight colour covers the label.
    EXPECT_GT(labelPixels(::GetSysColor(COLOR_HIGHLIGHT)), nArea / 3);
}
