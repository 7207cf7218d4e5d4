// Reading other programs' scan files: the figures follow this program's
// rules, and bad input is refused at its byte with nothing left half-read.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "scanjson/scanjsonreader.h"
#include "storedump.h"
#include "support/testsupport.h"

using namespace scanjsontest;

namespace {

// Every test below that needs neither byte counts nor a cancel flag reads through here with a
// CReadProgress made by default; the store comes back in pStore and a failure's message in error.
bool Read(const std::string& text, std::shared_ptr<CScanStore>& pStore, CScanJsonInfo& info, std::wstring& error)
{
    return ReadScanJsonBytes(text, pStore, info, CReadProgress(), error);
}

} // namespace

TEST(ScanJsonRead, FiguresFollowTheWalksRulesNotNcdus)
{
    // What ncdu and gdu write: folders' own sizes, hard links, excluded and
    // non-regular entries (files, but for a file system left out, which is a
    // folder), an unreadable folder that still lists something, keys of
    // other programs (nested too), metadata with more than it needs.
    const std::string text = R"([1,2,{"progname":"ncdu","progver":"1.18","timestamp":1700000000,"x":{"y":[1]}},
[{"name":"/srv","asize":4096,"dsize":4096,"dev":2049,"mtime":5},
 {"name":"a","asize":10,"dsize":4096,"ino":7,"hlnkc":true,"nlink":2,"uid":0,"future":{"k":[1,{"name":"no"}]}},
 {"name":"b","asize":10,"dsize":4096,"ino":7,"hlnkc":true,"nlink":2},
 {"name":"cache","excluded":"pattern"},
 {"name":"proc","excluded":"otherfs","asize":99},
 {"name":"link","asize":3,"notreg":true},
 [{"name":"sub","asize":4096,"dsize":4096},
  {"name":"c","asize":1,"dsize":512},
  [{"name":"locked","asize":4096,"dsize":4096,"read_error":true},
   {"name":"seen","asize":2,"dsize":512}]],
 [{"name":"skipped dir","excluded":"pattern"},{"name":"never","asize":1000}]
]])";
    // Worked figures for the dump below: files a 10, b 10, cache 0, link 3, sub/c 1, seen 2 give
    // 26 bytes; alloc is 4096 + 4096 + 512 + 512 = 9216, the folders' own 4096s left out; the 99
    // of proc and all of "never" count nowhere.
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(Read(text, pStore, info, error)) << testsupport::WideToUtf8(error);
    // Each line is a folder (D) or file (F) with its path below the root; proc and skipped dir
    // come out as folders flagged 2 and empty, locked is flagged 1 from its read_error, and sub
    // holds c and seen: 3 bytes, 2 × 512 alloc.
    const std::vector<std::string> expected = {
        "D  flags=0 folders=4 files=6 bytes=26 alloc=9216",
        "D /proc flags=2 folders=0 files=0 bytes=0 alloc=0",
        "D /skipped dir flags=2 folders=0 files=0 bytes=0 alloc=0",
        "D /sub flags=0 folders=1 files=2 bytes=3 alloc=1024",
        "D /sub/locked flags=1 folders=0 files=1 bytes=2 alloc=512",
        "F /a bytes=10 alloc=4096",
        "F /b bytes=10 alloc=4096",
        "F /cache bytes=0 alloc=0",
        "F /link bytes=3 alloc=0",
        "F /sub/c bytes=1 alloc=512",
        "F /sub/locked/seen bytes=2 alloc=512",
    };
    EXPECT_EQ(DumpStore(*pStore), expected) << DumpDifference(expected, DumpStore(*pStore));
    // The root's path is the name its object gives, taken as it stands rather than as a name below
    // it.
    EXPECT_EQ(pStore->RootPath(), L"/srv");
    EXPECT_EQ(info.strProgName, L"ncdu");
    EXPECT_EQ(info.strProgVer, L"1.18");
    EXPECT_EQ(info.nTimestamp, 1700000000);
    // The 4096 that each of /srv, sub and locked carries for itself is reported here, kept out of
    // every sum above.
    EXPECT_EQ(info.nFolderOwnBytes, 3u * 4096);
    // a and b share ino 7 yet each counts its 10 bytes whole in the sums; only this count shows
    // they were linked.
    EXPECT_EQ(info.nHardLinked, 2u);
    // proc and skipped dir, the two entries that became folders flagged 2, make the two links;
    // cache and link are the two files that are not regular ones.
    EXPECT_EQ(info.nLinks, 2u);
    EXPECT_EQ(info.nNonRegularFiles, 2u);
}

// A non-regular or excluded object is a file of the size it carries, unless
// only a folder can be so (another file system) or this program marked it as
// a link it counted as a folder; a folder's array stays a folder.
TEST(ScanJsonRead, NonRegularEntriesAreFilesButFolderLinksAndMountsAreFolders)
{
    // The program name these cases give for files written by this program; with it a non-regular
    // entry of 0 bytes reads as a folder link even without the tv_folder_link mark.
    const char* const pszOurs = "KR-Tallvane";
    // Each case: a label for the trace, the program name for the metadata, one entry, and the
    // single dump line it must give. Where dsize is absent, alloc comes out 0 (gdu's link gives 7
    // bytes and 0 alloc).
    const struct {
        const char* pszWhat;
        const char* pszProgName;
        std::string entry;
        const char* pszLine;
    } cases[] = {
        {"ncdu's symbolic link", "ncdu", R"({"name":"x","asize":11,"dsize":4096,"notreg":true})",
         "F /x bytes=11 alloc=4096"},
        {"gdu's symbolic link", "gdu", R"({"name":"x","asize":7,"mtime":1,"notreg":true})", "F /x bytes=7 alloc=0"},
        {"a FIFO", "ncdu", R"({"name":"x","notreg":true})", "F /x bytes=0 alloc=0"},
        {"a file a pattern left out", "ncdu", R"({"name":"x","excluded":"pattern"})", "F /x bytes=0 alloc=0"},
        {"an unknown kind of exclusion", "ncdu", R"({"name":"x","excluded":"future","asize":5})",
         "F /x bytes=5 alloc=0"},
        {"notreg false", "ncdu", R"({"name":"x","asize":2,"notreg":false})", "F /x bytes=2 alloc=0"},
        {"another file system", "ncdu", R"({"name":"x","excluded":"otherfs"})",
         "D /x flags=2 folders=0 files=0 bytes=0 alloc=0"},
        {"a kernel file system", "ncdu", R"({"name":"x","excluded":"kernfs"})",
         "D /x flags=2 folders=0 files=0 bytes=0 alloc=0"},
        {"a firmlink", "ncdu", R"({"name":"x","excluded":"frmlnk","asize":9})",
         "D /x flags=2 folders=0 files=0 bytes=0 alloc=0"},
        {"our folder link", pszOurs, R"({"name":"x","asize":0,"dsize":0,"notreg":true,"tv_folder_link":true})",
         "D /x flags=2 folders=0 files=0 bytes=0 alloc=0"},
        {"our folder link saved before it was marked", pszOurs, R"({"name":"x","asize":0,"notreg":true})",
         "D /x flags=2 folders=0 files=0 bytes=0 alloc=0"},
        {"our mark in a file another program copied", "ncdu", R"({"name":"x","notreg":true,"tv_folder_link":true})",
         "D /x flags=2 folders=0 files=0 bytes=0 alloc=0"},
        {"a folder's array excluded", "ncdu", R"([{"name":"x","excluded":"pattern"},{"name":"in","asize":1}])",
         "D /x flags=2 folders=0 files=0 bytes=0 alloc=0"},
        {"a folder's array non-regular", "ncdu", R"([{"name":"x","notreg":true}])",
         "D /x flags=2 folders=0 files=0 bytes=0 alloc=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Wraps the case's entry as the only child of a root /r, e.g. the FIFO gives
        // [1,2,{"progname":"ncdu"},[{"name":"/r"},{"name":"x","notreg":true}]].
        const std::string text = std::string(R"([1,2,{"progname":")") + c.pszProgName +
                                 R"("},[{"name":"/r"},)" + c.entry + "]]";
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        ASSERT_TRUE(Read(text, pStore, info, error)) << testsupport::WideToUtf8(error);
        const std::vector<std::string> lines = DumpStore(*pStore);
        // Two lines only: the root and the single entry, so lines[1] is the entry whatever kind it
        // became.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.pszLine);
        // A case whose line begins with D must also count once among the root's folders and once
        // as a link; a file counts in neither.
        const bool bFolder = c.pszLine[0] == 'D';
        EXPECT_EQ(pStore->GetFolder(CScanStore::kRoot).nFoldersBelow, bFolder ? 1u : 0u);
        EXPECT_EQ(info.nLinks, bFolder ? 1u : 0u);
    }
}

// Names may hold any bytes, also where they are read over (inside a folder
// that is not entered); every other string and every key must be UTF-8.
TEST(ScanJsonRead, OnlyNamesMayBeOtherThanUtf8)
{
    // Names that are not UTF-8 stand in the root, in a file, in an otherfs folder and in an entry
    // inside it, and a "name" key sits in another key's object; every one of these must read.
    const std::string text = "[1,2,{},[{\"name\":\"/r\xE9\"},{\"name\":\"\xE9\"},"
                             "[{\"name\":\"sk\xEDp\",\"excluded\":\"otherfs\"},{\"name\":\"\xFF\"}],"
                             "{\"name\":\"o\",\"x\":{\"name\":\"\xFE\"}}]]";
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(Read(text, pStore, info, error)) << testsupport::WideToUtf8(error);
    // Two files: the one beside the root's object and "o". The entry inside the otherfs folder is
    // not entered, and the "name" nested in x makes no entry.
    EXPECT_EQ(pStore->GetFolder(CScanStore::kRoot).nFilesBelow, 2u);
    // Each byte of a name that is not UTF-8 comes back as the wide character this path uses, so a
    // path built that way finds the folder below the root.
    EXPECT_NE(pStore->FindFolder(L"/r\xDCE9\\sk\xDCEDp"), CScanStore::kNone);
}

// Each case marks with ^ the byte the error must name (the marker is taken
// out before reading): the bracket of the object or array at fault, or the
// byte just past the value at fault. The reason is a part of the message.
struct BadInput {
    // A label for SCOPED_TRACE.
    const char* pszWhat;
    // The input with one ^ marking the byte the error must name; the marker is erased before
    // reading.
    std::string text;
    // A piece of text the message must hold somewhere after its "byte N: " start.
    const char* pszReason;
};

// A Linux name may hold a backslash, which joins folders in every path of
// the program: it reads as U+FF3C, so the folder is still found by its path,
// and a name that already holds U+FF3C beside it counts as the same name.
TEST(ScanJsonRead, BackslashesInNamesBecomeFullWidthOnes)
{
    // In the raw JSON each "\\" is one escaped backslash, so the root is /srv\back and the folder
    // below it is a\b.
    const std::string text = R"([1,2,{},[{"name":"/srv\\back"},
 [{"name":"a\\b"},{"name":"c\\"}],
 {"name":"\\"}]])";
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(Read(text, pStore, info, error)) << testsupport::WideToUtf8(error);
    EXPECT_EQ(pStore->RootPath(), L"/srv\\back") << "the root keeps its name as the file gives it";
    // The path joins folders with a plain backslash, while the backslash in the name appears as
    // U+FF3C.
    const uint32_t nFolder = pStore->FindFolder(L"/srv\\back\\a\uFF3Cb");
    ASSERT_NE(nFolder, CScanStore::kNone);
    EXPECT_EQ(pStore->FolderName(nFolder), L"a\uFF3Cb");
    ASSERT_EQ(pStore->FileCount(), 2u);
    EXPECT_EQ(pStore->FileName(0), L"c\uFF3C");
    EXPECT_EQ(pStore->FileName(1), L"\uFF3C");

    std::shared_ptr<CScanStore> pTwins;
    // A name in the root whose U+FF3C is written as raw UTF-8 bytes, next to "a\\b", which reads
    // as the same name once its backslash is turned.
    const std::string twins = R"([1,2,{},[{"name":"/r"},{"name":"a\\b"},{"name":"a)"
                              "\xEF\xBC\xBC"
                              R"(b"}]])";
    // The second of the two is refused just as an exact repeat would be.
    EXPECT_FALSE(Read(twins, pTwins, info, error));
    EXPECT_NE(testsupport::WideToUtf8(error).find("second entry"), std::string::npos);
}

TEST(ScanJsonRead, BadInputIsRefusedAtItsByteAndNoStoreComesOut)
{
    // The start of a valid file up to the root's first entry; each case adds bad or cut-off text
    // after it.
    const std::string head = R"([1,2,{},[{"name":"/r"},)";
    // Offsets are what the ^ leaves: in "major version 2" it sits at index 2, just past the 2, so
    // the message must begin "byte 2: ". For the three files of 2^63-1, a + b is 2^64-2 and still
    // fits; c pushes /r/d over. On disk, 2^64-2 + 2 = 2^64 wraps.
    const BadInput cases[] = {
        {"empty file", "^", "empty"},
        {"only blanks", "  \n^", "no JSON"},
        {"cut short in an entry", head + R"({"name":"x","asi^)", "ends too early"},
        {"cut short after an entry", head + R"({"name":"x"}^)", "ends too early"},
        {"a byte of garbage", head + R"(^#{"name":"x"}]])", "not JSON"},
        {"garbage after the end", head + R"({"name":"x"}]] ^x)", "not JSON"},
        {"major version 2", "[2^,0,{},[{\"name\":\"/r\"}]]", "major version 2"},
        {"version not a number", "[\"1\"^,0,{},[{\"name\":\"/r\"}]]", "major version"},
        {"top level an object", "^{\"a\":1}", "must be an array"},
        {"top level a number", "1^", "must be an array"},
        {"metadata an array", "[1,2,^[]", "metadata"},
        {"a fifth element", head + R"({"name":"x"}],7^])", "must end after the root"},
        {"a folder without its object", R"([1,2,{},[{"name":"/r"},["x"^]]])", "must begin with its object"},
        {"a number among entries", head + "5^]]", "only arrays"},
        {"negative size", head + R"({"name":"x","asize":-5^}]])", "negative size"},
        {"size past 2^63-1", head + R"({"name":"x","dsize":9223372036854775808^}]])", "from 0 to 2^63-1"},
        {"size past 64 bits", head + R"({"name":"x","asize":184467440737095516160^}]])", "from 0 to 2^63-1"},
        {"size with a fraction", head + R"({"name":"x","asize":1.5^}]])", "whole number"},
        {"flag not a boolean", head + R"({"name":"x","read_error":1^}]])", "true or false"},
        {"name holding NUL", head + R"({"name":"a\u0000b"^}]])", "NUL"},
        {"name holding a slash", head + R"({"name":"a/b"^}]])", "slash"},
        {"name that is ..", head + R"({"name":".."^}]])", "\"..\""},
        {"empty name", head + R"({"name":""^}]])", "empty name"},
        {"no name", head + R"({"asize":1^}]])", "without a name"},
        {"name not a string", head + R"({"name":5^}]])", "not a string"},
        {"two files of one name", head + R"({"name":"x"},{"name":"x"^}]])", "second entry named \"x\""},
        {"a folder and a file of one name", head + R"([{"name":"x"}],{"name":"x"^}]])", "second entry"},
        {"a link and a folder of one name", head + R"({"name":"x","notreg":true},[{"name":"x"^}]])", "second entry"},
        {"Latin-1 in the excluded kind", head + "{\"name\":\"x\",\"excluded\":\"caf\xE9\"^}]]", "not UTF-8"},
        {"Latin-1 in the program's name", "[1,2,{\"progname\":\"caf\xE9\"^}]", "not UTF-8"},
        {"overlong UTF-8 in another program's value", head + "{\"name\":\"x\",\"k\":[\"\xC0\xAF\"^]}]]",
         "not UTF-8"},
        {"a surrogate pair split in two in a value", head + "{\"name\":\"x\",\"v\":\"\xED\xA0\x80\xED\xB0\x80\"^}]]",
         "not UTF-8"},
        {"a key not UTF-8", head + "{\"n\xFF\"^:1}]]", "not UTF-8"},
        {"a key \"name\" not UTF-8", head + "{\"n\xE1me\"^:\"\xE9\"}]]", "not UTF-8"},
        {"UTF-16 with its mark", std::string("^\xFF\xFE[\0", 5), "not UTF-8"},
        {"a name too long", head + R"({"name":")" + std::string(2000, 'n') + "\"^}]]", "longer than 1020"},
        // Each size fits, their sum does not: the folder whose total would
        // wrap round is named as the file names it.
        {"three files of 2^63-1 in one folder",
         head + R"([{"name":"d"},{"name":"a","asize":9223372036854775807},{"name":"b","asize":9223372036854775807},)"
                R"({"name":"c","asize":9223372036854775807^}]]])",
         "the sizes below /r/d add up past 16 EiB"},
        {"sizes on disk past 2^64",
         head + R"({"name":"a","dsize":9223372036854775807},{"name":"b","dsize":9223372036854775807},)"
                R"({"name":"c","asize":1,"dsize":2^}]])",
         "the sizes below /r add up past 16 EiB"},
        {"two folders' sums past 2^64 in their parent",
         head + R"([{"name":"d2"},[{"name":"d1"},{"name":"a","asize":9223372036854775807},)"
                R"({"name":"b","asize":9223372036854775807}],[{"name":"e"},{"name":"c","asize":2}^]]]])",
         "the sizes below /r/d2 add up past 16 EiB"},
        {"a folder's sum and a file past 2^64 in their parent",
         head + R"([{"name":"d"},{"name":"a","dsize":9223372036854775807},{"name":"b","dsize":9223372036854775807}],)"
                R"({"name":"c","dsize":2^}]])",
         "the sizes below /r add up past 16 EiB"},
        {"a root named /",
         R"([1,2,{},[{"name":"/"},[{"name":"d"},{"name":"a","asize":9223372036854775807},)"
         R"({"name":"b","asize":9223372036854775807},{"name":"c","asize":9223372036854775807^}]]])",
         "the sizes below /d add up past 16 EiB"},
    };
    // For each case, find the ^, erase it, read what remains, and check the refusal: its position,
    // its reason, and that no store came out.
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string text = c.text;
        // nMark is the marker's index, which after the erase is the offset of the byte that
        // followed it.
        const size_t nMark = text.find('^');
        ASSERT_NE(nMark, std::string::npos);
        text.erase(nMark, 1);
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        EXPECT_FALSE(Read(text, pStore, info, error));
        // A failed read must leave pStore null, however far the read got before the fault.
        EXPECT_EQ(pStore, nullptr) << "nothing half-read comes out";
        const std::string message = testsupport::WideToUtf8(error);
        // rfind with start 0 matches only at the very start, so the message must begin with "byte
        // N: " for the marked N.
        EXPECT_EQ(message.rfind("byte " + std::to_string(nMark) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.pszReason), std::string::npos) << message;
    }
}

// Big folders look their names up in a table (from 32 names on): a second
// entry of a name is still refused wherever it comes, and the same names in
// another folder, nested or beside, are still allowed.
TEST(ScanJsonRead, NamesInBigFoldersAreUniquePerFolderOnly)
{
    // Makes nCount entries named prefix0 to prefix(nCount-1), each led by a comma so they can
    // follow the root's object or a folder's object directly.
    const auto entries = [](int nCount, const std::string& prefix) {
        std::string text;
        for (int i = 0; i < nCount; ++i)
            text += ",{\"name\":\"" + prefix + std::to_string(i) + "\"}";
        return text;
    };
    // 31 and 32 names fall on either side of where the table starts; the nested and side-by-side
    // cases check that each folder's names are kept apart from its parent's and its siblings'.
    const struct {
        const char* pszWhat;
        // Pasted right after the root's object, so it begins with a comma.
        std::string body; // the root's entries
        // Whether the read must succeed; every case that fails must say "second entry".
        bool bOk;
    } cases[] = {
        {"31 names, the last again", entries(31, "n") + R"(,{"name":"n30"})", false},
        {"32 names, the first again", entries(32, "n") + R"(,{"name":"n0"})", false},
        {"5000 names, one in the middle again", entries(5000, "n") + R"(,{"name":"n2500"})", false},
        {"a folder named as a file of the big folder", entries(100, "n") + R"(,[{"name":"n7"}])", false},
        {"nested big folders with the same names",
         entries(100, "n") + R"(,[{"name":"sub"})" + entries(100, "n") + R"(,[{"name":"deeper"})" +
             entries(100, "n") + "]]",
         true},
        {"big folders side by side with the same names",
         R"(,[{"name":"a"})" + entries(200, "n") + R"(],[{"name":"b"})" + entries(200, "n") + "]", true},
        {"after a nested big folder, its parent's names still count",
         entries(40, "n") + R"(,[{"name":"sub"})" + entries(300, "m") + R"(],{"name":"n39"})", false},
        {"after a nested big folder, its own names are free",
         entries(40, "n") + R"(,[{"name":"sub"})" + entries(300, "m") + R"(],{"name":"m1"})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Each case wraps its body as the entries of the root /r.
        const std::string text = R"([1,2,{},[{"name":"/r"})" + c.body + "]]";
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        EXPECT_EQ(Read(text, pStore, info, error), c.bOk) << testsupport::WideToUtf8(error);
        if (!c.bOk) {
            EXPECT_NE(testsupport::WideToUtf8(error).find("second entry"), std::string::npos)
                << testsupport::WideToUtf8(error);
        }
    }
}

// Sums up to 2^64-1 are kept whole (only past it do they wrap), and what a
// link folder lists is not read, so cannot overflow anything.
TEST(ScanJsonRead, SizesUpTo16EiBInAllAreKept)
{
    // In d, a and b each give 2^63-1 (2^64-2 together) and c gives 1, so both sums reach 2^64-1
    // exactly; the otherfs folder mnt lists three more of 2^63-1 that are never read.
    const std::string text = R"([1,2,{},[{"name":"/r"},
 [{"name":"d"},{"name":"a","asize":9223372036854775807,"dsize":9223372036854775807},
  {"name":"b","asize":9223372036854775807,"dsize":9223372036854775807},{"name":"c","asize":1,"dsize":1}],
 [{"name":"mnt","excluded":"otherfs"},{"name":"x","asize":9223372036854775807},
  {"name":"y","asize":9223372036854775807},{"name":"z","asize":9223372036854775807}]
]])";
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(Read(text, pStore, info, error)) << testsupport::WideToUtf8(error);
    const CScanStore::Folder& root = pStore->GetFolder(CScanStore::kRoot);
    // UINT64_MAX is 2^64-1, held whole for both bytes and alloc.
    EXPECT_EQ(root.nBytesBelow, UINT64_MAX);
    EXPECT_EQ(root.nAllocBelow, UINT64_MAX);
    // a, b and c; x, y and z inside mnt are not counted.
    EXPECT_EQ(root.nFilesBelow, 3u);
    // d and mnt.
    EXPECT_EQ(root.nFoldersBelow, 2u);
}

TEST(ScanJsonRead, AHugeStringIsRefusedLongBeforeItsEnd)
{
    // 64 MB of one name: refused within the first few hundred kilobytes,
    // so that a gigabyte would never be gathered either.
    const std::string head = R"([1,2,{},[{"name":"/r"},{"name":")";
    // 64 << 20 is 64 MiB of one name, far past any limit on names.
    std::string text = head + std::string(64 << 20, 'n') + "\"}]]";
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    std::atomic<uint64_t> nRead{0};
    CReadProgress progress;
    // Only the bytes-read counter is given, to see how far the reader got before refusing.
    progress.pBytesRead = &nRead;
    EXPECT_FALSE(ReadScanJsonBytes(text, pStore, info, progress, error));
    EXPECT_EQ(pStore, nullptr);
    const std::string message = testsupport::WideToUtf8(error);
    EXPECT_NE(message.find("longer than"), std::string::npos) << message;
    // Under 1 MiB read of a text over 64 MiB.
    EXPECT_LT(nRead.load(), 1u << 20) << "stopped early";
    // The message begins "byte N: "; substr(5) skips "byte " and stoull reads N, stopping at the
    // colon.
    const uint64_t nOffset = std::stoull(message.substr(5));
    // The refusal comes more than 128 KiB into the name, yet before 1 MiB.
    EXPECT_GT(nOffset, head.size() + 128 * 1024);
    EXPECT_LT(nOffset, 1u << 20);
}

TEST(ScanJsonRead, ProgressCountsTheBytesAndCancelStopsTheRead)
{
    std::string text = R"([1,2,{},[{"name":"/r"})";
    // 20000 small entries, so the read takes a while and passes many progress updates.
    for (int i = 0; i < 20000; ++i)
        text += ",{\"name\":\"file" + std::to_string(i) + "\",\"asize\":1}";
    text += "]]";
    std::atomic<uint64_t> nRead{0}, nTotal{0};
    std::atomic<bool> bCancel{false};
    // Bytes read, total bytes and the cancel flag, in the order the fields take them.
    CReadProgress progress{&nRead, &nTotal, &bCancel};
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(ReadScanJsonBytes(text, pStore, info, progress, error)) << testsupport::WideToUtf8(error);
    // After a whole read, both counters reach the text's full length.
    EXPECT_EQ(nRead.load(), text.size());
    EXPECT_EQ(nTotal.load(), text.size());
    EXPECT_EQ(pStore->FileCount(), 20000u);

    // The same progress is used again with its cancel flag already set, so the second read must
    // fail, say "cancelled", and give no store.
    bCancel = true;
    std::shared_ptr<CScanStore> pCancelled;
    EXPECT_FALSE(ReadScanJsonBytes(text, pCancelled, info, progress, error));
    EXPECT_EQ(pCancelled, nullptr);
    EXPECT_NE(testsupport::WideToUtf8(error).find("cancelled"), std::string::npos);
}
