// A results view in a hidden fake main frame, made for one test and destroyed
// with it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "base/tvmessages.h"
#include "framework/wnd.h"
#include "results/tallvaneview.h"
#include "scan/scanseams.h"

// Stands in for the main frame: records the scan states the view reports and
// counts WM_SCANFINISHED.
class CFakeFrame : public CWnd {
public:
    BOOL Create();

    CTallvaneView* m_pView = nullptr;
    int m_nFinished = 0;
    BOOL m_bScanning = FALSE;
    std::vector<std::wstring> m_startedPaths;

    BEGIN_MSG_MAP(CFakeFrame)
        ON_MESSAGE(WM_SCANFINISHED, OnScanFinished)
        ON_NOTIFY_CODE_T(PN_SCANSTATE, NMSCANSTATE, OnScanState)
    END_MSG_MAP_CHAIN(CWnd)

private:
    LRESULT OnScanFinished(WPARAM, LPARAM);
    LRESULT OnScanState(NMSCANSTATE& nm);
};

// The frame, its view and the view's document while it lives; Frame() and
// View() reach them.
// The walker's warnings and the scan's failure box join the captured boxes.
class CResultsPane {
public:
    CResultsPane();
    ~CResultsPane();
    CResultsPane(const CResultsPane&) = delete;
    CResultsPane& operator=(const CResultsPane&) = delete;

private:
    const CHook<scanseams::WarningBoxFn>::CGuard m_warnings;
    const CHook<scanseams::FailureBoxFn>::CGuard m_failures;
    CFakeFrame m_frame;
    CModelDocument m_document; // owns what the view's scans leave kept
    CTallvaneView m_view;
};

struct RowText {
    std::wstring name, subDirs, files, size;
    LPARAM kind = 0;
    UINT value = 0;
    bool operator==(const RowText& o) const
    {
        return name == o.name && subDirs == o.subDirs && files == o.files && size == o.size &&
               kind == o.kind && value == o.value;
    }
};
std::ostream& operator<<(std::ostream& os, const RowText& r);

// The frame and view of the pane alive now.
CFakeFrame& Frame();
CTallvaneView& View();
// The folder list of that view.
inline CResultsList& ReportList()
{
    return View().ReportList();
}
// Starts a scan of path and waits until its WM_SCANFINISHED arrived and all
// its rows are in the list.
void ScanAndWait(const std::wstring& path);
std::vector<RowText> ListRows();
std::wstring SizeCaption();
