// The count of a scan file on two cores: where the file may be cut, and
// that the two parts add up to what one pass counts, for a file as ncdu
// writes it (an entry a line), one without line breaks, and one cut where a
// line break stands where JSON allows none (the file is refused all the same).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "scanjson/filecount.h"
#include "scanjson/scanjsonreader.h"

namespace {

ReadAtFn ReaderOf(const std::string& text)
{
    return [&text](uint64_t nOffset, char* p, size_t nBytes) -> size_t {
        const size_t nGot = std::min<size_t>(nBytes, text.size() - static_cast<size_t>(nOffset));
        std::memcpy(p, text.data() + nOffset, nGot);
        return nGot;
    };
}

CJsonCounter OnePass(const std::string& text)
{
    CJsonCounter counts;
    counts.Feed(text.data(), text.size());
    return counts;
}

// More than kSplitCountFrom: nFiles entries in folders of 50, each entry on
// a line of its own (or all on one line), its names with escapes and
// brackets inside the strings.
std::string EntriesFile(int nFiles, const char* pszBreak)
{
    std::string text = std::string("[1,2,{\"progname\":\"ncdu\"},") + pszBreak + "[{\"name\":\"/r\"}";
    char sz[128];
    for (int f = 0; f < nFiles; ++f) {
        if (f % 50 == 0)
            text += std::string(f ? "]," : ",") + pszBreak + "[{\"name\":\"d" + std::to_string(f) + "\"}";
        std::snprintf(sz, sizeof(sz), ",%s{\"name\":\"f[%d]{\\\"x\\\\\\n\",\"asize\":%d}", pszBreak, f, f);
        text += sz;
    }
    return text + "]]]\n";
}

} // namespace

TEST(ScanJsonFileCount, ASplitIsALineThatBeginsWithABracket)
{
    struct Case {
        const char* text;
        size_t nFrom;
        size_t nSplit;
    };
    const size_t npos = static_cast<size_t>(-1);
    const Case cases[] = {
        {"[1,2,{},\n[{\"name\":\"/\"},\n{\"name\":\"a\"}]]", 0, 9},
        {"[1,2,{},\n[{\"name\":\"/\"},\n{\"name\":\"a\"}]]", 10, 24},
        {"[1,2,{},\n [{\"name\":\"/\"}]]", 0, npos}, // a blank first
        {"[1,2,{},[{\"name\":\"/\"}]]\n", 0, npos},  // a break at the end
        {"[1,2,{},[{\"name\":\"/\"}]]", 0, npos},    // no break at all
        {"\n{", 0, 1},
        {"\n{", 1, npos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitPoint(c.text, std::strlen(c.text), c.nFrom), c.nSplit);
    }
}

TEST(ScanJsonFileCount, TwoPartsCountWhatOnePassCounts)
{
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"an entry a line", EntriesFile(120000, "\n")},
        {"no line breaks (one pass)", EntriesFile(120000, "")},
        {"blanks before each entry (one pass)", EntriesFile(120000, "\n ")},
        {"smaller than a split is worth", EntriesFile(1000, "\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CJsonCounter expected = OnePass(c.text);
        const CJsonCounter counts = CountScanFile(ReaderOf(c.text), c.text.size(), nullptr);
        EXPECT_EQ(counts.Objects(), expected.Objects());
        EXPECT_EQ(counts.Arrays(), expected.Arrays());
        EXPECT_EQ(counts.NameBytes(), expected.NameBytes());
        EXPECT_GT(expected.NameBytes(), 0u);
        // And the file reads as it is counted.
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        ASSERT_TRUE(ReadScanJsonBytes(c.text, pStore, info, {}, error)) << error;
        EXPECT_EQ(pStore->FileCount(), counts.Files());
        EXPECT_EQ(pStore->FolderCount(), counts.Folders());
    }
}

TEST(ScanJsonFileCount, ALineBreakInsideANameAtTheSplitIsRefusedByTheRead)
{
    // A raw line break and a bracket inside a name, where the count cuts the
    // file: the two parts count other things than one pass would (a string
    // taken for what lies between strings), but the read refuses the file
    // at that byte, as it does without the cut.
    std::string text = EntriesFile(120000, "\n");
    // Inside the first name past the middle; blanks after the end (JSON
    // allows them) put the middle right there, so the cut is that break.
    const size_t nBreak = text.find("{\"name\":\"f[", text.size() / 2 + 2) + 10;
    text.insert(nBreak, "\n{");
    text.append(2 * nBreak - text.size(), ' ');
    ASSERT_EQ(text.size() / 2, nBreak);
    ASSERT_EQ(SplitPoint(text.data(), text.size(), text.size() / 2), nBreak + 1) << "the cut falls inside the name";
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    EXPECT_FALSE(ReadScanJsonBytes(text, pStore, info, {}, error));
    EXPECT_EQ(error.rfind(L"byte " + std::to_wstring(nBreak) + L": not JSON", 0), 0u) << error;
    EXPECT_FALSE(pStore);
}
