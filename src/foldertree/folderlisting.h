// What the folder tree reads from disk: the sub-folders of one folder, and
// whether a folder has any. Hidden and system folders count like any other;
// files never do.
#pragma once
#include <string>
#include <vector>

#include "base/uniquehandle.h"

// The names of the folder's sub-folders in the order the tree shows them
// (CompareFolderPaths); empty when the folder cannot be listed.
std::vector<std::wstring> ReadSubFolderNames(const std::wstring& folder);
// The same through a search, one entry a call: what ReadSubFolderNames falls
// back on where the system cannot read a folder in batches (before Windows 8).
std::vector<std::wstring> ReadSubFolderNamesOneByOne(const std::wstring& folder);

// TRUE at the first sub-folder met; FALSE when the listing ends, or cannot
// start, without one.
bool HasSubFolders(const std::wstring& folder);

// Reads the folders of a walk down a path, each after the one above it, as
// ReadSubFolderNames reads them. A full path makes the system look up every
// folder above it again (under Wine, a directory search per level), so a
// walk of n levels by full paths costs about n squared; this reader opens
// each folder by its name inside the folder it read last, which it keeps
// open until the next one is open: at most two handles at once, never one
// per level. A folder not below the last one, a name the full path would
// read otherwise (ending in a dot or a space, or with a character a path
// cannot hold) or a folder that cannot be opened so is opened by its full
// path, as ReadSubFolderNames opens it. User-interface thread only.
class CFolderWalkReader {
public:
    CFolderWalkReader() = default;
    CFolderWalkReader(const CFolderWalkReader&) = delete;
    CFolderWalkReader& operator=(const CFolderWalkReader&) = delete;

    std::vector<std::wstring> ReadSubFolderNames(const std::wstring& folder);

private:
    CFileHandle m_hLast;     // the folder read last, while its path is plain
    std::wstring m_strLast;  // its path, with a final backslash
};
