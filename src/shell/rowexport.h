// The results view's rows as other programs receive them: tab-separated text
// for the clipboard and the records of the CSV export.
#pragma once
#include <string>
#include <vector>

#include "export/exportrow.h"
#include "results/tallvaneview.h"

// One field of text pasted into a spreadsheet: a field holding a tab, a quote
// or a line break would split into wrong cells or rows, so it goes in double
// quotes with its quotes doubled, the way spreadsheets read pasted text.
std::wstring SpreadsheetField(const std::wstring& text);

// A header line, then one line per row in the order given, each ended by CRLF:
// name, folders, files, exact bytes and the size as shown under sizeCaption.
std::wstring SpreadsheetText(const std::vector<CTallvaneView::RowRecord>& rows, const std::wstring& sizeCaption);
// The largest files for the clipboard the same way: name, folder, exact
// bytes and the size as shown, a header line first.
std::wstring SpreadsheetText(const std::vector<CTallvaneView::LargeFileRecord>& files);

// The rows as the CSV writer takes them, in the same order.
std::vector<ExportRow> ExportRowsOf(const std::vector<CTallvaneView::RowRecord>& rows);
