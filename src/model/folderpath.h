// Folder path arithmetic for going down and up between folders: parents,
// roots, the sub-folder a deeper path lies in. Paths are Windows paths with
// backslashes; drive roots ("C:\") and share roots ("\\server\share\") have
// no parent. Letter case is ignored, as the file system ignores it.
#pragma once
#include <string>

// The folder with a final backslash ("C:\a" -> "C:\a\").
std::wstring WithFinalBackslash(std::wstring path);
// The folder as a title shows it: without a final backslash, but a root
// keeps its own ("C:\a\" -> "C:\a", "C:\" -> "C:\").
std::wstring FolderDisplayText(const std::wstring& path);
// TRUE for a drive root or a share root, with or without the final backslash.
bool IsRootFolder(const std::wstring& path);
// The parent folder, ending in a backslash; empty for a root or a path
// without one.
std::wstring ParentFolder(const std::wstring& path);
// The folder child inside folder: child joined to the folder.
std::wstring ChildFolder(const std::wstring& folder, const std::wstring& name);
// The name of the immediate sub-folder of folder that path is or lies in;
// empty when path is not below folder.
std::wstring SubFolderTowards(const std::wstring& folder, const std::wstring& path);
// TRUE when a is b or lies below it.
bool IsSameOrBelow(const std::wstring& a, const std::wstring& b);
// TRUE for names equal but for letter case.
bool SameName(const std::wstring& a, const std::wstring& b);
