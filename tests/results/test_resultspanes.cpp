// The panes of the results view: the list shown over the treemap in the
// framework's splitter, the bar between them that the user drags (kept), and
// the map's tiles and the list's rows finding each other by folder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "resultsfixture.h"
#include "settings/regsettings.h"
#include "support/testsupport.h"

namespace {

class ResultsPanesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::DeleteAppRegistry(); }
    void TearDown() override
    {
        m_pane.reset();
        testsupport::DeleteAppRegistry();
    }

    // A kept scan made by hand: root holds one sub-folder of each name, and
    // each of them one file of 1 MB.
    static void KeepFolders(const std::wstring& root, const std::vector<std::wstring>& names)
    {
        auto pStore = std::make_shared<CScanStore>(root);
        const uint32_t nRoot = pStore->AddFolder(CScanStore::kNone, L"", 0);
        for (const std::wstring& name : names) {
            const uint32_t nFolder = pStore->AddFolder(nRoot, name.c_str(), name.size());
            pStore->AddFile(nFolder, L"f.bin", 5, 1 << 20, 1 << 20);
            pStore->EndFolder(nFolder);
        }
        pStore->EndFolder(nRoot);
        pStore->Finish();
        View().Model()->KeepWalk(std::move(pStore), FILETIME{}, size_t{512} << 20);
    }

    // Where a window lies in the view's client area.
    static RECT InView(HWND hWnd)
    {
        RECT rc{};
        ::GetWindowRect(hWnd, &rc);
        ::MapWindowPoints(nullptr, View().m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    std::optional<CResultsPane> m_pane;
};

} // namespace

static bool operator==(const RECT& a, const RECT& b)
{
    return ::EqualRect(&a, &b) != FALSE;
}

static std::ostream& operator<<(std::ostream& os, const RECT& rc)
{
    return os << "{" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << "}";
}

// A tile's click selects the row of the sub-folder that holds it, found by the
// folder itself: a name longer than a row keeps (a scan file may hold one)
// and names that differ only in case lead to their own rows.
TEST_F(ResultsPanesTest, ATileSelectsTheRowOfItsOwnFolderWhateverItsName)
{
    m_pane.emplace();
    const std::wstring longName(kMaxRowName + 40, L'n');
    KeepFolders(L"C:\\tvpanes", {L"short", longName, L"Short"});
    ASSERT_TRUE(View().ShowKeptFolder(L"C:\\tvpanes"));
    CTreemapPane& map = View().Treemap();
    ASSERT_TRUE(map.HasMap());
    map.EnsureLaidOut();
    const CScanStore& store = *map.Content().pStore;
    ASSERT_EQ(store.FileCount(), 3u);
    for (uint32_t nFile = 0; nFile < store.FileCount(); ++nFile) {
        const std::wstring folder = store.FolderName(store.FileFolder(nFile));
        SCOPED_TRACE(testsupport::WideToUtf8(folder.substr(0, 8)));
        RECT rc{};
        ASSERT_TRUE(map.Map().FileRect(nFile, rc));
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        map.SendMessage(WM_LBUTTONUP, 0, at);
        const std::vector<int>& selected = ReportList().GetSelectedItems();
        ASSERT_EQ(selected.size(), 1u);
        const std::wstring* pName = ReportList().GetSubFolderName(selected[0]);
        ASSERT_NE(pName, nullptr);
        EXPECT_EQ(*pName, folder.substr(0, kMaxRowName));
    }
}

// The list shown lies over the map with the bar between; the map keeps its
// height as set, a drag of the bar sizes it and is kept in the settings, and
// a hidden map leaves the list the whole view.
TEST_F(ResultsPanesTest, TheListLiesOverTheMapAndADraggedBarIsKept)
{
    CRegSettings().SetTreemapHeight(120);
    m_pane.emplace(); // 800 x 600
    CTallvaneView& view = View();
    const HWND hList = ReportList().m_hWnd;
    EXPECT_EQ(InView(hList), (RECT{0, 0, 800, 475}));
    EXPECT_EQ(InView(view.Treemap().m_hWnd), (RECT{0, 480, 800, 600}));
    EXPECT_EQ(view.GetTreemapHeight(), 120);

    // The bar lies between them, in the splitter under both.
    const HWND hSplitter = ::GetDlgItem(view.m_hWnd, CTallvaneView::kSplitterId);
    ASSERT_NE(hSplitter, nullptr);
    ::SendMessageW(hSplitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 477));
    ::SendMessageW(hSplitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 377));
    ::SendMessageW(hSplitter, WM_LBUTTONUP, 0, MAKELPARAM(400, 377));
    EXPECT_EQ(view.GetTreemapHeight(), 220);
    EXPECT_EQ(CRegSettings().GetTreemapHeight(), 220u);

    // The other lists take the list's place; a hidden map gives it the view.
    view.ShowPaneView(CTallvaneView::kLargestFilesView);
    EXPECT_EQ(InView(view.LargestFilesList().m_hWnd), (RECT{0, 0, 800, 375}));
    view.ShowPaneView(CTallvaneView::kFoldersView);
    view.ShowTreemap(FALSE);
    EXPECT_EQ(InView(hList), (RECT{0, 0, 800, 600}));
    EXPECT_EQ(view.GetTreemapHeight(), 0);
    view.ShowTreemap(TRUE);
    EXPECT_EQ(view.GetTreemapHeight(), 220);
    EXPECT_EQ(InView(hList), (RECT{0, 0, 800, 375}));
}
