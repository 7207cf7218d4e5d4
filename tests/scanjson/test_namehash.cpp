// The reader's table of names under hostile names: SipHash as published,
// keyed per process, and names made to share one slot under FNV-1a spread
// over the table and still read (and refused when twice in a folder).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fnvcollisions.h"
#include "scanjson/namehash.h"
#include "scanjson/scanjsonreader.h"
#include "support/testsupport.h"

using namespace scanjsontest;

namespace {

std::string Counting(size_t nBytes)
{
    std::string bytes;
    for (size_t i = 0; i < nBytes; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

} // namespace

TEST(ScanJsonNameHash, SipHashGivesThePublishedValues)
{
    // The reference's key 00 01 .. 0F over messages 00 01 .. (n-1): no
    // tail, a full word and no tail, a tail of seven, a word and a tail.
    const scanjson::CHashKey key{0x0706050403020100ULL, 0x0F0E0D0C0B0A0908ULL};
    const struct {
        size_t nBytes;
        uint64_t nHash24;
    } cases[] = {
        {0, 0x726FDB47DD0E0E31ULL},
        {7, 0xAB0200F58B01D137ULL},
        {8, 0x93F5F5799A932462ULL},
        {15, 0xA129CA6149BE45E5ULL},
        {63, 0x958A324CEB064572ULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nBytes);
        EXPECT_EQ(scanjson::SipHash24(key, Counting(c.nBytes)), c.nHash24);
    }
    // SipHash-1-3 has no published values: the same code with fewer rounds,
    // this one from a second implementation that gives the values above.
    EXPECT_EQ(scanjson::SipHash13(key, Counting(15)), 0xD320D86D2A519956ULL);
}

TEST(ScanJsonNameHash, NamesCollidingUnderFnvSpreadOverTheTable)
{
    const std::vector<std::string> names = FnvCollidingNames(12);
    ASSERT_EQ(names.size(), 4096u);
    ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    std::set<uint64_t> fnvSlots, slots, otherKey;
    const scanjson::CHashKey& key = scanjson::ProcessHashKey();
    const scanjson::CHashKey another{key.k0 ^ 1, key.k1};
    size_t nSame = 0;
    for (const std::string& name : names) {
        fnvSlots.insert(Fnv1a64(name) & 0xFFFFFFFFu);
        slots.insert(scanjson::SipHash13(key, name) & 4095);
        nSame += scanjson::SipHash13(key, name) == scanjson::SipHash13(another, name);
    }
    ASSERT_EQ(fnvSlots.size(), 1u) << "the fixture collides";
    // 4,096 names thrown at random into 4,096 slots fill 2,589 of them on
    // average; fewer than 2,300 is beyond any chance.
    EXPECT_GT(slots.size(), 2300u);
    EXPECT_EQ(nSame, 0u) << "another key, other hashes";
    EXPECT_NE(key.k0 | key.k1, 0u) << "the process's key is drawn";
}

// A folder of names that share one slot under FNV-1a reads as any other: every
// name kept, a name that comes twice refused, among few names and many.
TEST(ScanJsonNameHash, CollidingNamesAreReadAndDuplicatesStillRefused)
{
    const std::vector<std::string> names = FnvCollidingNames(12);
    const struct {
        const char* pszWhat;
        size_t nNames;
        size_t nAgain; // the name that comes again at the end, or past the end
    } cases[] = {
        {"few names (searched)", 20, 20},
        {"few names, one again", 20, 3},
        {"many names (a table)", 4096, 4096},
        {"many names, the first again", 4096, 0},
        {"many names, one in the middle again", 4096, 2047},
        {"many names, the last again", 4096, 4095},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string text = R"([1,2,{},[{"name":"/r"})";
        for (size_t i = 0; i < c.nNames; ++i)
            text += ",{\"name\":\"" + names[i] + "\",\"asize\":" + std::to_string(i) + "}";
        if (c.nAgain < c.nNames)
            text += ",[{\"name\":\"" + names[c.nAgain] + "\"}]";
        text += "]]";
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        const bool bRead = ReadScanJsonBytes(text, pStore, info, CReadProgress(), error);
        if (c.nAgain < c.nNames) {
            EXPECT_FALSE(bRead);
            EXPECT_NE(testsupport::WideToUtf8(error).find("second entry named \"" + names[c.nAgain] + "\""),
                      std::string::npos)
                << testsupport::WideToUtf8(error);
            continue;
        }
        ASSERT_TRUE(bRead) << testsupport::WideToUtf8(error);
        ASSERT_EQ(pStore->FileCount(), c.nNames);
        for (size_t i = 0; i < c.nNames; ++i)
            EXPECT_EQ(pStore->FileNameBytes(i), names[i]);
        EXPECT_EQ(pStore->GetFolder(CScanStore::kRoot).nBytesBelow, c.nNames * (c.nNames - 1) / 2);
    }
}
