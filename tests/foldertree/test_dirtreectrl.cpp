// The folder tree control on real fixture folders under %TEMP% (on drive C:
// under Wine). Never expands Z:, the Linux root.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <shellapi.h>

#include "foldertree/dirtreectrl.h"
#include "foldertree/treepath.h"
#include "support/dibcanvas.h"
#include "support/testsupport.h"
#include "treehost.h"

using treetest::ChildTexts;
using treetest::CQueryLog;
using treetest::CTreeHost;
using treetest::FindShownItem;
using treetest::HasButton;
using TreeQuery = treeseams::TreeQuery;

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
        ASSERT_TRUE(m_host.m_tree.DisplayTree());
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
    // Not read yet: no children, but a button.
    EXPECT_TRUE(ChildTexts(m_tree, hC).empty());
    EXPECT_TRUE(HasButton(m_tree, hC));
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
    EXPECT_FALSE(HasButton(m_tree, hTmp)) << "files only: no button";
    EXPECT_FALSE(HasButton(m_tree, hBeta)) << "empty: no button";
    EXPECT_TRUE(HasButton(m_tree, hAlpha));
    EXPECT_TRUE(HasButton(m_tree, hHidden));
    for (HTREEITEM h : {hTmp, hAlpha, hBeta, hHidden})
        EXPECT_TRUE(ChildTexts(m_tree, h).empty()) << "not read before it is expanded";
    EXPECT_EQ(m_tree.GetItemPath(hAlpha), WithSlash(m_strRoot) + L"Alpha\\");

    // Expanding reads the children.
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
    EXPECT_TRUE(ChildTexts(m_tree, hTop).empty()) << "children dropped";
    EXPECT_TRUE(HasButton(m_tree, hTop)) << "the button stays";

    ASSERT_TRUE(::RemoveDirectoryW(gone.c_str()));
    m_temp.MakeDir(L"top\\added\\below");
    UserExpand(m_tree, hTop, true);
    EXPECT_TRUE(m_tree.GetItemState(hTop, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(ChildTexts(m_tree, hTop), (std::vector<std::wstring>{L"added", L"keep"}));
    EXPECT_TRUE(HasButton(m_tree, m_tree.GetChildItem(hTop))) << "added has a folder below";
    EXPECT_FALSE(HasButton(m_tree, m_tree.GetNextSiblingItem(m_tree.GetChildItem(hTop))));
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
    ASSERT_TRUE(HasButton(m_tree, hP));
    ASSERT_TRUE(::RemoveDirectoryW(sub.c_str()));
    m_tree.Expand(hP, TVE_EXPAND);
    EXPECT_TRUE(ChildTexts(m_tree, hP).empty());
    EXPECT_FALSE(HasButton(m_tree, hP));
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

// A user's click on an item's button.
void ClickButton(CDirTreeCtrl& tree, HTREEITEM hItem)
{
    TreeView_EnsureVisible(tree.m_hWnd, hItem);
    RECT rc{};
    ASSERT_TRUE(TreeView_GetItemRect(tree.m_hWnd, hItem, &rc, TRUE));
    const int x = rc.left - 16 - 10; // the button sits left of the icon
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, (rc.top + rc.bottom) / 2));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, (rc.top + rc.bottom) / 2));
}

TEST_F(DirTreeCtrlTest, EveryRoadReadsABranchOncePerSelection)
{
    for (int i = 0; i < 300; ++i)
        m_temp.MakeDir(L"big\\d" + std::to_wstring(i));
    m_temp.MakeDir(L"big\\d7\\below");
    const std::wstring big = m_strRoot + L"\\big";
    CQueryLog log;

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::wstring> mustRead; // each exactly once; others at most once
    };
    const std::vector<Step> steps = {
        {"select the folder", [&] { ASSERT_TRUE(m_tree.SelectPath(big)); }, {big}},
        {"select it again while it is expanded", [&] { ASSERT_TRUE(m_tree.SelectPath(big)); }, {big}},
        {"select a folder below it", [&] { ASSERT_TRUE(m_tree.SelectPath(big + L"\\d7")); },
         {big, big + L"\\d7"}},
        {"collapse it with the mouse",
         [&] { ClickButton(m_tree, FindShownItem(m_tree, big)); }, {}},
        {"expand it with the mouse",
         [&] { ClickButton(m_tree, FindShownItem(m_tree, big)); }, {big}},
        {"collapse it with the keyboard",
         [&] { UserExpand(m_tree, FindShownItem(m_tree, big), false); }, {}},
        {"select it while it is collapsed", [&] { ASSERT_TRUE(m_tree.SelectPath(big)); }, {big}},
        {"select its parent", [&] { ASSERT_TRUE(m_tree.SelectPath(m_strRoot)); }, {m_strRoot}},
    };
    for (const Step& step : steps) {
        log.Clear();
        step.act();
        EXPECT_LE(log.MostForOnePath(TreeQuery::ListBranch), 1u) << step.what;
        for (const std::wstring& path : step.mustRead)
            EXPECT_EQ(log.Count(TreeQuery::ListBranch, path), 1u)
                << step.what << ": " << testsupport::WideToUtf8(path);
        if (step.mustRead.empty()) {
            EXPECT_EQ(log.Count(TreeQuery::ListBranch), 0u) << step.what;
        }
    }
    HTREEITEM hBig = FindShownItem(m_tree, big);
    ASSERT_NE(hBig, nullptr);
    EXPECT_TRUE(HasButton(m_tree, hBig));
    m_tree.Expand(hBig, TVE_EXPAND);
    EXPECT_EQ(ChildTexts(m_tree, hBig).size(), 300u);
}

// A folder that shows its own icon through a desktop.ini, as the shell's
// customised folders do.
std::wstring MakeCustomFolder(const testsupport::TempDir& temp, const std::wstring& name, int nIcon)
{
    const std::wstring folder = temp.MakeDir(name);
    const std::wstring ini = folder + L"\\desktop.ini";
    const std::wstring text = L"[.ShellClassInfo]\r\nIconResource=C:\\windows\\system32\\shell32.dll," +
                              std::to_wstring(nIcon) + L"\r\nIconFile=C:\\windows\\system32\\shell32.dll\r\nIconIndex=" +
                              std::to_wstring(nIcon) + L"\r\n";
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini.c_str());
    HANDLE h = ::CreateFileW(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        const std::string bytes(text.begin(), text.end());
        DWORD written = 0;
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(h);
    }
    ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
    return folder;
}

// The shell's own index of the path's small icon, asked the long way.
int ShellIconOf(const std::wstring& path, bool bOpen)
{
    SHFILEINFOW sfi{};
    if (!::SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi),
                          SHGFI_ICON | SHGFI_SMALLICON | (bOpen ? SHGFI_OPENICON : 0u)))
        return -1;
    ::DestroyIcon(sfi.hIcon);
    return sfi.iIcon;
}

struct ItemValues {
    int nImage = -2;
    int nSelectedImage = -2;
    int cChildren = -2;
};

ItemValues ValuesOf(const CDirTreeCtrl& tree, HTREEITEM hItem)
{
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    item.hItem = hItem;
    if (!TreeView_GetItem(tree.m_hWnd, &item))
        return ItemValues{};
    return ItemValues{item.iImage, item.iSelectedImage, item.cChildren};
}

TEST_F(DirTreeCtrlTest, DrawnItemsAloneAskForIconsAndButtons)
{
    const int nFolders = 400;
    for (int i = 0; i < nFolders; ++i)
        m_temp.MakeDir(L"many\\f" + std::to_wstring(1000 + i) + (i % 5 == 0 ? L"\\sub" : L""));
    const std::wstring many = m_strRoot + L"\\many";

    CQueryLog log;
    ASSERT_TRUE(m_tree.SelectPath(many));
    HTREEITEM hMany = m_tree.GetSelectedItem();
    ASSERT_EQ(ChildTexts(m_tree, hMany).size(), static_cast<size_t>(nFolders));
    const size_t nRows = TreeView_GetVisibleCount(m_tree.m_hWnd);
    ASSERT_GT(nRows, 5u);
    ASSERT_LT(nRows, 100u);

    // Draw the tree as it stands, then scrolled to the end: what was drawn is
    // asked for, and nothing else below the folder.
    DibCanvas canvas(400, 600);
    auto draw = [&] {
        m_tree.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !m_tree.HasDeferredLookups(); }));
    };
    draw();
    HTREEITEM hLast = m_tree.GetChildItem(hMany);
    for (HTREEITEM h = hLast; h; h = m_tree.GetNextSiblingItem(h))
        hLast = h;
    TreeView_EnsureVisible(m_tree.m_hWnd, hLast);
    draw();
    size_t nIconsBelow = 0, nProbesBelow = 0;
    for (const auto& entry : log.m_log) {
        const bool bBelow = entry.second.size() > many.size() + 1 &&
                            ::CompareStringOrdinal(entry.second.c_str(), static_cast<int>(many.size()),
                                                   many.c_str(), static_cast<int>(many.size()), TRUE) == CSTR_EQUAL;
        nIconsBelow += bBelow && entry.first == TreeQuery::ShellIcon;
        nProbesBelow += bBelow && entry.first == TreeQuery::ProbeSubFolders;
    }
    EXPECT_LE(nProbesBelow, 2 * nRows) << "of " << nFolders << " children";
    EXPECT_LE(nIconsBelow, 2u) << "plain folders share the plain folder's icons";
    EXPECT_EQ(log.MostForOnePath(TreeQuery::ProbeSubFolders), 1u) << "an answer is kept";

    // The values of drawn items, first and last rows alike, are the path's own.
    int nChecked = 0;
    for (HTREEITEM h = m_tree.GetChildItem(hMany); h; h = m_tree.GetNextSiblingItem(h)) {
        const std::wstring text = m_tree.GetItemText(h);
        const int i = std::stoi(text.substr(1)) - 1000;
        if (i >= 5 && i < nFolders - 5)
            continue;
        const std::wstring path = m_tree.GetItemPath(h);
        const ItemValues values = ValuesOf(m_tree, h);
        EXPECT_EQ(values.nImage, ShellIconOf(path, false)) << testsupport::WideToUtf8(path);
        EXPECT_EQ(values.nSelectedImage, ShellIconOf(path, true)) << testsupport::WideToUtf8(path);
        EXPECT_EQ(values.cChildren, i % 5 == 0 ? 1 : 0) << testsupport::WideToUtf8(path);
        ++nChecked;
    }
    EXPECT_EQ(nChecked, 10);
}

// A probe opens and lists a folder, and a folder's own icons cost a look at it
// and maybe the shell: the drawing does none of these. The rows drawn settle
// to their own buttons and icons right after, each folder looked at once.
TEST_F(DirTreeCtrlTest, DrawingLooksAtNoFolderAndTheRowsSettleRightAfter)
{
    for (int i = 0; i < 30; ++i)
        m_temp.MakeDir(L"rows\\r" + std::to_wstring(100 + i) + (i % 3 == 0 ? L"\\sub" : L""));
    // Sorted first, so drawn: a folder with icons of its own, and one more below it.
    const std::wstring custom = MakeCustomFolder(m_temp, L"rows\\a custom", 3);
    m_temp.MakeDir(L"rows\\a custom\\inner");
    const std::wstring rows = m_strRoot + L"\\rows";
    ASSERT_TRUE(m_tree.SelectPath(rows));
    HTREEITEM hRows = m_tree.GetSelectedItem();
    TreeView_EnsureVisible(m_tree.m_hWnd, m_tree.GetChildItem(hRows));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !m_tree.HasDeferredLookups(); }, 5000));

    CQueryLog log;
    DibCanvas canvas(400, 600);
    m_tree.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_EQ(log.Count(TreeQuery::ProbeSubFolders), 0u) << "the drawing probes nothing";
    EXPECT_EQ(log.Count(TreeQuery::ShellIcon), 0u) << "nor asks the shell";
    EXPECT_EQ(log.Count(TreeQuery::ListBranch), 0u);

    // Read before its lookup ran: its button is known, its icons still come.
    HTREEITEM hCustom = FindShownItem(m_tree, custom);
    ASSERT_NE(hCustom, nullptr);
    m_tree.Expand(hCustom, TVE_EXPAND);
    m_tree.Expand(hCustom, TVE_COLLAPSE);

    const size_t nDrawn = TreeView_GetVisibleCount(m_tree.m_hWnd);
    EXPECT_TRUE(m_tree.HasDeferredLookups());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !m_tree.HasDeferredLookups(); }, 5000));
    const size_t nProbes = log.Count(TreeQuery::ProbeSubFolders);
    EXPECT_GT(nProbes, 5u);
    EXPECT_LE(nProbes, nDrawn + 2) << "only rows drawn are probed";
    EXPECT_EQ(log.MostForOnePath(TreeQuery::ProbeSubFolders), 1u);
    EXPECT_EQ(log.Count(TreeQuery::ProbeSubFolders, custom), 1u) << "by the expansion, not again afterwards";
    EXPECT_GE(log.Count(TreeQuery::ShellIcon, custom), 1u);

    // The settled values are the folders' own and kept: asking again looks at nothing.
    log.Clear();
    const ItemValues customValues = ValuesOf(m_tree, hCustom);
    EXPECT_EQ(customValues.nImage, ShellIconOf(custom, false));
    EXPECT_EQ(customValues.nSelectedImage, ShellIconOf(custom, true));
    EXPECT_EQ(customValues.cChildren, 1);
    int nChecked = 0;
    for (HTREEITEM h = m_tree.GetNextSiblingItem(hCustom); h && nChecked < 6;
         h = m_tree.GetNextSiblingItem(h), ++nChecked) {
        const int i = std::stoi(m_tree.GetItemText(h).substr(1)) - 100;
        EXPECT_EQ(HasButton(m_tree, h), i % 3 == 0) << i;
        const std::wstring path = m_tree.GetItemPath(h);
        EXPECT_EQ(ValuesOf(m_tree, h).nImage, ShellIconOf(path, false)) << i;
    }
    EXPECT_EQ(log.Count(TreeQuery::ProbeSubFolders), 0u);
    EXPECT_EQ(log.Count(TreeQuery::ShellIcon), 0u);
    m_tree.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    testsupport::PumpMessages();
    EXPECT_EQ(log.Count(TreeQuery::ProbeSubFolders), 0u) << "a second drawing looks at nothing";
    EXPECT_EQ(log.Count(TreeQuery::ShellIcon), 0u);
}

// Rows drawn and then dropped before their probes ran are never probed, and a
// row read meanwhile is not probed either.
TEST_F(DirTreeCtrlTest, DeferredProbesOfRowsGoneOrReadMeanwhileAreDropped)
{
    for (int i = 0; i < 12; ++i)
        m_temp.MakeDir(L"gone\\g" + std::to_wstring(10 + i) + L"\\sub");
    const std::wstring gone = m_strRoot + L"\\gone";
    ASSERT_TRUE(m_tree.SelectPath(gone));
    HTREEITEM hGone = m_tree.GetSelectedItem();
    HTREEITEM hFirst = m_tree.GetChildItem(hGone);
    ASSERT_TRUE(hFirst);
    TreeView_EnsureVisible(m_tree.m_hWnd, hFirst);

    CQueryLog log;
    DibCanvas canvas(400, 600);
    m_tree.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    ASSERT_EQ(log.Count(TreeQuery::ProbeSubFolders), 0u);
    m_tree.Expand(hFirst, TVE_EXPAND); // read: its button is known
    UserExpand(m_tree, hGone, false);  // collapsed: the other rows are gone
    log.Clear();
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !m_tree.HasDeferredLookups(); }));
    testsupport::PumpMessages();
    for (int i = 0; i < 12; ++i) {
        const std::wstring child = gone + L"\\g" + std::to_wstring(10 + i);
        EXPECT_EQ(log.Count(TreeQuery::ProbeSubFolders, child), 0u) << testsupport::WideToUtf8(child);
    }
    EXPECT_TRUE(HasButton(m_tree, hGone));
}

TEST_F(DirTreeCtrlTest, EveryFolderShowsItsOwnSystemIcons)
{
    m_temp.MakeDir(L"kinds\\plain");
    m_temp.MakeDir(L"kinds\\plain too\\below");
    MakeCustomFolder(m_temp, L"kinds\\custom", 3);
    MakeCustomFolder(m_temp, L"kinds\\custom other", 12);
    const std::wstring readOnly = m_temp.MakeDir(L"kinds\\read only");
    ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
    const std::wstring iniOnly = m_temp.MakeDir(L"kinds\\ini only");
    m_temp.MakeFile(L"kinds\\ini only\\desktop.ini", 10);
    const std::wstring hidden = m_temp.MakeDir(L"kinds\\hidden");
    ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);

    // The fixture's kinds, the folders of the user's profile (some of them
    // special to the shell), a system folder and the drive itself.
    std::vector<std::wstring> parents = {m_strRoot + L"\\kinds", L"C:\\windows"};
    wchar_t profile[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH))
        parents.push_back(LongPath(profile));
    int nChecked = 0;
    for (const std::wstring& parent : parents) {
        ASSERT_TRUE(m_tree.SelectPath(parent)) << testsupport::WideToUtf8(parent);
        for (HTREEITEM h = m_tree.GetChildItem(m_tree.GetSelectedItem()); h; h = m_tree.GetNextSiblingItem(h)) {
            const std::wstring path = m_tree.GetItemPath(h);
            if (parent == L"C:\\windows" && nChecked > 60)
                break;
            const ItemValues values = ValuesOf(m_tree, h);
            EXPECT_EQ(values.nImage, ShellIconOf(path, false)) << testsupport::WideToUtf8(path);
            EXPECT_EQ(values.nSelectedImage, ShellIconOf(path, true)) << testsupport::WideToUtf8(path);
            ++nChecked;
        }
    }
    EXPECT_GT(nChecked, 10);
    HTREEITEM hC = FindShownItem(m_tree, L"C:\\");
    EXPECT_EQ(ValuesOf(m_tree, hC).nImage, ShellIconOf(L"C:\\", false));
    EXPECT_EQ(ValuesOf(m_tree, hC).nSelectedImage, ShellIconOf(L"C:\\", true));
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

// A branch the known-branch source gives (a kept scan) fills the tree without
// a listing of the disk, in the tree's order and with the buttons it says;
// any other branch is read from disk as ever.
TEST_F(DirTreeCtrlTest, KnownBranchesComeFromTheirSourceAndOthersFromDisk)
{
    m_temp.MakeDir(L"known\\on disk only");
    m_temp.MakeDir(L"other\\o1");
    m_temp.MakeDir(L"known\\b");
    const std::wstring known = WithSlash(m_strRoot + L"\\known");
    const std::wstring other = m_strRoot + L"\\other";
    std::vector<std::wstring> asked;
    m_tree.SetKnownBranchSource([&](const std::wstring& folder, std::vector<CKnownSubFolder>& subs) {
        asked.push_back(folder);
        if (::CompareStringOrdinal(folder.c_str(), -1, known.c_str(), -1, TRUE) != CSTR_EQUAL)
            return false;
        // In the order a walk met them; "b" and "B" (a case-sensitive disk)
        // keep theirs. "scanned only" proves where the branch came from.
        subs = {{L"zeta", 0}, {L"b", 1}, {L"_first", I_CHILDRENCALLBACK}, {L"B", 0}, {L"scanned only", 0}};
        return true;
    });
    CQueryLog log;
    ASSERT_TRUE(m_tree.SelectPath(known));
    HTREEITEM hKnown = m_tree.GetSelectedItem();
    EXPECT_EQ(ChildTexts(m_tree, hKnown), (std::vector<std::wstring>{L"_first", L"b", L"B", L"scanned only", L"zeta"}));
    EXPECT_EQ(log.Count(TreeQuery::ListBranch, known), 0u);
    EXPECT_EQ(log.Count(TreeQuery::ListBranch, m_strRoot), 1u) << "the parent is no known branch";
    EXPECT_NE(std::find(asked.begin(), asked.end(), WithSlash(m_strRoot)), asked.end());

    // The buttons said are taken as they are; the one left open is probed.
    std::vector<int> children;
    for (HTREEITEM h = m_tree.GetChildItem(hKnown); h; h = m_tree.GetNextSiblingItem(h))
        children.push_back(ValuesOf(m_tree, h).cChildren);
    EXPECT_EQ(children, (std::vector<int>{0, 1, 0, 0, 0}));
    for (const wchar_t* name : {L"_first", L"b", L"B", L"scanned only", L"zeta"})
        EXPECT_EQ(log.Count(TreeQuery::ProbeSubFolders, known + name), std::wstring(name) == L"_first" ? 1u : 0u)
            << "only the button left open is probed";

    // Collapsed and expanded by the user, it comes from the source again.
    UserExpand(m_tree, hKnown, false);
    UserExpand(m_tree, hKnown, true);
    EXPECT_EQ(ChildTexts(m_tree, hKnown).size(), 5u);
    EXPECT_EQ(log.Count(TreeQuery::ListBranch, known), 0u);

    ASSERT_TRUE(m_tree.SelectPath(other));
    EXPECT_EQ(ChildTexts(m_tree, m_tree.GetSelectedItem()), (std::vector<std::wstring>{L"o1"}));
    EXPECT_EQ(log.Count(TreeQuery::ListBranch, other), 1u);
}

// A folder made since a kept scan was taken is not in the branch the scan
// gives; walking to it reads that branch from disk once, which has it.
TEST_F(DirTreeCtrlTest, AFolderTheKnownBranchLacksIsLookedForOnDisk)
{
    m_temp.MakeDir(L"kept\\old");
    const std::wstring kept = WithSlash(m_strRoot + L"\\kept");
    m_tree.SetKnownBranchSource([&](const std::wstring& folder, std::vector<CKnownSubFolder>& subs) {
        if (::CompareStringOrdinal(folder.c_str(), -1, kept.c_str(), -1, TRUE) != CSTR_EQUAL)
            return false;
        subs = {{L"old", 0}, {L"gone", 0}}; // as the scan saw it: "gone" was deleted since
        return true;
    });
    ASSERT_TRUE(m_tree.SelectPath(kept));
    EXPECT_EQ(ChildTexts(m_tree, m_tree.GetSelectedItem()), (std::vector<std::wstring>{L"gone", L"old"}));
    m_temp.MakeDir(L"kept\\new\\deeper");
    m_temp.MakeDir(L"kept\\other");

    const struct {
        std::wstring below; // below kept
        size_t nListed;     // how often kept is listed on disk on the way
    } cases[] = {
        {L"new", 1},
        {L"NEW\\deeper", 1}, // the branch is the source's again after the first
        {L"old", 0},          // the source has it: no listing
        {L"other\\", 1},
    };
    for (const auto& c : cases) {
        const std::string what = testsupport::WideToUtf8(c.below);
        CQueryLog log;
        m_host.m_aSelChanges.clear();
        ASSERT_TRUE(m_tree.SelectPath(kept + c.below)) << what;
        EXPECT_EQ(ToUpperText(m_tree.GetItemPath(m_tree.GetSelectedItem())), ToUpperText(WithSlash(kept + c.below)))
            << what;
        EXPECT_EQ(m_host.m_aSelChanges.size(), 1u) << what << ": the parent hears of the final choice only";
        EXPECT_EQ(log.Count(TreeQuery::ListBranch, kept), c.nListed) << what;
    }
    // Read from disk, the branch is what the disk has.
    HTREEITEM hKept = TreeView_GetParent(m_tree.m_hWnd, m_tree.GetSelectedItem());
    EXPECT_EQ(ChildTexts(m_tree, hKept), (std::vector<std::wstring>{L"new", L"old", L"other"}));
}

// A scan read from a file hangs from a root item of its own after the
// drives: the item shows its caption but stands for the scan's path, every
// branch below it comes from the source alone (nothing listed, probed or
// asked of the shell there), and a path is walked by exact names first, as
// names on Linux may differ only in case.
TEST_F(DirTreeCtrlTest, ScanRootsAreFilledFromTheirSourceAloneAndWalkedByExactNames)
{
    const std::wstring root = L"\\\\:scan\\7";
    m_tree.SetKnownBranchSource([&](const std::wstring& folder, std::vector<CKnownSubFolder>& subs) {
        if (folder == root + L"\\")
            subs = {{L"deep", 1}, {L"Deep", 0}, {L"link", I_CHILDRENCALLBACK}};
        else if (folder == root + L"\\Deep\\" || folder == root + L"\\link\\")
            subs.clear();
        else if (folder == root + L"\\deep\\")
            subs = {{L"inner", 0}};
        else
            return false;
        return true;
    });
    CQueryLog log;
    std::vector<std::wstring> drives;
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
        drives.push_back(m_tree.GetItemText(h));

    HTREEITEM hRoot = m_tree.AddScanRoot(L"/srv (ncdu 1.18, 2026-12-16 12:00)", root);
    ASSERT_NE(hRoot, nullptr);
    std::vector<std::wstring> roots;
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
        roots.push_back(m_tree.GetItemText(h));
    drives.push_back(L"/srv (ncdu 1.18, 2026-12-16 12:00)");
    EXPECT_EQ(roots, drives) << "after the drives";
    EXPECT_EQ(m_tree.GetItemPath(hRoot), root + L"\\");
    EXPECT_TRUE(HasButton(m_tree, hRoot));
    EXPECT_TRUE(m_tree.IsScanItem(hRoot));
    EXPECT_FALSE(m_tree.IsScanItem(m_tree.GetRootItem()));

    // Exact names first: "Deep" is not "deep".
    ASSERT_TRUE(m_tree.SelectPath(root + L"\\Deep"));
    EXPECT_EQ(m_tree.GetItemText(m_tree.GetSelectedItem()), L"Deep");
    ASSERT_TRUE(m_tree.SelectPath(root + L"\\deep\\inner\\"));
    HTREEITEM hInner = m_tree.GetSelectedItem();
    EXPECT_EQ(m_tree.GetItemPath(hInner), root + L"\\deep\\inner\\");
    EXPECT_TRUE(m_tree.IsScanItem(hInner));
    // Drawn and looked up: the general icons, and no button left to probe.
    ::RedrawWindow(m_tree.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpUntil([&] { return !m_tree.HasDeferredLookups(); }, 2000);
    for (HTREEITEM h = m_tree.GetChildItem(hRoot); h; h = m_tree.GetNextSiblingItem(h))
        EXPECT_EQ(ValuesOf(m_tree, h).cChildren, m_tree.GetItemText(h) == L"deep" ? 1 : 0)
            << testsupport::WideToUtf8(m_tree.GetItemText(h));
    // A name the scan does not hold is not reached, and the selection stays
    // on the folder (the walk read the root again: its item is a new one).
    EXPECT_FALSE(m_tree.SelectPath(root + L"\\nowhere"));
    EXPECT_EQ(m_tree.GetItemPath(m_tree.GetSelectedItem()), root + L"\\deep\\inner\\");

    for (const auto& [query, path] : log.m_log)
        EXPECT_NE(path.rfind(root, 0), 0u) << "asked of the disk or the shell: " << testsupport::WideToUtf8(path);
}
