// The pure parts of the folder tree: the order of folder names and the texts
// that SelectPath walks through.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foldertree/pathsort.h"
#include "foldertree/treepath.h"

namespace {

TEST(SortPaths, FoldsOnlyAsciiLettersAndComparesCodeUnits)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    const Case cases[] = {
        {L"_tmp", L"Alpha", -1},        // '_' (0x5F) < 'a' (0x61) once folded
        {L"_tmp", L"alpha", -1},
        {L"Alpha", L"alpha", 0},
        {L"ALPHA", L"beta", -1},
        {L"[x", L"a", -1},              // '[' (0x5B) sits between 'Z' and 'a'
        {L"Zeta", L"[x", 1},            // ...but 'Z' is folded to 'z' (0x7A) first
        {L"abc", L"ab", 1},             // a prefix comes first
        {L"", L"a", -1},
        {L"\u00c4pfel", L"zebra", 1},   // non-ASCII letters are not folded
        {L"\u00e4", L"\u00c4", 1},
        {L"\uffff", L"\u0100", 1},      // unsigned 16-bit, no sign trouble
        {L"C:\\a\\B", L"C:\\a\\b", 0},
    };
    for (const Case& c : cases) {
        const int r = CompareFolderPaths(c.a, c.b);
        const int sign = r < 0 ? -1 : (r > 0 ? 1 : 0);
        EXPECT_EQ(sign, c.sign) << "a=" << std::wstring(c.a).size() << " b=" << std::wstring(c.b).size();
        EXPECT_EQ(-sign, [&] {
            const int q = CompareFolderPaths(c.b, c.a);
            return q < 0 ? -1 : (q > 0 ? 1 : 0);
        }());
    }
}

TEST(SortPaths, SortsAscendingAndKeepsEqualNamesInOrder)
{
    std::vector<std::wstring> paths = {L"C:\\f\\beta", L"C:\\f\\Alpha", L"C:\\f\\_tmp",
                                       L"C:\\f\\ALPHA", L"C:\\f\\a"};
    SortPaths(paths);
    const std::vector<std::wstring> want = {L"C:\\f\\_tmp", L"C:\\f\\a", L"C:\\f\\Alpha",
                                            L"C:\\f\\ALPHA", L"C:\\f\\beta"};
    EXPECT_EQ(paths, want);

    std::vector<std::wstring> empty;
    SortPaths(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::wstring> one = {L"x"};
    SortPaths(one);
    EXPECT_EQ(one, std::vector<std::wstring>{L"x"});
}

// The order the tree has always shown: neighbours swapped while the first
// compares greater, until a pass swaps nothing.
std::vector<std::wstring> NeighbourSwapOrder(std::vector<std::wstring> paths)
{
    for (bool bSwapped = true; bSwapped;) {
        bSwapped = false;
        for (size_t i = 0; i + 1 < paths.size(); ++i) {
            if (CompareFolderPaths(paths[i], paths[i + 1]) > 0) {
                std::swap(paths[i], paths[i + 1]);
                bSwapped = true;
            }
        }
    }
    return paths;
}

TEST(SortPaths, GivesTheNeighbourSwapOrderForAnyListing)
{
    // Case, digits, punctuation below and above the letters, non-ASCII,
    // prefixes, and names that compare equal (a case-sensitive file system
    // under Wine holds both "abc" and "ABC").
    const std::vector<std::wstring> names = {
        L"beta", L"Alpha", L"_tmp", L"alpha", L"ALPHA", L"abc", L"ABC", L"Abc", L"a", L"A",
        L"ab", L"abcd", L"10", L"9", L"09", L"1", L"100", L"1a", L"1A", L"a1", L"A2", L"a10",
        L"[x]", L"Zeta", L"zeta", L"{brace}", L"~tilde", L"`tick", L"^caret", L"-dash",
        L".hidden", L"..x", L"x.", L"sp ace", L" lead", L"trail ", L"$Recycle.Bin",
        L"Résumés & letters", L"\u00c4pfel", L"\u00e4pfel", L"zebra", L"\u65e5\u672c",
        L"\U0001F600 emoji", L"\uffff", L"\u0100", L"Program Files", L"Program Files (x86)",
        L"ProgramData", L"program files", L"windows", L"Windows", L"WINDOWS", L"users",
    };
    std::mt19937 rng(13);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::wstring> listing = names;
        std::shuffle(listing.begin(), listing.end(), rng);
        listing.resize(names.size() - static_cast<size_t>(round % 7)); // also shorter lists

        std::vector<std::wstring> sorted = listing;
        SortPaths(sorted);
        ASSERT_EQ(sorted, NeighbourSwapOrder(listing)) << "round " << round;

        // Names of one folder sort as their full paths do.
        std::vector<std::wstring> paths;
        for (const std::wstring& name : listing)
            paths.push_back(L"C:\\Some Folder\\" + name);
        SortPaths(paths);
        for (size_t i = 0; i < paths.size(); ++i)
            ASSERT_EQ(paths[i], L"C:\\Some Folder\\" + sorted[i]) << "round " << round;
    }
}

TEST(TreePath, AcceptsOnlyAbsoluteDriveLetterPaths)
{
    struct Case {
        std::wstring path;
        bool ok;
    };
    const std::vector<Case> cases = {
        {L"C:", true},
        {L"c:\\", true},
        {L"C:\\Windows", true},
        {L"C:\\Windows\\", true},
        {L"z:\\a b\\c.d", true},
        {L"", false},
        {L"C", false},
        {L"Windows\\System32", false},          // relative
        {L"\\Windows", false},                  // no drive
        {L"\\\\server\\share", false},          // network
        {L"\\\\?\\C:\\Windows", false},         // device namespace
        {L":\\Windows", false},                 // colon without drive
        {L"1:\\", false},
        {L"CC:\\", false},
        {L"C:Windows", false},                  // drive-relative
        {L"C:/Windows", false},
        {L"C:\\Windows/System32", false},
        {L"C:\\Windows\\..", false},
        {L"C:\\Windows\\.\\System32", false},
        {L"C:\\Windows\\\\System32", false},
        {L"C:\\Win*", false},
        {L"C:\\a:b", false},
        {L"C:\\" + std::wstring(255, L'a'), true},  // the longest name a folder may have
        {L"C:\\" + std::wstring(256, L'a'), false}, // no folder has a longer one
        {L"C:\\" + std::wstring(200, L'a') + L"\\" + std::wstring(200, L'b'), true}, // past MAX_PATH
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTreeSelectablePath(c.path), c.ok) << c.path.size();
    std::wstring longest = L"C:";
    while (longest.size() < 32767)
        longest += L"\\" + std::wstring(100, L'x');
    EXPECT_FALSE(IsTreeSelectablePath(longest)) << "longer than any path the system knows";
}

TEST(TreePath, WorkingCopyDoublesTheDriveSeparatorAndSplitsIntoItemTexts)
{
    struct Case {
        std::wstring path;
        std::wstring copy;
        std::vector<std::wstring> components;
    };
    const std::vector<Case> cases = {
        {L"C:", L"C:\\\\", {L"C:\\"}},
        {L"c:\\", L"C:\\\\", {L"C:\\"}},
        {L"c:\\windows", L"C:\\\\WINDOWS\\", {L"C:\\", L"WINDOWS"}},
        {L"C:\\Windows\\System32", L"C:\\\\WINDOWS\\SYSTEM32\\", {L"C:\\", L"WINDOWS", L"SYSTEM32"}},
        {L"C:\\Windows\\System32\\", L"C:\\\\WINDOWS\\SYSTEM32\\", {L"C:\\", L"WINDOWS", L"SYSTEM32"}},
        {L"C:\\_tmp\\Mixed Case", L"C:\\\\_TMP\\MIXED CASE\\", {L"C:\\", L"_TMP", L"MIXED CASE"}},
    };
    for (const Case& c : cases) {
        const std::wstring copy = BuildSelectPathCopy(c.path);
        EXPECT_EQ(copy, c.copy);
        EXPECT_EQ(SplitSelectPathCopy(copy), c.components);
    }
    EXPECT_EQ(BuildSelectPathCopy(L"no colon"), L"");
    EXPECT_TRUE(SplitSelectPathCopy(L"").empty());
}

} // namespace
