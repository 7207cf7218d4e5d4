// Replaceable points of the folder tree: an observer of what the tree asks of
// the disk and of the shell. Tests count with it that a branch is read once per
// selection and that only the items drawn cost a probe or a shell call.
// User-interface thread only.
#pragma once
#include <string>

#include "base/hook.h"

namespace treeseams {

enum class TreeQuery {
    ListBranch,      // a folder's sub-folders listed to fill its branch
    ProbeSubFolders, // a folder searched for a first sub-folder (its expand button)
    ShellIcon,       // the shell asked for a path's icon index
};

// Told of every query; nobody listens unless a test installs an observer.
using QueryObserverFn = void(TreeQuery query, const std::wstring& path);
CHook<QueryObserverFn>& QueryObserverHook();
void ReportQuery(TreeQuery query, const std::wstring& path);

} // namespace treeseams
