// What the folder tree reads from disk: the sub-folders of one folder, and
// whether a folder has any. Hidden and system folders count like any other;
// files never do.
#pragma once
#include <string>
#include <vector>

// The names of the folder's sub-folders in the order the tree shows them
// (CompareFolderPaths); empty when the folder cannot be listed.
std::vector<std::wstring> ReadSubFolderNames(const std::wstring& folder);
// The same through a search, one entry a call: what ReadSubFolderNames falls
// back on where the system cannot read a folder in batches (before Windows 8).
std::vector<std::wstring> ReadSubFolderNamesOneByOne(const std::wstring& folder);

// TRUE at the first sub-folder met; FALSE when the listing ends, or cannot
// start, without one.
bool HasSubFolders(const std::wstring& folder);
