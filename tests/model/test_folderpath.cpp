// Folder path arithmetic for going down and up: parents, roots, the sub-folder
// a deeper path lies in.
#include <gtest/gtest.h>

#include <string>

#include "model/folderpath.h"
#include "support/testsupport.h"

namespace {

TEST(FolderPath, ParentsStopAtDriveAndShareRoots)
{
    // Each row checks one path against three functions: ParentFolder ends the parent with a
    // backslash and gives empty at a root, while FolderDisplayText trims trailing backslashes
    // (doubled ones too) but keeps the one a drive root or share root carries. Relative, empty and
    // bare "\\\\" paths have no parent and are not roots.
    const struct {
        const wchar_t* path;
        const wchar_t* parent;
        const wchar_t* display;
        bool bRoot;
    } cases[] = {
        {L"C:\\Users\\ann\\", L"C:\\Users\\", L"C:\\Users\\ann", false},
        {L"C:\\Users\\ann", L"C:\\Users\\", L"C:\\Users\\ann", false},
        {L"C:\\Users\\", L"C:\\", L"C:\\Users", false},
        {L"C:\\Users\\\\", L"C:\\", L"C:\\Users", false},
        {L"C:\\", L"", L"C:\\", true},
        {L"C:", L"", L"C:", true},
        {L"\\\\server\\share\\docs\\", L"\\\\server\\share\\", L"\\\\server\\share\\docs", false},
        {L"\\\\server\\share\\", L"", L"\\\\server\\share\\", true},
        {L"\\\\server\\share", L"", L"\\\\server\\share", true},
        {L"\\\\?\\C:\\long\\", L"\\\\?\\C:\\", L"\\\\?\\C:\\long", false},
        {L"\\\\?\\C:\\", L"", L"\\\\?\\C:\\", true},
        {L"\\\\?\\UNC\\server\\share\\x", L"\\\\?\\UNC\\server\\share\\", L"\\\\?\\UNC\\server\\share\\x", false},
        {L"relative\\folder", L"", L"relative\\folder", false},
        {L"", L"", L"", false},
        {L"\\\\", L"", L"", false},
    };
    // SCOPED_TRACE adds the path to every failure in this pass, so a failing row can be told apart
    // from the others.
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::WideToUtf8(c.path));
        EXPECT_EQ(ParentFolder(c.path), c.parent);
        EXPECT_EQ(FolderDisplayText(c.path), c.display);
        EXPECT_EQ(IsRootFolder(c.path), c.bRoot);
    }
}

// SubFolderTowards returns the first name below the folder, matched without case but spelt as the
// deeper path spells it ("Bee"). It returns empty unless the deeper path lies strictly below, by
// whole names.
TEST(FolderPath, TheSubFolderADeeperPathLiesIn)
{
    EXPECT_EQ(SubFolderTowards(L"C:\\a\\", L"C:\\a\\b\\"), L"b");
    EXPECT_EQ(SubFolderTowards(L"C:\\a", L"c:\\A\\Bee\\c\\d"), L"Bee");
    EXPECT_EQ(SubFolderTowards(L"C:\\", L"C:\\x"), L"x");
    EXPECT_EQ(SubFolderTowards(L"C:\\a\\", L"C:\\a\\"), L"") << "the folder itself";
    EXPECT_EQ(SubFolderTowards(L"C:\\a\\", L"C:\\ab\\c"), L"") << "a longer name is no sub-folder";
    EXPECT_EQ(SubFolderTowards(L"C:\\a\\b\\", L"C:\\a\\"), L"") << "above, not below";
    EXPECT_EQ(SubFolderTowards(L"", L"C:\\a"), L"");

    // ChildFolder puts exactly one backslash between the two, whether or not the parent ends with
    // one.
    EXPECT_EQ(ChildFolder(L"C:\\a\\", L"b"), L"C:\\a\\b");
    EXPECT_EQ(ChildFolder(L"C:\\a", L"b"), L"C:\\a\\b");

    // IsSameOrBelow ignores case and a trailing backslash, compares whole names only, and matches
    // nothing against an empty folder.
    EXPECT_TRUE(IsSameOrBelow(L"C:\\a\\b", L"C:\\A\\"));
    EXPECT_TRUE(IsSameOrBelow(L"C:\\a\\", L"c:\\a"));
    EXPECT_FALSE(IsSameOrBelow(L"C:\\ab", L"C:\\a"));
    EXPECT_FALSE(IsSameOrBelow(L"C:\\a", L"C:\\a\\b"));
    EXPECT_FALSE(IsSameOrBelow(L"C:\\a", L""));
    // SameName folds case beyond ASCII, but a trailing space makes a different name.
    EXPECT_TRUE(SameName(L"Stra\u00DFe", L"STRA\u00DFE"));
    EXPECT_FALSE(SameName(L"a", L"a "));
}

} // namespace
