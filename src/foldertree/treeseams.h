// Replaceable points of the folder tree: an observer of what the tree asks of
// the disk and of the shell. Tests count with it that a branch is read once per
// selection and that only the items drawn cost a probe or a shell call.
// User-interface thread only.
#pragma once
#include <functional>
#include <string>

namespace treeseams {

enum class TreeQuery {
    ListBranch,      // a folder's sub-folders listed to fill its branch
    ProbeSubFolders, // a folder searched for a first sub-folder (its expand button)
    ShellIcon,       // the shell asked for a path's icon index
};

using QueryObserver = std::function<void(TreeQuery query, const std::wstring& path)>;

// Installs the observer (empty: nobody listens); returns the previous one.
QueryObserver SetQueryObserver(QueryObserver observer);
// Tells the installed observer, if any.
void ReportQuery(TreeQuery query, const std::wstring& path);

} // namespace treeseams
