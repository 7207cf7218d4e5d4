// The escaping of names in tvscan's tab-separated lines.
#include <gtest/gtest.h>

#include "export/tsvescape.h"
#include "support/testsupport.h"

TEST(TsvEscape, SeparatorsLineBreaksAndTheEscapeCharacterBecomeTwoCharacters)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* escaped;
    };
    const Case cases[] = {
        {L"plain", L"plain"},
        {L"", L""},
        {L"a\tb", L"a\\tb"},
        {L"line\nbreak", L"line\\nbreak"},
        {L"cr\r\nlf", L"cr\\r\\nlf"},
        {L"back\\slash", L"back\\\\slash"},
        // A name that looks like an escape already must stay distinguishable
        // from the name the escape stands for.
        {L"lit\\t", L"lit\\\\t"},
        {L"\t\t", L"\\t\\t"},
        {L"Gr\u00FC\u00DFe \"q\",", L"Gr\u00FC\u00DFe \"q\","},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tvexport::EscapeTsvName(c.name), c.escaped)
            << testsupport::WideToUtf8(c.name);
}
