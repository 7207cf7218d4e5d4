// The tree's listing of a folder's sub-folders, read in batches of entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include "foldertree/folderlisting.h"
#include "foldertree/pathsort.h"
#include "support/testsupport.h"

namespace {

// Long names, so that the listing takes several batches.
std::wstring LongName(int i)
{
    // Each name is about sixty characters long. Adding 10000 keeps the number at five digits for
    // every i from 0 to 1199, so all names have one length and they sort by their number.
    return L"sub-folder with a long name to fill the listing's batches " + std::to_wstring(10000 + i);
}

TEST(FolderListing, EverySubFolderOfABigFolderOnceSortedAndNoFiles)
{
    testsupport::TempDir temp;
    const int nFolders = 1200; // about 200 bytes an entry: several batches
    std::vector<std::wstring> expected;
    // Folders are made in descending order, with a file beside every tenth one, so the readers
    // must sort their output and drop the files; expected is sorted afterwards with the same
    // SortPaths.
    for (int i = nFolders - 1; i >= 0; --i) {
        expected.push_back(LongName(i));
        temp.MakeDir(L"big\\" + LongName(i));
        if (i % 10 == 0)
            temp.MakeFile(L"big\\file " + std::to_wstring(i) + L".txt", 10);
    }
    // A folder whose name begins with a dot is still a sub-folder and must be listed; once sorted
    // it comes first, as '.' (0x2E) is below 's'.
    temp.MakeDir(L"big\\.hidden start");
    expected.push_back(L".hidden start");
    SortPaths(expected);

    const std::wstring big = temp.Path() + L"\\big";
    // Both readers must give the same sorted names, whether or not the folder path ends in a
    // backslash.
    for (const auto read : {&ReadSubFolderNames, &ReadSubFolderNamesOneByOne}) {
        EXPECT_EQ(read(big), expected);
        EXPECT_EQ(read(big + L"\\"), expected);
    }
}

TEST(FolderListing, WhatCannotBeListedGivesNoNames)
{
    testsupport::TempDir temp;
    const std::wstring file = temp.MakeFile(L"plain.txt", 10);
    const std::wstring empty = temp.MakeDir(L"empty");
    // A missing path, a plain file, an empty folder and an empty string each give an empty list
    // from both readers.
    for (const std::wstring& path : {temp.Path() + L"\\missing", file, empty, std::wstring()}) {
        EXPECT_TRUE(ReadSubFolderNames(path).empty()) << testsupport::WideToUtf8(path);
        EXPECT_TRUE(ReadSubFolderNamesOneByOne(path).empty()) << testsupport::WideToUtf8(path);
    }
}

TEST(FolderListing, ADriveRootListsItsFolders)
{
    // lstrcmpiW compares case-blind, so the root's Windows folder matches in any spelling.
    const std::vector<std::wstring> names = ReadSubFolderNames(L"C:\\");
    EXPECT_NE(std::find_if(names.begin(), names.end(),
                           [](const std::wstring& n) { return ::lstrcmpiW(n.c_str(), L"windows") == 0; }),
              names.end());
    EXPECT_EQ(names, ReadSubFolderNamesOneByOne(L"C:\\"));
}

} // namespace
