#include "shell/rowexport.h"

#include "scan/exportkind.h"

namespace {

constexpr wchar_t kLineEnd[] = L"\r\n";

} // namespace

std::wstring SpreadsheetField(const std::wstring& text)
{
    if (text.find_first_of(L"\t\"\r\n") == std::wstring::npos)
        return text;
    std::wstring out;
    out.reserve(text.size() + 2);
    out += L'"';
    for (const wchar_t ch : text) {
        if (ch == L'"')
            out += L'"';
        out += ch;
    }
    out += L'"';
    return out;
}

std::wstring SpreadsheetText(const std::vector<CTallvaneView::RowRecord>& rows, const std::wstring& sizeCaption)
{
    std::wstring text = L"Name\tFolders\tFiles\tBytes\t" + SpreadsheetField(sizeCaption) + kLineEnd;
    for (const CTallvaneView::RowRecord& row : rows) {
        text += SpreadsheetField(row.strName) + L'\t' + std::to_wstring(row.nSubDirs) + L'\t' +
                std::to_wstring(row.nFiles) + L'\t' + std::to_wstring(row.nBytes) + L'\t' +
                SpreadsheetField(row.strSizeText) + kLineEnd;
    }
    return text;
}

std::wstring SpreadsheetText(const std::vector<CTallvaneView::LargeFileRecord>& files)
{
    std::wstring text = std::wstring(L"Name\tFolder\tBytes\tSize") + kLineEnd;
    for (const CTallvaneView::LargeFileRecord& file : files)
        text += SpreadsheetField(file.strName) + L'\t' + SpreadsheetField(file.strFolder) + L'\t' +
                std::to_wstring(file.nBytes) + L'\t' + SpreadsheetField(file.strSizeText) + kLineEnd;
    return text;
}

std::vector<ExportRow> ExportRowsOf(const std::vector<CTallvaneView::RowRecord>& rows)
{
    std::vector<ExportRow> out;
    out.reserve(rows.size());
    for (const CTallvaneView::RowRecord& row : rows) {
        ExportRow record;
        record.strName = row.strName;
        record.nKind = ExportKindOf(row.nKind);
        record.nSubDirs = row.nSubDirs;
        record.nFiles = row.nFiles;
        record.nBytes = row.nBytes;
        record.nAllocBytes = row.nAlloc;
        out.push_back(std::move(record));
    }
    return out;
}
