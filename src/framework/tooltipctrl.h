// CToolTipCtrl: the common tooltip control, owned by the window whose tools it shows.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/wnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // A tooltip window owned by hOwner (destroyed with it, or with this object).
    BOOL Create(HWND hOwner, DWORD dwStyle = 0);
    // A tool for the whole of hWnd (pRect null) or for the rectangle *pRect of
    // hWnd's client area, then known by nIDTool.
    BOOL AddTool(HWND hWnd, const std::wstring& text, const RECT* pRect = nullptr,
                 UINT_PTR nIDTool = 0);
    void DelTool(HWND hWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(const std::wstring& text, HWND hWnd, UINT_PTR nIDTool = 0);
    // The text of a tool; empty when there is no such tool.
    std::wstring GetToolText(HWND hWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const;
    void Activate(BOOL bActivate);
    // Lets the tooltip see a mouse message meant for one of its tools.
    void RelayEvent(MSG* pMsg);

private:
    TOOLINFOW MakeToolInfo(HWND hWnd, UINT_PTR nIDTool) const;
};
