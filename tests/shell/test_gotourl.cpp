// Link targets: the fallback's command line and the error texts.
#include <gtest/gtest.h>

#include "shell/gotourl.h"

// The command is cut just before the first %1, along with a quote directly in front of it, and
// then a space and the URL are appended; a command with no %1 is kept whole.
TEST(GotoUrlTest, BrowserCommandCutsAtTheFirstPercentOne)
{
    const struct { const wchar_t* assoc; const char* expected; } cases[] = {
        {L"\"C:\\b\\browser.exe\" -osint -url \"%1\"", "\"C:\\b\\browser.exe\" -osint -url  https://x.example/"},
        {L"C:\\b\\browser.exe %1 --new", "C:\\b\\browser.exe  https://x.example/"},
        {L"C:\\b\\browser.exe", "C:\\b\\browser.exe https://x.example/"},
        {L"a \"%1\" b %1", "a  https://x.example/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildBrowserCommand(c.assoc, L"https://x.example/"), c.expected);
}

// Known shell results each get their own sentence after a fixed first line, while an unknown one,
// such as 99, is reported by its number.
TEST(GotoUrlTest, ErrorTextsForShellResults)
{
    EXPECT_EQ(LinkErrorText(26), L"Unable to open hyperlink:\n\nA sharing violation occurred. ");
    EXPECT_EQ(LinkErrorText(99), L"Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
    EXPECT_EQ(LinkErrorText(0), L"Unable to open hyperlink:\n\nThe operating system is out\nof memory or resources.");
    EXPECT_EQ(LinkErrorText(31), L"Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
}
