#include "export/csvwriter.h"

#include "export/utf8text.h"

namespace tvexport {

namespace {
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";
constexpr char kHeader[] = "Name,Folders,Files,Bytes,BytesOnDisk";

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}
} // namespace

std::string CsvField(const std::string& text)
{
    // RFC 4180 quotes a field holding the separator, a quote or a line
    // break. Blanks at either end are data too, but many readers trim them
    // from a bare field; in quotes every reader keeps them.
    const bool bQuote = text.find_first_of(",\"\r\n") != std::string::npos ||
                        (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
    if (!bQuote)
        return text;
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

std::string CsvHeader()
{
    return std::string(kByteOrderMark) + kHeader + kLineEnd;
}

std::string CsvLine(const ExportRow& row)
{
    if (row.nKind == ERK_SEPARATOR)
        return std::string();
    return CsvField(Utf8FromWide(row.strName)) + ',' + std::to_string(row.nSubDirs) + ',' +
           std::to_string(row.nFiles) + ',' + std::to_string(row.nBytes) + ',' + std::to_string(row.nAllocBytes) +
           kLineEnd;
}

std::string CsvDocument(const std::vector<ExportRow>& rows)
{
    std::string out = CsvHeader();
    for (const ExportRow& row : rows)
        out += CsvLine(row);
    return out;
}

} // namespace tvexport
