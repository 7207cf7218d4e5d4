#include "shell/rowexport.h"

namespace {

constexpr wchar_t kLineEnd[] = L"\r\n";

EExportRowKind ExportKindOf(ERowKind nKind)
{
    switch (nKind) {
    case RK_SEPARATOR: return ERK_SEPARATOR;
    case RK_SELECTED: return ERK_SELECTED;
    case RK_TOTAL: return ERK_TOTAL;
    case RK_SUBFOLDER: break;
    }
    return ERK_SUBFOLDER;
}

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
        out.push_back(std::move(record));
    }
    return out;
}
