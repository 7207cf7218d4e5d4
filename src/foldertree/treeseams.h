// Replaceable points of the folder tree: an observer of what the tree asks of
// the disk and of the shell, and the open of a folder inside its parent.
// Tests count with them that a branch is read once per selection, that only
// the items drawn cost a probe or a shell call, and that a deep path costs
// no more full-path opens than a shallow one. Installed on the interface
// thread; a worker that reads for the tree collects its reports (CQueryCollector)
// and the tree tells them when it uses what was read.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "base/hook.h"
#include "base/uniquehandle.h"

namespace treeseams {

enum class TreeQuery {
    ListBranch,      // a folder's sub-folders listed to fill its branch
    ProbeSubFolders, // a folder searched for a first sub-folder (its expand button)
    ShellIcon,       // the shell asked for a path's icon index
    OpenByFullPath,  // a folder opened to be listed by its full path, not by its name inside its parent
};

// Told of every query; nobody listens unless a test installs an observer.
using QueryObserverFn = void(TreeQuery query, const std::wstring& path);
CHook<QueryObserverFn>& QueryObserverHook();
void ReportQuery(TreeQuery query, const std::wstring& path);

// While one lives, the reports of its thread are kept in it instead of told.
class CQueryCollector {
public:
    using Reports = std::vector<std::pair<TreeQuery, std::wstring>>;
    explicit CQueryCollector(Reports& reports);
    ~CQueryCollector();
    CQueryCollector(const CQueryCollector&) = delete;
    CQueryCollector& operator=(const CQueryCollector&) = delete;

private:
    Reports* m_pOuter;
};
// Tells reports a collector kept, in their order.
void ReportQueries(const CQueryCollector::Reports& reports);

// From how many levels on SelectPath reads a path's folders on a worker, and
// how long it waits for them before it leaves the window to the user and
// selects when they arrive (ms). Tests of the walk itself keep it on their
// thread; tests of the worker make it go there at once and return early.
size_t& WayReadDepth();
DWORD& WayReadWait();

// Opens a folder for listing by its name inside an open folder
// (relativeopen::OpenFolderBelow); a test makes it fail to see the full path
// taken instead.
using RelativeOpenFn = CFileHandle(HANDLE hParent, const std::wstring& name);
CHook<RelativeOpenFn>& RelativeOpenHook();

} // namespace treeseams
