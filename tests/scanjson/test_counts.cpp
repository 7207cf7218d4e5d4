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
