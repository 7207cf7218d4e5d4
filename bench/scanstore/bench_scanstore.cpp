// The scan store's costs:
// 1. bytes per entry of a store of 1,000,000 entries (folders of 20 files,
//    names of 8 to 24 characters) fed directly, with no disk: the store's own
//    count and the process's private bytes before and after;
// 2. on a real folder: the walker without and with a store, in alternated
//    rounds, and the bytes per entry of the store that walk filled.
// Usage: bench_scanstore [folder] [rounds]
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scan/dirwalker.h"
#include "scan/threaddata.h"
#include "scanstore/scanstore.h"
#include "scanstore/filetypes.h"
#include "scanstore/folderfiles.h"
#include "scanstore/largestfiles.h"
#include "scanstore/storerows.h"
#include "support/benchclock.h"

namespace {

size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc));
    return pmc.PrivateUsage;
}

void Synthetic(size_t nEntries)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(8, 24), letter(0, 25);
    const auto name = [&] {
        std::wstring text(static_cast<size_t>(length(random)), L'a');
        for (wchar_t& ch : text)
            ch = static_cast<wchar_t>(L'a' + letter(random));
        return text;
    };
    // File names end in one of 40 extensions, within the same 8 to 24
    // characters: the file types view has kinds to count.
    std::uniform_int_distribution<int> kind(0, 39);
    const auto fileName = [&] {
        std::wstring text = name();
        const int nKind = kind(random);
        text.resize(text.size() - 4);
        text += L'.';
        text += static_cast<wchar_t>(L'a' + nKind % 26);
        text += static_cast<wchar_t>(L'a' + nKind / 26);
        text += L'x';
        return text;
    };
    const size_t before = PrivateBytes();
    const double t0 = Now();
    auto pStore = std::make_unique<CScanStore>(L"C:\\synthetic");
    const uint32_t nRoot = pStore->AddFolder(CScanStore::kNone, L"", 0);
    size_t nMade = 1;
    while (nMade < nEntries) {
        const std::wstring folderName = name();
        const uint32_t nFolder = pStore->AddFolder(nRoot, folderName.c_str(), folderName.size());
        ++nMade;
        for (int f = 0; f < 20 && nMade < nEntries; ++f, ++nMade) {
            const std::wstring file = fileName();
            pStore->AddFile(nFolder, file.c_str(), file.size(), static_cast<uint64_t>(nMade) * 37, 4096);
        }
        pStore->EndFolder(nFolder);
    }
    pStore->EndFolder(nRoot);
    pStore->Finish();
    const double seconds = Now() - t0;
    const size_t after = PrivateBytes();
    const size_t n = pStore->FolderCount() + pStore->FileCount();
    std::printf("fed directly: %zu entries (%zu folders, %zu files) in %.2f s\n", n, pStore->FolderCount(),
                pStore->FileCount(), seconds);
    std::printf("  store's own count: %.1f bytes per entry (%.1f MB)\n",
                static_cast<double>(pStore->MemoryBytes()) / static_cast<double>(n), pStore->MemoryBytes() / 1048576.0);
    // Wine answers 0 for the private bytes; Windows gives the real figure.
    if (after > before)
        std::printf("  process private bytes: +%.1f MB, %.1f bytes per entry\n", (after - before) / 1048576.0,
                    static_cast<double>(after - before) / static_cast<double>(n));
    const double tRows = Now();
    const std::vector<CStoreRow> rows = StoreRows(*pStore, CScanStore::kRoot);
    std::printf("  rows of its root (%zu sub-folders): %.1f ms\n", rows.size() - 3, (Now() - tRows) * 1000);

    // The two views of the folder's files, as the program makes them when
    // the folder is shown: the files grouped by folder (once per store),
    // the types and the 1,000 largest.
    const double tGroup = Now();
    const CFolderFiles grouped(*pStore);
    const double tTypes = Now();
    const CFileTypes types = CountFileTypes(*pStore, grouped, CScanStore::kRoot, false, 12);
    const double tLargest = Now();
    const std::vector<CLargeFile> largest = LargestFiles(*pStore, grouped, CScanStore::kRoot, false, 1000);
    const double tEnd = Now();
    std::printf("  views of its %zu files: grouped by folder %.1f ms, %zu file types %.1f ms, "
                "%zu largest files %.1f ms: %.1f ms in all (goal 200 ms)\n",
                pStore->FileCount(), (tTypes - tGroup) * 1000, types.types.size(), (tLargest - tTypes) * 1000,
                largest.size(), (tEnd - tLargest) * 1000, (tEnd - tGroup) * 1000);

    // F5 on one of its folders: a walk of 20 files spliced in, which looks
    // for the folder's old own files among all of the store's files.
    const uint32_t nFirst = pStore->GetFolder(CScanStore::kRoot).nFirstChild;
    CScanStore fresh(pStore->FolderPath(nFirst));
    const uint32_t nFreshRoot = fresh.AddFolder(CScanStore::kNone, L"", 0);
    for (int f = 0; f < 20; ++f) {
        const std::wstring file = fileName();
        fresh.AddFile(nFreshRoot, file.c_str(), file.size(), 1000, 4096);
    }
    fresh.EndFolder(nFreshRoot);
    fresh.Finish();
    // The first splice grows the store's arrays, which Finish left without
    // spare room; the second finds room and costs the splice alone.
    for (const char* pszWhich : {"first", "second"}) {
        const double tSplice = Now();
        pStore->ReplaceBranch(nFirst, fresh);
        std::printf("  a folder of 20 files walked again and spliced in, the %s time: %.1f ms\n", pszWhich,
                    (Now() - tSplice) * 1000);
    }
}

int CountRow(const wchar_t*, CThreadData*)
{
    return 1;
}

double Walk(const std::wstring& folder, std::shared_ptr<CScanStore> pStore)
{
    CThreadData job;
    job.m_strPath = folder;
    job.m_pfnRowCallback = &CountRow;
    job.m_bWarnEachUnreadable = FALSE;
    job.m_pStore = std::move(pStore);
    CDirWalker walker;
    const double t0 = Now();
    walker.Run(job);
    return Now() - t0;
}

} // namespace

int main()
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    const std::wstring folder = argc > 1 ? argv[1] : L"";
    const int nRounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
    ::LocalFree(argv);

    Synthetic(1000000);
    if (folder.empty())
        return 0;

    std::printf("\nwalks of %ls, alternated (the first, a warm-up, not counted)\n", folder.c_str());
    Walk(folder, nullptr);
    std::vector<double> plain, stored;
    std::shared_ptr<CScanStore> pLast;
    for (int i = 0; i < nRounds; ++i) {
        plain.push_back(Walk(folder, nullptr));
        pLast = std::make_shared<CScanStore>(folder);
        stored.push_back(Walk(folder, pLast));
        std::printf("  round %d: without a store %.3f s, with one %.3f s (%.3fx)\n", i + 1, plain.back(),
                    stored.back(), stored.back() / plain.back());
    }
    std::sort(plain.begin(), plain.end());
    std::sort(stored.begin(), stored.end());
    const double medianPlain = plain[plain.size() / 2], medianStored = stored[stored.size() / 2];
    const size_t n = pLast->FolderCount() + pLast->FileCount();
    std::printf("median: without %.3f s, with %.3f s: %.3fx (goal at most 1.10x)\n", medianPlain, medianStored,
                medianStored / medianPlain);
    std::printf("the walk's store: %zu entries, %.1f bytes per entry (goal at most 40)\n", n,
                static_cast<double>(pLast->MemoryBytes()) / static_cast<double>(n));
    return 0;
}
