// CStatusBar: the common status bar as a control bar; pane 0 is the message
// pane where the frame shows prompts, progress and its idle text.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/controlbar.h"

constexpr UINT ID_SEPARATOR = 0; // an indicator id that makes the stretching message pane

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(HWND hParent, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id: ID_SEPARATOR stretches, any other is as wide as its
    // string. Null ids with a count make that many message panes.
    BOOL SetIndicators(const UINT* pIDs, int nCount);
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nID) const;

    BOOL SetPaneText(int nIndex, const std::wstring& text);
    std::wstring GetPaneText(int nIndex) const;

    // Gives a pane a fixed width: that of sample in the bar's font, with the
    // margins of a pane. For a pane whose text changes often, so it does not jump.
    BOOL SetPaneWidthForText(int nIndex, const std::wstring& sample);

    SIZE CalcFixedSize() const override;

    BEGIN_MSG_MAP(CStatusBar)
        ON_WM_SIZE(OnSize)
    END_MSG_MAP_CHAIN(CControlBar)

protected:
    void OnSize(UINT nType, int cx, int cy);

private:
    void SetParts();
    std::vector<UINT> m_ids;
    std::vector<int> m_widths; // -1 = stretch
};
