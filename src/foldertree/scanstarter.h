// How a folder chosen in the tree starts the results view's scan. The folder
// tree knows the results view only by name (the frame link hands it out), so
// the call of CTallvaneView::StartScan is installed from outside: by the
// results view's module in the program, by a fake in tests.
// User-interface thread only.
#pragma once
#include <functional>
#include <string>

class CTallvaneView;

// Starts the scan of path (a folder path ending in a backslash) in view and
// returns at once.
using ScanStarter = std::function<void(CTallvaneView& view, const std::wstring& path)>;

// Installs the starter (empty: selections start nothing); returns the previous one.
ScanStarter SetScanStarter(ScanStarter starter);
// Hands path to the installed starter; FALSE when none is installed.
bool StartScanIn(CTallvaneView& view, const std::wstring& path);
