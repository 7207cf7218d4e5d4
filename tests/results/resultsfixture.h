// A results view in a hidden host window with a fake main frame, shared by the
// results tests (the report list is one per process, and so is the view).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/wnd.h"
#include "results/tallvaneview.h"
#include "shell/framelink.h"

// Stands in for the main frame: records scan states and counts WM_SCANFINISHED.
class CFakeFrame : public CWnd, public IFrameLink {
public:
    BOOL Create();

    void SetScanState(BOOL bScanning, const std::wstring* pPath, int nUnitShift) override;
    HWND GetFrameHwnd() override { return m_hWnd; }
    CTallvaneView* GetResultsView() override { return m_pView; }
    CDirTreeView* GetTreeView() override { return nullptr; }

    CTallvaneView* m_pView = nullptr;
    int m_nFinished = 0;
    BOOL m_bScanning = FALSE;
    std::vector<std::wstring> m_startedPaths;

    BEGIN_MSG_MAP(CFakeFrame)
        ON_MESSAGE(WM_SCANFINISHED, OnScanFinished)
    END_MSG_MAP_CHAIN(CWnd)

private:
    LRESULT OnScanFinished(WPARAM, LPARAM);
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

// The process's frame and view, made on first use.
CFakeFrame& Frame();
CTallvaneView& View();
// Starts a scan of path and waits until its WM_SCANFINISHED arrived and all
// its rows are in the list.
void ScanAndWait(const std::wstring& path);
std::vector<RowText> ListRows();
std::wstring SizeCaption();
