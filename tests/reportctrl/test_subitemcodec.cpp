// The cell encoding: exact stored form, round trips, and texts holding the
// separator or a closing parenthesis.
#include <gtest/gtest.h>

#include <climits>

#include "reportctrl/subitemcodec.h"

namespace {

CSubItemEntry TextEntry(const std::wstring& text, UINT nValue = RC_NOVALUE)
{
    CSubItemEntry e;
    e.bHasText = true;
    e.strText = text;
    e.nValue = nValue;
    return e;
}

} // namespace

TEST(SubItemCodec, StoredFormIsExact)
{
    EXPECT_EQ(L"(-1,-1,-1,-1,-1)|", subitems::DefaultEntry());
    EXPECT_EQ(L"(-1,-1,-1,-1,3,5)abc|", subitems::FormatEntry(TextEntry(L"abc", 5)));
    EXPECT_EQ(L"(-1,-1,-1,-1,0,4294967295)|", subitems::FormatEntry(TextEntry(L"")));
    CSubItemEntry e;
    e.iImage = 1;
    e.iOverlay = 2;
    e.iCheck = 3;
    e.iTextColor = 4;
    e.nValue = 4294967294u;
    EXPECT_EQ(L"(1,2,3,4,-1,4294967294)|", subitems::FormatEntry(e));
    e.iImage = INT_MIN;
    e.iOverlay = INT_MAX;
    e.iCheck = 0;
    e.iTextColor = 10;
    e.nValue = 0;
    EXPECT_EQ(L"(-2147483648,2147483647,0,10,-1,0)|", subitems::FormatEntry(e));
}

TEST(SubItemCodec, DefaultEntryHasNoTextAndNoValue)
{
    const CSubItemEntry e = subitems::DecodeEntry(subitems::DefaultEntry(), 0);
    EXPECT_FALSE(e.bHasText);
    EXPECT_EQ(RC_NOVALUE, e.nValue);
    EXPECT_EQ(-1, e.iImage);
    EXPECT_EQ(-1, e.iOverlay);
    EXPECT_EQ(-1, e.iCheck);
    EXPECT_EQ(-1, e.iTextColor);
    // A missing entry reads the same way.
    EXPECT_FALSE(subitems::DecodeEntry(subitems::DefaultEntry(), 3).bHasText);
}

// Each text sits in the middle of three cells; its neighbours must survive.
TEST(SubItemCodec, TextsRoundTripWithoutShiftingLaterCells)
{
    const std::wstring texts[] = {L"plain", L"", L"a|b", L"|", L"|||", L"x)y(", L"(1,2,3,4,5,6)|",
                                  L"ends with |", L"\u00AD\u00AD\u00AD"};
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::Message() << "text length " << text.size());
        std::wstring s = subitems::FormatEntry(TextEntry(L"first", 1)) +
                         subitems::FormatEntry(TextEntry(text, 2)) +
                         subitems::FormatEntry(TextEntry(L"last", 3));
        EXPECT_EQ(3, subitems::CountEntries(s));
        const CSubItemEntry mid = subitems::DecodeEntry(s, 1);
        EXPECT_TRUE(mid.bHasText);
        EXPECT_EQ(text, mid.strText);
        EXPECT_EQ(2u, mid.nValue);
        const CSubItemEntry last = subitems::DecodeEntry(s, 2);
        EXPECT_EQ(L"last", last.strText);
        EXPECT_EQ(3u, last.nValue);

        // Rewriting the middle cell leaves the others alone.
        subitems::ReplaceEntry(s, 1, subitems::FormatEntry(TextEntry(L"new")));
        EXPECT_EQ(L"(-1,-1,-1,-1,5,1)first|(-1,-1,-1,-1,3,4294967295)new|(-1,-1,-1,-1,4,3)last|", s);
    }
}

TEST(SubItemCodec, InsertEntryPlacesNewCellBeforeIndex)
{
    std::wstring s = subitems::FormatEntry(TextEntry(L"a|0")) + subitems::FormatEntry(TextEntry(L"b"));
    subitems::InsertEntry(s, 1, subitems::DefaultEntry());
    ASSERT_EQ(3, subitems::CountEntries(s));
    EXPECT_EQ(L"a|0", subitems::DecodeEntry(s, 0).strText);
    EXPECT_FALSE(subitems::DecodeEntry(s, 1).bHasText);
    EXPECT_EQ(L"b", subitems::DecodeEntry(s, 2).strText);
    subitems::InsertEntry(s, 3, subitems::DefaultEntry()); // at the end
    EXPECT_EQ(4, subitems::CountEntries(s));
}

TEST(SubItemCodec, EntryWhoseLengthDoesNotFitEndsAtNextSeparator)
{
    // Not written by this code: the length says 9 but the text is shorter.
    const std::wstring s = L"(-1,-1,-1,-1,9,1)ab|(-1,-1,-1,-1,2,2)cd|";
    EXPECT_EQ(2, subitems::CountEntries(s));
    EXPECT_EQ(L"ab", subitems::DecodeEntry(s, 0).strText);
    EXPECT_EQ(L"cd", subitems::DecodeEntry(s, 1).strText);
}
