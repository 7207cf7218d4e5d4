// CToolBar: the common toolbar control as a control bar: buttons from a
// toolbar description resource and a bitmap strip, tooltips and status-bar
// prompts from the string table ("prompt\ntooltip"), idle updates of its
// buttons through the frame's update handlers.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/controlbar.h"
#include "framework/toolbarimages.h"

// Resource type of a toolbar description: 16-bit version (1), button width,
// button height, button count, then one command id per button (0 = separator).
constexpr WORD RT_TOOLBAR_DESCRIPTION = 241;

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    ~CToolBar() override;

    // dwCtrlStyle: TBSTYLE_/CCS_ bits of the control; dwStyle: window and bar (CBRS_) bits.
    BOOL CreateEx(HWND hParent, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  UINT nID = AFX_IDW_TOOLBAR);
    // Buttons and images of resource nIDResource (description and bitmap of
    // that id), at the bar's DPI: the description's sizes are 96-DPI sizes, and
    // the images come from the drawing nearest the DPI (AddImageScale).
    BOOL LoadToolBar(UINT nIDResource);
    // Bitmap nIDBitmap holds the same strip drawn at nPercent % of the
    // description's size; call before LoadToolBar.
    void AddImageScale(int nPercent, UINT nIDBitmap);
    // Buttons, images and separators at dpi; the buttons keep their states.
    void SetDpi(CDpi dpi);
    CDpi GetDpi() const { return m_dpi; }
    SIZE GetImageSize() const { return m_sizeImage; }
    // One button per id (0 = separator), numbered through the images in order.
    BOOL SetButtons(const UINT* pIDs, int nCount);
    // Images of the current image size from bitmap nIDBitmap, drawn on silver
    // (TOOLBAR_IMAGE_BACKGROUND), which shows the bar's background instead;
    // disabled buttons show greyed copies.
    BOOL LoadBitmap(UINT nIDBitmap);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The bar's height in the frame's layout at 96 DPI, scaled to the bar's
    // DPI (the buttons keep their size).
    void SetHeight(int cyHeight) { m_cyHeight = cyHeight; }

    int GetCount() const;
    UINT GetItemID(int nIndex) const; // 0 for a separator or no such button
    int CommandToIndex(UINT nID) const; // -1 when absent
    // BTNS_ bits of a button (BTNS_CHECKGROUP = check | group, 6).
    BYTE GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, BYTE fsStyle);
    BOOL IsButtonChecked(UINT nID) const;
    BOOL IsButtonEnabled(UINT nID) const;
    void CheckButton(UINT nID, BOOL bCheck);
    void EnableButton(UINT nID, BOOL bEnable);

    // The texts of a command's string: the prompt before "\n" and the tooltip after it.
    static std::wstring GetPromptText(UINT nID);
    static std::wstring GetTipText(UINT nID);

    SIZE CalcFixedSize() const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

    BEGIN_MSG_MAP(CToolBar)
        ON_NOTIFY_CODE_T(TTN_GETDISPINFOW, NMTTDISPINFOW, OnGetTipText)
        ON_WM_MOUSEMOVE(OnMouseMove)
        ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
        ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    END_MSG_MAP_CHAIN(CControlBar)

protected:
    LRESULT OnGetTipText(NMTTDISPINFOW& info);
    void OnMouseMove(UINT nFlags, POINT pt);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    // wParam: the new DPI, or 0 to ask the window's own.
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    // Sizes and images of the loaded description at m_dpi.
    BOOL ApplyImageScale();
    // Tells the frame which command the mouse is over (0: none, back to idle text).
    void SetFlyBy(UINT nID);

    CToolBarImages m_images;
    SIZE m_sizeImage{16, 15};
    SIZE m_sizeButton{23, 22};
    int m_cyHeight = 0;      // 96-DPI units
    CDpi m_dpi;
    UINT m_nIDResource = 0;  // the description loaded, 0 before
    SIZE m_sizeImage96{16, 15};
    std::vector<std::pair<int, UINT>> m_scales; // percent, bitmap
    UINT m_nFlyByID = 0;
    std::wstring m_strTip; // the text the tooltip is showing; must outlive the notification
};
