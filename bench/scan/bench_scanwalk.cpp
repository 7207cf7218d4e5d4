// Scan walker benchmark: makes (once) a tree of 200,000 files in 20,220
// folders and times every walker form on it, side by side, in one run.
// Usage: bench_scanwalk <folder> [rounds]   (see README.md)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "benchwalkers.h"
#include "scan/dirwalker.h"
#include "scan/threaddata.h"
#include "support/benchclock.h"

namespace {

// 20 top folders, each with 10 mid folders, each with 100 leaves holding 10 files, make 20 + 200 +
// 20,000 = 20,220 folders and 200,000 files.
constexpr int kTop = 20, kMid = 10, kLeaves = 100, kFilesPerLeaf = 10;

// One row as the walker reports it. operator== compares every field, so the forms' outputs can be
// checked for equality.
struct Row {
    std::wstring name;
    DWORD nSubDirs, nFiles;
    ULONGLONG nSize;
    ERowKind nKind;
    bool operator==(const Row& o) const
    {
        return name == o.name && nSubDirs == o.nSubDirs && nFiles == o.nFiles && nSize == o.nSize &&
               nKind == o.nKind;
    }
};

// A job whose row callback records each row in rows instead of showing it, and returns 1 for every
// row.
class CBenchJob : public CThreadData {
public:
    explicit CBenchJob(const std::wstring& path)
    {
        m_strPath = path;
        m_pfnRowCallback = [](const wchar_t* pszName, CThreadData* pJob) {
            // The callback casts the CThreadData pointer back to CBenchJob. This holds only while
            // the walker passes this same job.
            auto* self = static_cast<CBenchJob*>(pJob);
            Row row{pszName, pJob->m_nSubDirs, pJob->m_nFiles, pJob->m_nSize, pJob->m_nRowKind};
            // Separator rows have their counts zeroed, so leftover counter values at the separator
            // cannot make two forms compare as different.
            if (row.nKind == RK_SEPARATOR)
                row.nSubDirs = row.nFiles = 0, row.nSize = 0;
            self->rows.push_back(row);
            return 1;
        };
    }
    std::vector<Row> rows;
};

// Creates or truncates the file and sets its length to cb by moving the file pointer and calling
// SetEndOfFile, with no data written. Only the create is checked.
bool MakeFile(const std::wstring& path, DWORD cb)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER li;
    li.QuadPart = cb;
    ::SetFilePointerEx(h, li, nullptr, FILE_BEGIN);
    ::SetEndOfFile(h);
    ::CloseHandle(h);
    return true;
}

// root\gNN\hN\lNN\fN: 20 + 200 + 20,000 folders, 10 files in each leaf.
bool MakeTree(const std::wstring& root)
{
    // complete.mark is written last, so its presence means an earlier run finished. A tree left
    // half made is filled in on the next run: existing folders only make CreateDirectoryW fail,
    // and MakeFile uses CREATE_ALWAYS.
    if (::GetFileAttributesW((root + L"\\complete.mark").c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    std::printf("making the tree under %ls ...\n", root.c_str());
    ::CreateDirectoryW(root.c_str(), nullptr);
    wchar_t name[64];
    for (int g = 0; g < kTop; ++g) {
        std::swprintf(name, 64, L"\\g%02d", g);
        const std::wstring gp = root + name;
        ::CreateDirectoryW(gp.c_str(), nullptr);
        for (int h = 0; h < kMid; ++h) {
            std::swprintf(name, 64, L"\\h%d", h);
            const std::wstring hp = gp + name;
            ::CreateDirectoryW(hp.c_str(), nullptr);
            for (int l = 0; l < kLeaves; ++l) {
                std::swprintf(name, 64, L"\\l%02d", l);
                const std::wstring lp = hp + name;
                ::CreateDirectoryW(lp.c_str(), nullptr);
                for (int f = 0; f < kFilesPerLeaf; ++f) {
                    std::swprintf(name, 64, L"\\file%04d.dat", f);
                    // Sizes fall in 0..499 bytes. For g=1, h=2, l=3, f=4 the size is (7 + 6 + 3 +
                    // 44) % 500 = 60 bytes.
                    if (!MakeFile(lp + name, static_cast<DWORD>((g * 7 + h * 3 + l + f * 11) % 500)))
                        return false;
                }
            }
        }
    }
    return MakeFile(root + L"\\complete.mark", 1);
}

// One walker variant, with its time for each round and the rows of its last round.
struct Form {
    const char* name;
    std::function<int(CBenchJob&)> walk;
    std::vector<double> seconds;
    std::vector<Row> rows;
};

} // namespace

int main()
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_scanwalk <folder> [rounds]\n");
        return 1;
    }
    const std::wstring root = argv[1];
    // _wtoi gives 0 for text that is not a number, and max raises that to 1. This keeps the timing
    // vectors non-empty for min_element.
    const int nRounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
    if (!MakeTree(root)) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }

    std::vector<Form> forms;
    // The order matters: forms[0] is the reference for the row comparison, and forms[5] is the "vs
    // find" baseline.
    forms.push_back({"original (recursive, 616 B, wait per query)",
                     [](CBenchJob& j) { return benchwalk::RecursiveNativeWalk(j, 616, true); }, {}, {}});
    forms.push_back({"recursive, 64 KiB, wait per query",
                     [](CBenchJob& j) { return benchwalk::RecursiveNativeWalk(j, 64 * 1024, true); }, {}, {}});
    forms.push_back({"recursive, 64 KiB, no wait",
                     [](CBenchJob& j) { return benchwalk::RecursiveNativeWalk(j, 64 * 1024, false); }, {}, {}});
    forms.push_back({"shipped CDirWalker, 616 B",
                     [](CBenchJob& j) { CDirWalker w(616); return w.Run(j); }, {}, {}});
    forms.push_back({"shipped CDirWalker (64 KiB per level)",
                     [](CBenchJob& j) { CDirWalker w; return w.Run(j); }, {}, {}});
    forms.push_back({"FindFirstFileExW (basic, large fetch)",
                     [](CBenchJob& j) { return benchwalk::FindFirstWalk(j); }, {}, {}});
    std::vector<double> rawSeconds;

    // Warm the cache once, and count the entries every form enumerates.
    const unsigned long long nEntries = benchwalk::RawNativeCount(root);
    std::printf("entries below the folder: %llu\n", nEntries);

    // Each round runs every form once on a new job, then the count-only loop. rows is moved in
    // each round, so only the last round's rows are kept.
    for (int round = 0; round < nRounds; ++round) {
        for (Form& form : forms) {
            CBenchJob job(root);
            const double t0 = Now();
            form.walk(job);
            form.seconds.push_back(Now() - t0);
            form.rows = std::move(job.rows);
        }
        const double t0 = Now();
        benchwalk::RawNativeCount(root);
        rawSeconds.push_back(Now() - t0);
    }

    // Best means the smallest time over the rounds.
    const auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const double raw = best(rawSeconds);
    const double find = best(forms[5].seconds);
    std::printf("\n%-46s %9s %12s %9s %9s  %s\n", "form (best of rounds)", "seconds", "entries/s",
                "vs raw", "vs find", "rows");
    for (const Form& form : forms) {
        const double s = best(form.seconds);
        // "identical" means the same rows in the same order as forms[0]. Form 0 is always compared
        // with itself.
        std::printf("%-46s %9.2f %12.0f %8.2fx %8.2fx  %s\n", form.name, s, nEntries / s, s / raw,
                    s / find, form.rows == forms[0].rows ? "identical" : "DIFFERENT");
    }
    std::printf("%-46s %9.2f %12.0f %8.2fx %8.2fx  %s\n", "raw native loop (64 KiB, count only)", raw,
                nEntries / raw, 1.0, raw / find, "-");
    // Three of the rows are not sub-folders, so they are subtracted from the count.
    std::printf("\nrows: %zu (sub-folders %zu)\n", forms[0].rows.size(), forms[0].rows.size() - 3);
    ::LocalFree(argv);
    return 0;
}
