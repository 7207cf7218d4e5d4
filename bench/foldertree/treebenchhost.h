// CTreeBenchHost: a shown window with the folder tree filling it, 320 by 760
// as the program's left pane, for the tree's benchmarks.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "foldertree/dirtreectrl.h"
#include "framework/handles.h"
#include "framework/wnd.h"

class CTreeBenchHost : public CWnd {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 760;

    CTreeBenchHost()
    {
        RegisterWndClass(L"TvTreeBenchHost", 0, nullptr, nullptr);
        CreateEx(0, L"TvTreeBenchHost", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
        m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                      RECT{0, 0, kWidth, kHeight}, m_hWnd, 130);
        m_tree.DisplayTree();
    }

    // Draws what the tree shows, as a WM_PAINT would.
    void Draw()
    {
        const CClientDC screen(nullptr);
        CMemDC memDC(::CreateCompatibleDC(screen));
        CBitmap bitmap(::CreateCompatibleBitmap(screen, kWidth, kHeight));
        const CSelectObject selected(memDC.Get(), bitmap.Get());
        m_tree.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memDC.Get()), PRF_CLIENT | PRF_ERASEBKGND);
    }

    // Runs the message loop until the rows drawn show their own values.
    void Settle()
    {
        while (m_tree.HasDeferredLookups()) {
            MSG msg;
            if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
                break;
            ::DispatchMessageW(&msg);
        }
    }

    HTREEITEM FindChild(HTREEITEM hParent, const std::wstring& text) const
    {
        for (HTREEITEM h = m_tree.GetChildItem(hParent); h; h = m_tree.GetNextSiblingItem(h))
            if (::lstrcmpiW(m_tree.GetItemText(h).c_str(), text.c_str()) == 0)
                return h;
        return nullptr;
    }

    size_t CountChildren(HTREEITEM hParent) const
    {
        size_t n = 0;
        for (HTREEITEM h = m_tree.GetChildItem(hParent); h; h = m_tree.GetNextSiblingItem(h))
            ++n;
        return n;
    }

    CDirTreeCtrl m_tree;
};
