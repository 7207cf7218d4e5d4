// The CSV of a folder's results: what the export saves and `tvscan --csv`
// prints, byte for byte.
//
// UTF-8 with a byte-order mark (spreadsheets take a file without one for the
// local code page), RFC 4180 quoting and CRLF line ends, a header line, then
// one line per row in the order given: the sub-folders, "Selected folder" and
// "Total". The separator row is left out. Sizes are exact byte counts.
#pragma once
#include <string>
#include <vector>

#include "export/exportrow.h"

namespace tvexport {

// The byte-order mark and the header line.
std::string CsvHeader();
// One row's line with its CRLF; empty for the separator row.
std::string CsvLine(const ExportRow& row);
// A whole file: the header and every row's line.
std::string CsvDocument(const std::vector<ExportRow>& rows);

// One field of UTF-8 text, quoted when a reader would otherwise split it or
// trim it.
std::string CsvField(const std::string& text);

} // namespace tvexport
