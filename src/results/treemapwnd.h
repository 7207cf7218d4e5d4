// CTreemapWnd: the pane below the folder list that draws the folder shown as
// a cushion treemap, one tile a file, nested by folder and coloured by type.
// It lays the map out again only when what it shows or its size changes, and
// otherwise repaints from the kept pixels. Pointing, clicking and the menu
// key are handed to its owner through the callbacks. User-interface thread
// only.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/wnd.h"
#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"
#include "treemap/treemap.h"

class CTreemapWnd : public CWnd {
public:
    static constexpr uint32_t kNone = CTreemap::kNone;

    BOOL Create(HWND hParent, UINT nID);

    // What a folder of a scan looks like in the map: its store and its files
    // by folder, the colour rank of every file of the store, and the colours.
    struct CContent {
        std::shared_ptr<const CScanStore> pStore;
        std::shared_ptr<const CFolderFiles> pFiles;
        uint32_t nFolder = CScanStore::kNone;
        bool bOnDisk = false;
        std::shared_ptr<const std::vector<uint8_t>> pRanks; // by file: index into palette
        std::vector<COLORREF> palette;
    };
    // Shows a folder; the layout waits for the next paint.
    void ShowContent(CContent content);
    // Shows one line of text instead of a map (nothing kept to draw).
    void ShowText(const std::wstring& text);
    // The folders whose areas are outlined (the rows selected in the list).
    void SetOutlinedFolders(std::vector<uint32_t> folders);
    // Tiles of one colour rank drawn in their colour and every other tile
    // greyed; -1 for every tile in its own colour.
    void SetHighlightedRank(int nRank);

    const CContent& Content() const { return m_content; }
    BOOL HasMap() const { return m_content.pStore != nullptr; }
    // The file under a point of the client area; kNone where there is none
    // (or the map is not laid out yet).
    uint32_t FileAt(POINT pt) const;
    const CTreemap& Map() const { return m_map; }
    // Lays the map out now if it waits for a paint (tests, benchmarks).
    void EnsureLaidOut();
    const std::wstring& Text() const { return m_strText; }

    // The owner's answers to the mouse: a file pointed at (kNone when the
    // pointer left every tile), clicked, double-clicked, or its menu asked for
    // (screen coordinates).
    std::function<void(uint32_t nFile)> onHover;
    std::function<void(uint32_t nFile)> onClick;
    std::function<void(uint32_t nFile)> onOpen;
    std::function<void(uint32_t nFile, POINT ptScreen)> onMenu;

    BEGIN_MSG_MAP(CTreemapWnd)
        ON_WM_PAINT(OnPaint)
        ON_WM_ERASEBKGND(OnEraseBkgnd)
        ON_WM_SIZE(OnSize)
        ON_WM_MOUSEMOVE(OnMouseMove)
        ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
        ON_WM_LBUTTONDOWN(OnLButtonDown)
        ON_WM_LBUTTONDBLCLK(OnLButtonDblClk)
        ON_WM_RBUTTONUP(OnRButtonUp)
    END_MSG_MAP_CHAIN(CWnd)

private:
    void OnPaint();
    BOOL OnEraseBkgnd(HDC hDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nKeys, POINT pt);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    void OnLButtonDown(UINT nKeys, POINT pt);
    void OnLButtonDblClk(UINT nKeys, POINT pt);
    void OnRButtonUp(UINT nKeys, POINT pt);

    void Draw(HDC hDC, const RECT& rcClient);
    void SetHover(uint32_t nFile);
    void InvalidateFile(uint32_t nFile);

    CContent m_content;
    CTreemap m_map;
    bool m_bLayoutDue = false;
    std::wstring m_strText;
    std::vector<uint32_t> m_outlined;
    int m_nHighlightedRank = -1;
    uint32_t m_nHover = kNone;
    bool m_bTrackingLeave = false;
};
