// The CSV of a folder's results, read back by a strict RFC 4180 parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/csvwriter.h"
#include "support/testsupport.h"

using tvexport::CsvDocument;

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
typedef std::vector<std::vector<std::string>> Records;

// RFC 4180 as written: records end with CRLF, a quoted field doubles its
// quotes and may hold anything, a bare field holds no quote, CR or LF, and a
// closing quote is followed by a comma or the end of the record. Anything
// else fails the parse, with the offset in `error`.
bool ParseCsv(const std::string& text, Records& records, std::string& error)
{
    records.clear();
    size_t i = 0;
    const auto fail = [&](const char* what) {
        error = std::string(what) + " at offset " + std::to_string(i);
        return false;
    };
    while (i < text.size()) {
        std::vector<std::string> record;
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size())
                        return fail("unterminated quoted field");
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i++];
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                    if (text[i] == '"' || text[i] == '\n')
                        return fail("quote or line feed in a bare field");
                    field += text[i++];
                }
            }
            record.push_back(field);
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            if (text.compare(i, 2, "\r\n") != 0)
                return fail("record does not end with CRLF");
            i += 2;
            break;
        }
        records.push_back(record);
    }
    return true;
}

ExportRow Row(const std::wstring& name, EExportRowKind nKind, DWORD nSubDirs, DWORD nFiles,
              ULONGLONG nBytes)
{
    ExportRow row;
    row.strName = name;
    row.nKind = nKind;
    row.nSubDirs = nSubDirs;
    row.nFiles = nFiles;
    row.nBytes = nBytes;
    return row;
}

std::vector<std::string> Fields(const std::string& name, DWORD nSubDirs, DWORD nFiles,
                                ULONGLONG nBytes)
{
    // Rows made by Row() have no size on disk.
    return {name, std::to_string(nSubDirs), std::to_string(nFiles), std::to_string(nBytes), "0"};
}

} // namespace

// The exact bytes of a small document: the mark, the header, CRLF ends,
// doubled quotes, and no line for the separator.
TEST(CsvWriter, SmallDocumentByteForByte)
{
    const std::vector<ExportRow> rows = {
        Row(L"say \"hi\", then go", ERK_SUBFOLDER, 1, 2, 3),
        Row(L"plain name", ERK_SUBFOLDER, 0, 0, 0),
        // Many readers trim a bare field; quotes keep the blanks.
        Row(L"trailing blank ", ERK_SUBFOLDER, 0, 0, 1),
        Row(L"\u00AD\u00AD\u00AD", ERK_SEPARATOR, 9, 9, 9),
        Row(L"Selected folder", ERK_SELECTED, 0, 4, 5),
        Row(L"Total", ERK_TOTAL, 1, 6, 8),
    };
    std::vector<ExportRow> withDisk = rows;
    for (size_t i = 0; i < withDisk.size(); ++i)
        withDisk[i].nAllocBytes = 4096 * i;
    EXPECT_EQ(CsvDocument(withDisk), "\xEF\xBB\xBFName,Folders,Files,Bytes,BytesOnDisk\r\n"
                                     "\"say \"\"hi\"\", then go\",1,2,3,0\r\n"
                                     "plain name,0,0,0,4096\r\n"
                                     "\"trailing blank \",0,0,1,8192\r\n"
                                     "Selected folder,0,4,5,16384\r\n"
                                     "Total,1,6,8,20480\r\n");
}

// Awkward names must come back as the same fields, one record per row, and
// byte counts beyond 32 bits must stay exact.
TEST(CsvWriter, AwkwardNamesReadBackAsTheSameFields)
{
    const ULONGLONG k5GiB = 5ull << 30;
    struct NameCase {
        const wchar_t* name;
        const char* utf8;
    };
    const NameCase names[] = {
        {L"comma, inside", "comma, inside"},
        {L"\"quoted\"", "\"quoted\""},
        {L"\"", "\""},
        {L"carriage\rreturn", "carriage\rreturn"},
        {L"line\nfeed", "line\nfeed"},
        {L"both\r\n", "both\r\n"},
        {L"tab\there", "tab\there"},
        {L"  leading", "  leading"},
        {L"trailing  ", "trailing  "},
        {L"\tleading tab", "\tleading tab"},
        {L"Gr\u00FC\u00DFe \u65E5\u672C \xD83D\xDE00", "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},
        // A sub-folder that carries a summary row's name is an ordinary line.
        {L"Total", "Total"},
        {L"Selected folder", "Selected folder"},
        // An unpaired surrogate, which an NTFS name may hold, must not lose
        // the row its name.
        {L"lone\xD800surrogate", "lone\xEF\xBF\xBDsurrogate"},
        {L"=1+1", "=1+1"},
    };
    std::vector<ExportRow> rows;
    Records expected = {{"Name", "Folders", "Files", "Bytes", "BytesOnDisk"}};
    DWORD n = 0;
    for (const NameCase& c : names) {
        ++n;
        rows.push_back(Row(c.name, ERK_SUBFOLDER, n, 2 * n, k5GiB + n));
        expected.push_back(Fields(c.utf8, n, 2 * n, k5GiB + n));
    }
    rows.push_back(Row(L"\u00AD\u00AD\u00AD", ERK_SEPARATOR, 7, 7, 7));
    rows.push_back(Row(L"Selected folder", ERK_SELECTED, 0, 0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull));
    expected.push_back(Fields("Selected folder", 0, 0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull));
    rows.push_back(Row(L"Total", ERK_TOTAL, 0xFFFFFFFEu, 3, (1ull << 32) + 1));
    expected.push_back({"Total", "4294967294", "3", "4294967297", "0"});

    const std::string csv = CsvDocument(rows);
    ASSERT_EQ(csv.compare(0, 3, kBom), 0) << "no byte-order mark";
    Records records;
    std::string error;
    ASSERT_TRUE(ParseCsv(csv.substr(3), records, error)) << error << "\n" << csv;
    EXPECT_EQ(records, expected) << csv;
}

// The pieces that tvscan prints one by one make the same bytes as the
// whole document.
TEST(CsvWriter, HeaderAndLinesMakeTheDocument)
{
    const std::vector<ExportRow> rows = {
        Row(L"a", ERK_SUBFOLDER, 0, 1, 2),
        Row(L"\u00AD\u00AD\u00AD", ERK_SEPARATOR, 0, 1, 2),
        Row(L"Selected folder", ERK_SELECTED, 0, 0, 0),
        Row(L"Total", ERK_TOTAL, 0, 1, 2),
    };
    std::string pieces = tvexport::CsvHeader();
    for (const ExportRow& row : rows)
        pieces += tvexport::CsvLine(row);
    EXPECT_EQ(pieces, CsvDocument(rows));
    EXPECT_EQ(tvexport::CsvLine(rows[1]), "");
}

// The parser itself must refuse what is not RFC 4180, or the read-back test
// would prove nothing.
TEST(CsvWriter, TestParserRefusesMalformedText)
{
    const char* const bad[] = {
        "a,b\n",          // bare LF
        "a,\"b\n",        // unterminated quote
        "a,b\"c\r\n",     // quote in a bare field
        "\"a\"b,c\r\n",   // text after the closing quote
        "a,b",            // no line end
        "a\rb\r\n",       // bare CR
    };
    for (const char* text : bad) {
        Records records;
        std::string error;
        EXPECT_FALSE(ParseCsv(text, records, error)) << text;
    }
    Records records;
    std::string error;
    ASSERT_TRUE(ParseCsv("a,\"b,\"\"c\"\"\"\r\n\"\",x\r\n", records, error)) << error;
    EXPECT_EQ(records, (Records{{"a", "b,\"c\""}, {"", "x"}}));
}
