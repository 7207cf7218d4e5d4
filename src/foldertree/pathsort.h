// Ordering of the folder names that the folder tree shows under one parent.
#pragma once
#include <string>
#include <vector>

// Compares two paths with only the letters A to Z folded to lower case and
// every other character taken as its unsigned 16-bit code, so "_tmp" comes
// before "Alpha". Negative, zero or positive like wcscmp.
int CompareFolderPaths(const std::wstring& a, const std::wstring& b);

// Sorts in place, ascending by CompareFolderPaths. A bubble sort: stable, and
// the lists are one folder's children, small enough that it never matters.
void SortPaths(std::vector<std::wstring>& paths);
