// Ordering of the folder names that the folder tree shows under one parent.
#pragma once
#include <string>
#include <vector>

// Compares two paths with only the letters A to Z folded to lower case and
// every other character taken as its unsigned 16-bit code, so "_tmp" comes
// before "Alpha". Negative, zero or positive like wcscmp.
int CompareFolderPaths(const std::wstring& a, const std::wstring& b);

// Sorts in place, ascending by CompareFolderPaths. Stable: paths that compare
// equal (names differing only in the case of A to Z, which a case-sensitive
// file system allows) keep the order of the listing. O(n log n), since one
// folder may hold tens of thousands of sub-folders.
void SortPaths(std::vector<std::wstring>& paths);
