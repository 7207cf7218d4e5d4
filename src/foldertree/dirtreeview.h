// CDirTreeView: the left pane: the "Folders" caption strip over the folder
// tree. A folder selected in the tree is told to the frame (PN_FOLDERCHOSEN),
// which starts its scan; a right click on a folder shows the shell's context
// menu of it. User-interface thread only.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "flatheader/flatheaderctrl.h"
#include "foldertree/dirtreectrl.h"
#include "framework/dpi.h"
#include "framework/handles.h"
#include "framework/runtimeclass.h"
#include "framework/view.h"
#include "res/resource.h" // IDC_DIRTREE

class CDiskModel;

// The sub-folders the model's kept scans know of a folder, as the tree takes
// them (a known branch); false when the disk must be read.
bool KnownSubFoldersOf(CDiskModel& model, const std::wstring& path, std::vector<CKnownSubFolder>& subFolders);

class CDirTreeView : public CView {
    DECLARE_DYNCREATE(CDirTreeView)
public:
    CDirTreeView() = default;
    ~CDirTreeView() override;

    // The view window, then its caption header and its tree, filled with the
    // drives. FALSE only when the view window itself cannot be created; a child
    // that fails is simply missing.
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID) override;
    void OnDraw(HDC hDC) override;

    // Selects the folder in the tree (which starts its scan); FALSE when the
    // tree cannot reach it.
    BOOL SelectPath(const std::wstring& strPath);
    // Reads the selected folder's expanded branches again from disk (F5: what
    // the disk holds now, not what a kept scan held); the selection stays.
    void RefreshBranches() { m_wndTree.RefreshExpandedBranches(m_wndTree.GetSelectedItem()); }
    // The path of the tree's selected folder, ending in a backslash; empty when none.
    std::wstring GetSelectedPath() const;
    // The shell's context menu of a path; see ShowShellContextMenu in
    // shellcontextmenu.h. Uses nothing of the view.
    static BOOL ShowShellContextMenu(HWND hOwner, const std::wstring& strPath, int x, int y);

    // The text drawn in grey after a folder's name (its size in a kept scan),
    // empty for none; with no source, nothing is drawn.
    using SizeTextSource = std::function<std::wstring(const std::wstring& path)>;
    void SetSizeTextSource(SizeTextSource source);
    // The sizes have changed (a scan kept, another unit, switched on or off).
    void RefreshSizes();
    // The document's model changed: a kept scan that came or went, or an
    // option (EModelHint), writes the sizes again; nothing else is repainted.
    void OnUpdate(CView* pSender, LPARAM lHint, void* pHint) override;
    // Branches known without reading the disk; see CDirTreeCtrl.
    void SetKnownBranchSource(KnownBranchSource source) { m_wndTree.SetKnownBranchSource(std::move(source)); }

    CDirTreeCtrl m_wndTree;
    CFlatHeaderCtrl m_wndHeader;
    int m_nHeaderHeight = 0; // top of the tree in view coordinates

    BEGIN_MSG_MAP(CDirTreeView)
        ON_WM_SIZE(OnSize)
        ON_NOTIFY_T(TVN_SELCHANGEDW, IDC_DIRTREE, NMTREEVIEWW, OnTreeSelChanged)
        ON_NOTIFY(NM_RCLICK, IDC_DIRTREE, OnTreeRightClick)
        ON_NOTIFY_T(NM_CUSTOMDRAW, IDC_DIRTREE, NMTVCUSTOMDRAW, OnTreeCustomDraw)
        ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    END_MSG_MAP_CHAIN(CView)

protected:
    // Made with a document that has a disk model (it is attached before the
    // view is created), the model answers the tree: a folder's size after its
    // name, and the branches a kept scan knows (treemodelanswers.cpp). A tree
    // without one reads the disk alone.
    void AnswerFromModel();

    void OnSize(UINT nType, int cx, int cy);
    // The caption strip's height and the tree's indent and font at dpi; at
    // the system DPI the tree keeps the font it was made with.
    void ApplyDpi(CDpi dpi);
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM);
    CFont m_treeFont;               // the tree's font at a DPI other than the system's
    HFONT m_hTreeFont = nullptr;    // the font it was made with (not ours)
    bool m_bTreeFontKnown = false;
    LRESULT OnTreeSelChanged(NMTREEVIEWW& nm);
    LRESULT OnTreeRightClick(NMHDR& nm);
    // Draws each folder's size text after its name (treesizes.cpp).
    LRESULT OnTreeCustomDraw(NMTVCUSTOMDRAW& cd);
    // The selected folder without the focus in the tree: in the colours of an
    // inactive selection, which stand out more than the control's own
    // (treeselection.cpp). TRUE when it set them.
    BOOL ColourInactiveSelection(NMTVCUSTOMDRAW& cd);
    SizeTextSource m_fnSizeText;
    // The context menu of the folder under ptScreen, if the point is on an
    // item's icon or label. TRUE when a menu was shown and a command carried out.
    BOOL ShowContextMenuAt(POINT ptScreen);
};
