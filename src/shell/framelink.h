// What the views need of the main frame, kept to an interface so that the
// views can be built and tested before (and without) the real frame.
// User-interface thread only.
#pragma once
#include <windows.h>

#include <string>

class CTallvaneView;
class CDirTreeView;

class IFrameLink {
public:
    virtual ~IFrameLink() = default;
    // bScanning TRUE with the scanned path when a scan starts; FALSE, null, 0
    // when it ends.
    virtual void SetScanState(BOOL bScanning, const std::wstring* pPath, int nUnitShift) = 0;
    // The window that receives WM_SCANFINISHED (null is allowed).
    virtual HWND GetFrameHwnd() = 0;
    // The splitter's panes (0, 1) and (0, 0); null when absent.
    virtual CTallvaneView* GetResultsView() = 0;
    virtual CDirTreeView* GetTreeView() = 0;
};

// The link of the running program's main frame; tests install a fake.
IFrameLink* GetFrameLink();
void SetFrameLink(IFrameLink* pLink);
