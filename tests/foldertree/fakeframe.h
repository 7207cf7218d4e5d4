// A stand-in for the main frame in tests: the top-level window around the
// folder tree view, recording the folders the view tells it of
// (PN_FOLDERCHOSEN), which the program's frame hands to the results view.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "base/tvmessages.h"
#include "framework/wnd.h"

namespace treetest {

class CFakeFrame : public CWnd {
public:
    // A top-level window; with hParent, a child window of it instead.
    explicit CFakeFrame(const RECT& rc, HWND hParent = nullptr)
    {
        RegisterWndClass(L"TvTreeTestFrame", 0, nullptr, nullptr);
        CreateEx(0, L"TvTreeTestFrame", L"", hParent ? WS_CHILD | WS_VISIBLE : WS_POPUP, rc,
                 hParent, 0);
    }

    std::vector<std::wstring> ScannedPaths() const
    {
        std::vector<std::wstring> paths;
        for (const auto& scan : m_aScans)
            paths.push_back(scan.second);
        return paths;
    }

    // The scans the frame started: the window that told it, and the path.
    std::vector<std::pair<HWND, std::wstring>> m_aScans;
    // The folders a shell command may have changed (PN_FOLDERCHANGED).
    std::vector<std::wstring> m_aChanged;
    // False: a frame without a results view, which starts nothing.
    bool m_bHasResultsView = true;
    // False: a frame that knows nothing of the tree's notification.
    bool m_bListening = true;

    BEGIN_MSG_MAP(CFakeFrame)
        ON_NOTIFY_CODE_T(PN_FOLDERCHOSEN, NMFOLDERCHOSEN, OnFolderChosen)
        ON_NOTIFY_CODE_T(PN_FOLDERCHANGED, NMFOLDERCHOSEN, OnFolderChanged)
    END_MSG_MAP_CHAIN(CWnd)

private:
    LRESULT OnFolderChanged(NMFOLDERCHOSEN& nm)
    {
        m_aChanged.push_back(nm.pszPath);
        return 0;
    }
    LRESULT OnFolderChosen(NMFOLDERCHOSEN& nm)
    {
        if (!m_bListening) {
            SetMsgHandled(FALSE);
            return 0;
        }
        if (m_bHasResultsView)
            m_aScans.push_back({nm.hdr.hwndFrom, nm.pszPath});
        return 0;
    }
};

} // namespace treetest
