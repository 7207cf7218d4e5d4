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
            const std::wstring fileName = name();
            pStore->AddFile(nFolder, fileName.c_str(), fileName.size(), static_cast<uint64_t>(nMade) * 37, 4096);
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
