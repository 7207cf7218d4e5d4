// The count made before a read, from which the store is sized: brackets
// inside strings are no entries, a name's bytes are counted only for the key
// "name", and a file fed in pieces split anywhere counts the same.
#include <gtest/gtest.h>

#include <string>

#include "scanjson/jsoncounts.h"

TEST(ScanJsonCounts, EntriesAndNameBytesWhereverThePiecesSplit)
{
    const std::string text = "[1,2,{\"progname\":\"name\"},\n"
                             "[{\"name\":\"/r\"},\n"
                             " {\"name\" : \"a{[\\\"b\\\\\",\"asize\":1},\n"
                             " [{\"name\":\"d]\"},{\"name\":\"\xC3\xA9\"}],\n"
                             " {\"name\":\"x\",\"k\":\"name\",\"other\":{\"name\":\"z\"}}]]";
    for (size_t nSplit = 0; nSplit <= text.size(); ++nSplit) {
        SCOPED_TRACE(nSplit);
        CJsonCounter counts;
        counts.Feed(text.data(), nSplit);
        counts.Feed(text.data() + nSplit, text.size() - nSplit);
        EXPECT_EQ(counts.Objects(), 7u);
        EXPECT_EQ(counts.Arrays(), 3u);
        EXPECT_EQ(counts.Folders(), 2u) << "the root and d]";
        EXPECT_EQ(counts.Files(), 4u) << "a, \xC3\xA9 and x, and the object another key holds";
        // Each name's bytes and its length byte: /r 2; a{[\"b\\ 10, each
        // escape counted as 3 (a backslash is stored as 3 bytes); d] 2;
        // the accented e 2; x 1; z 1.
        EXPECT_EQ(counts.NameBytes(), 3u + 11u + 3u + 3u + 2u + 2u);
    }
}

TEST(ScanJsonCounts, ALongNameCountsTwoLengthBytes)
{
    const std::string text = "[1,2,{},[{\"name\":\"" + std::string(128, 'n') + "\"},{\"name\":\"" +
                             std::string(127, 'n') + "\"}]]";
    CJsonCounter counts;
    counts.Feed(text.data(), text.size());
    EXPECT_EQ(counts.NameBytes(), 130u + 128u);
}

// The count runs over strings and over what lies between them a word at a
// time: names longer than a word, escapes, and bytes that differ from a
// quote, backslash or bracket only in the high bit or the lowest bit (which
// a wrong mask takes for them, or which a borrow flags beside a real one),
// each shifted through every offset in a word and split anywhere.
TEST(ScanJsonCounts, NamesScannedInWordsEndAtTheirQuote)
{
    struct Case {
        const char* name; // as the file has it
        uint64_t nEscapes;
    };
    const Case cases[] = {
        {"a-name-longer-than-two-words.txt", 0},
        {"\xA2\xDC\xFB\xDB\xA2\xDC\xFB\xDB\xA2", 0}, // '"' '\\' '{' '[' with the high bit set
        {"#]zZ#]zZ#]zZ", 0},                         // and with the lowest bit flipped
        {"long\\\\name\\\"with escapes\\\\", 3},
        {"{[{[{[{[{[ in a string", 0},
        {"\\\"", 1},
    };
    for (const Case& c : cases) {
        for (size_t nPad = 0; nPad < 8; ++nPad) {
            const std::string name = std::string(nPad, 'p') + c.name;
            const std::string text = "[1,2,{},\n[{\"name\":\"/\"},\n" + std::string(nPad, ' ') + "{\"name\":\"" + name +
                                     "\",\"asize\":" + std::string(nPad + 9, '1') + "},[{\"name\":\"" + name + "\"}]]]";
            const uint64_t nNameBytes = name.size() + c.nEscapes + 1;
            for (size_t nSplit = 0; nSplit <= text.size(); ++nSplit) {
                SCOPED_TRACE(testing::Message() << c.name << ", padded " << nPad << ", split at " << nSplit);
                CJsonCounter counts;
                counts.Feed(text.data(), nSplit);
                counts.Feed(text.data() + nSplit, text.size() - nSplit);
                EXPECT_EQ(counts.Objects(), 4u);
                EXPECT_EQ(counts.Arrays(), 3u);
                EXPECT_EQ(counts.NameBytes(), 2u + 2 * nNameBytes);
            }
        }
    }
}
