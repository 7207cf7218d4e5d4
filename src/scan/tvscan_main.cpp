// tvscan: runs the scan walker on one folder and prints every row as the row
// callback receives it.
//
//   tvscan [--csv] [--all] [--on-disk] FOLDER
//   tvscan [--all] --export FILE FOLDER
//
// By default one line per row, UTF-8, tab-separated, "\n" line ends:
//   name <TAB> SubDirs <TAB> Files <TAB> bytes
// with tab, LF, CR and backslash in a name written as \t, \n, \r and \\, so
// that a name never splits its line. --csv prints instead the CSV that the
// program's export saves, byte for byte (UTF-8 with a byte-order mark, RFC 4180,
// CRLF line ends, a header, no separator row). --all counts and enters names
// beginning with a period like other names. --export writes the walk, as it
// goes, as a scan file in the JSON format of ncdu and gdu (src/scanjson) to
// FILE, or to standard output for "-", and prints no rows. FILE is replaced
// only by a whole scan: a run that fails leaves what was there as it was.
// FOLDER may be relative, a drive path, a UNC path or a \\?\ or \\?\UNC\ path.
// Exit codes: 0 rows printed, 1 usage (a line saying what is wrong, then the
// usage), 2 FOLDER is not a folder or cannot be opened, or FILE cannot be
// written, 3 the native directory calls are missing.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "base/uniquehandle.h"
#include "export/csvwriter.h"
#include "export/safewrite.h"
#include "export/tsvescape.h"
#include "export/utf8text.h"
#include "scan/dirwalker.h"
#include "scan/exportkind.h"
#include "scan/scanseams.h"
#include "scan/threaddata.h"
#include "scanjson/scanjsonwriter.h"

using tvexport::Utf8FromWide;

namespace {

constexpr char kUsage[] = "usage: tvscan [--csv] [--all] [--on-disk] <folder>\n"
                          "       tvscan [--all] --export <file|-> <folder>\n";

struct Options {
    bool bCsv = false;
    bool bAll = false;
    bool bOnDisk = false;
    bool bExport = false;
    std::wstring strExport; // the scan file, "-" for standard output
    std::wstring strFolder;
};

void WriteText(FILE* pStream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), pStream);
}

// --on-disk: the tab-separated rows give sizes on disk.
bool g_bOnDisk = false;

int PrintTsvRow(const wchar_t* pszName, CThreadData* pJob)
{
    std::string line = Utf8FromWide(tvexport::EscapeTsvName(pszName));
    // The walker's counters still hold its last group at the separator row,
    // which has no figures of its own.
    if (pJob->m_nRowKind == RK_SEPARATOR)
        line += "\t0\t0\t0\n";
    else
        line += '\t' + std::to_string(pJob->m_nSubDirs) + '\t' + std::to_string(pJob->m_nFiles) + '\t' +
                std::to_string(g_bOnDisk ? pJob->m_nAlloc : pJob->m_nSize) + '\n';
    WriteText(stdout, line);
    return 1;
}

// The header comes with the first row, so a folder that cannot be opened
// prints nothing at all, as in the tab-separated form.
bool g_bCsvHeaderWritten = false;

int PrintCsvRow(const wchar_t* pszName, CThreadData* pJob)
{
    if (!g_bCsvHeaderWritten) {
        WriteText(stdout, tvexport::CsvHeader());
        g_bCsvHeaderWritten = true;
    }
    ExportRow row;
    row.strName = pszName;
    row.nKind = ExportKindOf(pJob->m_nRowKind);
    row.nSubDirs = pJob->m_nSubDirs;
    row.nFiles = pJob->m_nFiles;
    row.nBytes = pJob->m_nSize;
    row.nAllocBytes = pJob->m_nAlloc;
    WriteText(stdout, tvexport::CsvLine(row));
    return 1;
}

// Empty when the arguments make one run; else why not, for the line
// before the usage. "--" ends the options, for a folder whose name begins
// with two hyphens.
std::string ParseArguments(int argc, LPWSTR* argv, Options& options)
{
    bool bOptionsEnded = false;
    bool bHaveFolder = false;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (!bOptionsEnded && arg.compare(0, 2, L"--") == 0) {
            if (arg == L"--csv")
                options.bCsv = true;
            else if (arg == L"--all")
                options.bAll = true;
            else if (arg == L"--on-disk")
                options.bOnDisk = true;
            else if (arg == L"--export") {
                // A second file would take the place of the first unseen.
                if (options.bExport)
                    return "--export given twice";
                if (i + 1 >= argc || !argv[i + 1][0])
                    return "--export needs a file (or - for standard output)";
                options.bExport = true;
                options.strExport = argv[++i];
            } else if (arg == L"--")
                bOptionsEnded = true;
            else
                return "unknown option \"" + Utf8FromWide(arg) + "\"";
            continue;
        }
        if (bHaveFolder)
            return "a second folder \"" + Utf8FromWide(arg) + "\" (give one folder)";
        if (arg.empty())
            return "the folder is an empty name";
        options.strFolder = arg;
        bHaveFolder = true;
    }
    // A scan file holds no rows: the row formats do not go with it.
    if (options.bExport && options.bCsv)
        return "--csv cannot go with --export";
    if (options.bExport && options.bOnDisk)
        return "--on-disk cannot go with --export (a scan file holds both sizes)";
    if (!bHaveFolder)
        return "no folder given";
    return std::string();
}

std::wstring FullPathOf(const std::wstring& strPath)
{
    std::wstring strFull(MAX_PATH, L'\0');
    DWORD cch = ::GetFullPathNameW(strPath.c_str(), static_cast<DWORD>(strFull.size()), &strFull[0],
                                   nullptr);
    if (cch >= strFull.size()) {
        strFull.resize(cch);
        cch = ::GetFullPathNameW(strPath.c_str(), cch, &strFull[0], nullptr);
    }
    strFull.resize(cch);
    return strFull.empty() ? strPath : strFull;
}

bool StartsWith(const std::wstring& text, const wchar_t* pszPrefix)
{
    return text.compare(0, std::wcslen(pszPrefix), pszPrefix) == 0;
}

// The walker puts "\??\" before the job's path, which it takes for a drive
// path. A \\?\ or \\.\ path already names the object itself and loses its
// prefix; a UNC path becomes UNC\server\share, its name in that namespace.
std::wstring WalkerPathOf(const std::wstring& strFull)
{
    if (StartsWith(strFull, L"\\\\?\\UNC\\"))
        return strFull.substr(4);
    if (StartsWith(strFull, L"\\\\?\\") || StartsWith(strFull, L"\\\\.\\"))
        return strFull.substr(4);
    if (StartsWith(strFull, L"\\\\"))
        return L"UNC\\" + strFull.substr(2);
    return strFull;
}

// True when the path opens as something other than a folder on a disk: a
// file, a pipe or FIFO, a device. The walker would open some of them as if
// they were empty folders. A path that does not open at all is left to the
// walker, which says why.
bool IsNotAFolder(const std::wstring& strFull)
{
    CFileHandle hEntry(::CreateFileW(strFull.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!hEntry)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    return ::GetFileType(hEntry.Get()) != FILE_TYPE_DISK ||
           !::GetFileInformationByHandle(hEntry.Get(), &info) ||
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

int main()
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    Options options;
    const std::string problem = argv ? ParseArguments(argc, argv, options) : "the command line cannot be read";
    if (argv)
        ::LocalFree(argv);
    if (!problem.empty()) {
        ::_setmode(::_fileno(stderr), _O_BINARY);
        WriteText(stderr, "tvscan: " + problem + "\n" + kUsage);
        return 1;
    }
    const std::wstring strFull = FullPathOf(options.strFolder);

    ::SetConsoleOutputCP(CP_UTF8);
    // The rows are UTF-8 bytes with their own line ends; no text-mode translation.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // A console program that scripts run must never wait on a modal box: the
    // walker's warnings go to standard error instead.
    // A warning names a sub-folder, escaped as the rows escape names so that
    // it stays on one line, or the folder itself, which the walker names by
    // its full (or native) path: that one is shown as the user wrote it.
    const std::wstring strGiven = options.strFolder;
    const auto warningsToStderr = scanseams::WarningBoxHook().Install(
        [&strGiven, &strFull](const std::wstring& text, const std::wstring& caption, UINT) {
            const bool bTheFolder = StartsWith(text, L"\\??\\") || text == strFull;
            const std::wstring shown = bTheFolder ? strGiven : tvexport::EscapeTsvName(text);
            WriteText(stderr, "tvscan: " + Utf8FromWide(caption) + ": " + Utf8FromWide(shown) + "\n");
            return IDOK;
        });

    if (IsNotAFolder(strFull)) {
        WriteText(stderr, "tvscan: not a folder: " + Utf8FromWide(strFull) + "\n");
        return 2;
    }

    // --export: the walk goes straight to the scan file; no rows are printed.
    // The file is written beside its target and takes its place only once
    // the walk is whole: a folder that cannot be opened, or a write that
    // fails, leaves the file that was there before as it was.
    const bool bExportToStdout = options.strExport == L"-";
    std::unique_ptr<tvexport::CReplacingFile> pExportFile;
    if (options.bExport && !bExportToStdout) {
        pExportFile.reset(new tvexport::CReplacingFile(options.strExport));
        if (!pExportFile->File()) {
            WriteText(stderr, "tvscan: cannot create " + Utf8FromWide(options.strExport) + " (error " +
                                  std::to_string(pExportFile->Error()) + ")\n");
            return 2;
        }
    }
    std::unique_ptr<CScanJsonWriter> pWriter;
    if (options.bExport)
        pWriter.reset(new CScanJsonWriter(pExportFile ? pExportFile->File() : stdout, strFull));

    CThreadData job;
    job.m_strPath = WalkerPathOf(strFull);
    job.m_pSink = pWriter.get();
    job.m_bIncludeDotNames = options.bAll ? TRUE : FALSE;
    g_bOnDisk = options.bOnDisk;
    job.m_pfnRowCallback = options.bExport ? nullptr : options.bCsv ? &PrintCsvRow : &PrintTsvRow;
    CDirWalker walker;
    int nResult = 0;
    try {
        nResult = walker.Run(job);
    } catch (const EDirNTDLLErr&) {
        WriteText(stderr, "tvscan: Operation failed: the native directory calls are missing\n");
        return 3;
    } catch (const EDirAbortErr&) {
        return 3; // no abort event is ever set here
    }
    std::fflush(stdout);
    if (pWriter && nResult != 0 && !pWriter->IsComplete()) {
        WriteText(stderr, "tvscan: cannot write the scan file " + Utf8FromWide(options.strExport) + "\n");
        return 2;
    }
    if (pExportFile && nResult != 0) {
        const DWORD dwError = pExportFile->Commit();
        if (dwError != ERROR_SUCCESS) {
            WriteText(stderr, "tvscan: cannot write the scan file " + Utf8FromWide(options.strExport) +
                                  " (error " + std::to_string(dwError) + ")\n");
            return 2;
        }
    }
    if (job.m_nUnreadable > 0)
        WriteText(stderr, "tvscan: " + std::to_string(job.m_nUnreadable) +
                              (job.m_nUnreadable == 1 ? " folder" : " folders") + " could not be read\n");
    // Left out by choice, but a tree that holds all its bytes in ".cache"
    // would otherwise read as empty without a word.
    if (job.m_nDotNamesLeftOut > 0)
        WriteText(stderr, "tvscan: " + std::to_string(job.m_nDotNamesLeftOut) +
                              (job.m_nDotNamesLeftOut == 1 ? " name" : " names") +
                              " beginning with a period left out (--all counts them)\n");
    if (nResult == 0) {
        WriteText(stderr, "tvscan: cannot open the folder " + Utf8FromWide(strFull) + "\n");
        return 2;
    }
    return 0;
}
