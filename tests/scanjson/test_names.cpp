// Names as bytes: the store's WTF-8 at the edges of the surrogate ranges, and
// names of scan files that are not UTF-8 (ncdu writes a Linux name's bytes as
// they are), read as escaped bytes and written back as the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "jsonbytes.h"
#include "scanjson/scanjsonreader.h"
#include "scanjson/storejson.h"
#include "scanstore/wtf8.h"
#include "support/testsupport.h"

using namespace scanjsontest;

namespace {

std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
        text += ' ';
    }
    return text;
}

std::string HexUnits(const std::wstring& text)
{
    std::string units;
    char sz[8];
    for (const wchar_t c : text) {
        std::snprintf(sz, sizeof(sz), "%04X ", static_cast<unsigned>(static_cast<unsigned short>(c)));
        units += sz;
    }
    return units;
}

// A file whose root holds one file of the given name; root the root's name.
std::string FileNamed(const std::string& nameBytes, const std::string& root = "/r")
{
    return "[1,2,{\"progname\":\"ncdu\"},[{\"name\":\"" + root + "\"},{\"name\":\"" + nameBytes +
           "\",\"asize\":1}]]";
}

// The store written as a scan file, its bytes.
std::string Saved(const CScanStore& store)
{
    testsupport::TempDir dir;
    const std::wstring path = dir.Path() + L"\\saved.json";
    std::wstring error;
    EXPECT_TRUE(WriteStoreJson(store, CScanStore::kRoot, path, error)) << testsupport::WideToUtf8(error);
    return FileBytes(path);
}

} // namespace

// Pairs join only a high surrogate (D800-DBFF) with a low one (DC00-DFFF)
// right after it; every unit at either side of those bounds stays alone.
TEST(ScanStoreWtf8, SurrogatesPairOnlyWithinTheirRanges)
{
    const struct {
        std::wstring text;
        const char* pszBytes;
    } cases[] = {
        {L"\xD800\xDC00", "\xF0\x90\x80\x80"},                       // the first pair
        {L"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},                       // the last pair
        {L"\xD800\xDFFF", "\xF0\x90\x8F\xBF"},
        {L"\xDBFF\xDC00", "\xF4\x8F\xB0\x80"},
        {L"\xD800\xE000", "\xED\xA0\x80\xEE\x80\x80"},               // past the low range
        {L"\xD800\xFFFF", "\xED\xA0\x80\xEF\xBF\xBF"},
        {L"\xDBFF\xDBFF", "\xED\xAF\xBF\xED\xAF\xBF"},               // below it
        {L"\xDBFF\xD7FF", "\xED\xAF\xBF\xED\x9F\xBF"},
        {L"\xD7FF\xDC00", "\xED\x9F\xBF\xED\xB0\x80"},               // a high one before the high range
        {L"\xDC00\xDC00", "\xED\xB0\x80\xED\xB0\x80"},               // a low one is no high one
        {L"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
        {L"x\xD800", "x\xED\xA0\x80"},                               // a lone high one at the end
        {L"\xDFFF", "\xED\xBF\xBF"},                                 // a lone low one
        {L"\xE000\xDC00", "\xEE\x80\x80\xED\xB0\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HexUnits(c.text));
        std::string bytes;
        AppendWtf8(bytes, c.text.data(), c.text.size());
        EXPECT_EQ(Hex(bytes), Hex(c.pszBytes));
        EXPECT_EQ(HexUnits(DecodeWtf8(bytes.data(), bytes.size())), HexUnits(c.text));
    }
}

// Each byte that is not part of UTF-8 reads as one lone surrogate U+DC80 to
// U+DCFF, and a store saved again writes those bytes back exactly.
TEST(ScanJsonNames, BytesThatAreNotUtf8ReadAsEscapesAndWriteBackAsThemselves)
{
    const struct {
        const char* pszWhat;
        std::string bytes;
        std::wstring name;
    } cases[] = {
        {"Latin-1", "caf\xE9", L"caf\xDCE9"},
        {"the highest byte", "\xFF", L"\xDCFF"},
        {"a lead byte cut short by ASCII", "\xC3" "A", L"\xDCC3" L"A"},
        {"a lead byte at the end", "ab\xC3", L"ab\xDCC3"},
        {"a sequence cut short", "\xE2\x82", L"\xDCE2\xDC82"},
        {"a lone continuation byte", "\x80x", L"\xDC80x"},
        {"overlong", "\xC0\xAF", L"\xDCC0\xDCAF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},
        {"a five-byte lead", "\xF8\x88\x80\x80\x80", L"\xDCF8\xDC88\xDC80\xDC80\xDC80"},
        {"UTF-8 beside them", "\xE9t\xC3\xA9 \xF0\x9F\x98\x80\xE9", L"\xDCE9t\u00E9 \U0001F600\xDCE9"},
        // A lone surrogate's three bytes stand for it, as this program writes
        // one, unless a high one would pair with what follows.
        {"a lone high surrogate", "\xED\xA0\x80x", L"\xD800x"},
        {"a lone low surrogate", "\xED\xB0\x80", L"\xDC00"},
        {"a high surrogate before an escaped byte", "\xED\xA0\x80\xE9", L"\xDCED\xDCA0\xDC80\xDCE9"},
        {"a surrogate pair split in two", "\xED\xA0\x80\xED\xB0\x80", L"\xDCED\xDCA0\xDC80\xDC00"},
        {"two high surrogates before an escaped byte", "\xED\xA0\x80\xED\xAF\xBF\xFF",
         L"\xDCED\xDCA0\xDC80\xDCED\xDCAF\xDCBF\xDCFF"},
        {"two high surrogates before ASCII", "\xED\xA0\x80\xED\xAF\xBFx", L"\xD800\xDBFFx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        ASSERT_TRUE(ReadScanJsonBytes(FileNamed(c.bytes, "/r\xE9"), pStore, info, CReadProgress(), error))
            << testsupport::WideToUtf8(error);
        ASSERT_EQ(pStore->FileCount(), 1u);
        EXPECT_EQ(HexUnits(pStore->FileName(0)), HexUnits(c.name));
        EXPECT_EQ(HexUnits(pStore->RootPath()), HexUnits(L"/r\xDCE9"));
        std::vector<std::string> expected = {"/r\xE9", c.bytes};
        std::sort(expected.begin(), expected.end());
        const std::vector<std::string> written = NameBytesIn(Saved(*pStore));
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(Hex(written[0]) + "| " + Hex(written[1]), Hex(expected[0]) + "| " + Hex(expected[1]));
    }
}

// A name read so is found again by its text: two names that differ in one
// byte are two entries, and the same bytes twice are refused as one name.
TEST(ScanJsonNames, EscapedNamesAreDistinctEntries)
{
    const std::string text = "[1,2,{},[{\"name\":\"/r\"},[{\"name\":\"d\xE9j\xE0\"},{\"name\":\"\xE9\"},"
                             "{\"name\":\"\xE8\"},{\"name\":\"\xC3\xA9\"}]]]";
    std::shared_ptr<CScanStore> pStore;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(ReadScanJsonBytes(text, pStore, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
    EXPECT_EQ(pStore->GetFolder(CScanStore::kRoot).nFilesBelow, 3u);
    EXPECT_NE(pStore->FindFolder(L"/r\\d\xDCE9j\xDCE0"), CScanStore::kNone);

    const std::string twice = "[1,2,{},[{\"name\":\"/r\"},{\"name\":\"\xE9\"},{\"name\":\"\xE9\"}]]";
    std::shared_ptr<CScanStore> pTwice;
    EXPECT_FALSE(ReadScanJsonBytes(twice, pTwice, info, CReadProgress(), error));
    EXPECT_NE(testsupport::WideToUtf8(error).find("second entry"), std::string::npos);
}

// A name whose U+DC80 to U+DCFF came from no bytes (an NTFS name may hold
// one) is written as those bytes only where they read back as the same name;
// else the whole name goes out as WTF-8. Either way it comes back exactly.
TEST(ScanJsonNames, SurrogatesNotFromBytesComeBackExactly)
{
    const struct {
        std::wstring name;
        const char* pszBytes;
    } cases[] = {
        {L"\xDC80", "\x80"},
        {L"a\xDCFF", "a\xFF"},
        {L"\xDCC3\xDCA9", "\xED\xB3\x83\xED\xB2\xA9"},      // as bytes: "é"
        {L"\xDCED\xDCA0\xDC80", "\xED\xB3\xAD\xED\xB2\xA0\xED\xB2\x80"}, // as bytes: U+D800's WTF-8
        {L"\xDC7F", "\xED\xB1\xBF"},                         // below the escapes
        {L"\xDD00", "\xED\xB4\x80"},                         // above them
        {L"\xD800x\xDCE9", "\xED\xA0\x80x\xE9"},
        {L"\U00010080", "\xF0\x90\x82\x80"},                 // D800 DC80: a pair, no escape
    };
    CScanStore store(L"/r");
    const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
    for (const auto& c : cases)
        store.AddFile(nRoot, c.name.data(), c.name.size(), 1, 1);
    store.EndFolder(nRoot);
    store.Finish();
    const std::string saved = Saved(store);
    std::shared_ptr<CScanStore> pRead;
    CScanJsonInfo info;
    std::wstring error;
    ASSERT_TRUE(ReadScanJsonBytes(saved, pRead, info, CReadProgress(), error)) << testsupport::WideToUtf8(error);
    ASSERT_EQ(pRead->FileCount(), store.FileCount());
    const std::vector<std::string> written = NameBytesIn(saved);
    for (size_t i = 0; i < store.FileCount(); ++i) {
        SCOPED_TRACE(HexUnits(cases[i].name));
        EXPECT_EQ(HexUnits(pRead->FileName(i)), HexUnits(cases[i].name));
        EXPECT_NE(std::find(written.begin(), written.end(), cases[i].pszBytes), written.end()) << Hex(saved);
    }
}
