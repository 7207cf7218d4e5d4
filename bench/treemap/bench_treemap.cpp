// The treemap's costs at 1,200 x 400 pixels, on stores fed directly (no
// disk):
// 1. nested folders of 10,000, 100,000 and 1,000,000 files, sizes spread
//    over nine orders of magnitude (a few of size zero): layout and rendering
//    (Build) in rounds, the bytes the map keeps, and 10,000 hit tests at
//    random pixels;
// 2. the two shapes that break naive code: one folder of 100,000 files and a
//    branch 10,000 folders deep.
// Usage: bench_treemap [rounds]
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scanstore/folderfiles.h"
#include "scanstore/scanstore.h"
#include "support/benchclock.h"
#include "treemap/treemap.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 400;
constexpr size_t kLookups = 10000;

const COLORREF kPalette[] = {RGB(0, 0, 255),   RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 255, 255),
                             RGB(255, 0, 255), RGB(255, 255, 0), RGB(150, 150, 255), RGB(255, 150, 150),
                             RGB(150, 255, 150), RGB(150, 255, 255), RGB(255, 150, 255), RGB(255, 255, 150),
                             RGB(255, 255, 255)};

// Fills a store with about nFiles files below its root: each folder holds 1
// to 40 files of its own and splits what is left of its share among 2 to 8
// sub-folders. Sizes: log-uniform from 1 byte to 4 GB, one in fifty zero.
class CTreeMaker {
public:
    explicit CTreeMaker(uint32_t nSeed) : m_random(nSeed) {}

    std::unique_ptr<CScanStore> Make(size_t nFiles)
    {
        auto pStore = std::make_unique<CScanStore>(L"C:\\synthetic");
        m_pStore = pStore.get();
        const uint32_t nRoot = pStore->AddFolder(CScanStore::kNone, L"", 0);
        Fill(nRoot, nFiles, 0);
        pStore->EndFolder(nRoot);
        pStore->Finish();
        return pStore;
    }

private:
    void Fill(uint32_t nFolder, size_t nBudget, int depth)
    {
        const size_t nOwn = std::min(nBudget, static_cast<size_t>(Between(1, 40)));
        for (size_t i = 0; i < nOwn; ++i)
            AddFile(nFolder);
        size_t nLeft = nBudget - nOwn;
        if (nLeft == 0)
            return;
        // Past a few levels the shares stop splitting: the depth stays bounded.
        const int nChildren = depth > 12 ? 1 : Between(2, 8);
        for (int c = 0; c < nChildren && nLeft > 0; ++c) {
            const size_t nShare =
                c + 1 == nChildren ? nLeft : std::max<size_t>(1, nLeft * static_cast<size_t>(Between(1, 100)) / 250);
            const uint32_t nSub = m_pStore->AddFolder(nFolder, L"d", 1);
            Fill(nSub, std::min(nShare, nLeft), depth + 1);
            m_pStore->EndFolder(nSub);
            nLeft -= std::min(nShare, nLeft);
        }
    }

    void AddFile(uint32_t nFolder)
    {
        uint64_t nBytes = 0;
        if (Between(1, 50) != 1)
            nBytes = static_cast<uint64_t>(std::exp(m_logSize(m_random)));
        m_pStore->AddFile(nFolder, L"f", 1, nBytes, (nBytes + 4095) / 4096 * 4096);
    }

    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    std::mt19937 m_random;
    std::uniform_real_distribution<double> m_logSize{0.0, std::log(4e9)};
    CScanStore* m_pStore = nullptr;
};

std::unique_ptr<CScanStore> OneBigFolder(size_t nFiles)
{
    auto pStore = std::make_unique<CScanStore>(L"C:\\big");
    const uint32_t nRoot = pStore->AddFolder(CScanStore::kNone, L"", 0);
    for (size_t i = 0; i < nFiles; ++i)
        pStore->AddFile(nRoot, L"f", 1, 1 + (i * 7919) % 100000, 4096);
    pStore->EndFolder(nRoot);
    pStore->Finish();
    return pStore;
}

std::unique_ptr<CScanStore> DeepBranch(size_t nLevels)
{
    auto pStore = std::make_unique<CScanStore>(L"C:\\deep");
    std::vector<uint32_t> chain{pStore->AddFolder(CScanStore::kNone, L"", 0)};
    for (size_t i = 0; i < nLevels; ++i) {
        pStore->AddFile(chain.back(), L"f", 1, 1000 + i, 4096);
        chain.push_back(pStore->AddFolder(chain.back(), L"d", 1));
    }
    pStore->AddFile(chain.back(), L"f", 1, 5000, 4096);
    for (size_t i = chain.size(); i-- > 0;)
        pStore->EndFolder(chain[i]);
    pStore->Finish();
    return pStore;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Measure(const char* pszWhat, const CScanStore& store, int nRounds)
{
    const double t0 = Now();
    const CFolderFiles files(store);
    const double tFiles = Now() - t0;
    std::vector<uint8_t> colours(store.FileCount());
    std::mt19937 random(3);
    for (uint8_t& c : colours)
        c = static_cast<uint8_t>(random() % (sizeof(kPalette) / sizeof(kPalette[0])));

    CTreemap map;
    // The first Build allocates the map's lists; the rounds after it reuse
    // them, as a rebuild at each resize of the window does.
    std::vector<double> times;
    double first = 0;
    for (int i = 0; i <= nRounds; ++i) {
        const double t = Now();
        map.Build(store, files, CScanStore::kRoot, kWidth, kHeight, false, colours.data(), kPalette,
                  sizeof(kPalette) / sizeof(kPalette[0]));
        const double seconds = Now() - t;
        if (i == 0)
            first = seconds;
        else
            times.push_back(seconds);
    }

    // The same layout into one pixel: what the tiles cost without the pixels.
    std::vector<double> layoutTimes;
    CTreemap tiny;
    for (int i = 0; i <= nRounds; ++i) {
        const double t = Now();
        tiny.Build(store, files, CScanStore::kRoot, 1, 1, false, colours.data(), kPalette,
                   sizeof(kPalette) / sizeof(kPalette[0]));
        if (i > 0)
            layoutTimes.push_back(Now() - t);
    }

    size_t nWithPixels = 0;
    for (uint32_t f = 0; f < store.FileCount(); ++f) {
        RECT rc;
        if (map.FileRect(f, rc) && rc.right > rc.left && rc.bottom > rc.top)
            ++nWithPixels;
    }
    std::vector<POINT> points(kLookups);
    for (POINT& pt : points)
        pt = POINT{static_cast<LONG>(random() % kWidth), static_cast<LONG>(random() % kHeight)};
    size_t nHits = 0;
    const double tLookups = Now();
    for (const POINT& pt : points)
        nHits += map.FileAt(pt.x, pt.y) != CTreemap::kNone;
    const double lookups = Now() - tLookups;

    std::printf("%s: %zu files, %zu folders (grouping by folder %.1f ms, not counted)\n", pszWhat,
                store.FileCount(), store.FolderCount(), tFiles * 1000);
    std::printf("  layout + render: first %.1f ms; then median %.1f ms, best %.1f ms, worst %.1f ms (%d rounds)\n",
                first * 1000, Median(times) * 1000, *std::min_element(times.begin(), times.end()) * 1000,
                *std::max_element(times.begin(), times.end()) * 1000, nRounds);
    std::printf("  the same into 1 x 1 pixels (tiles without pixels): median %.1f ms\n", Median(layoutTimes) * 1000);
    std::printf("  kept: %.2f MB (%.1f bytes per file of the store); %zu files own a pixel\n",
                map.MemoryBytes() / 1048576.0,
                static_cast<double>(map.MemoryBytes()) / static_cast<double>(std::max<size_t>(1, store.FileCount())),
                nWithPixels);
    std::printf("  %zu FileAt lookups: %.3f ms, %.1f ns each (%zu on a tile)\n", kLookups, lookups * 1000,
                lookups * 1e9 / kLookups, nHits);
}

} // namespace

int main(int argc, char** argv)
{
    const int nRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("treemap of %d x %d pixels\n\n", kWidth, kHeight);
    for (const size_t nFiles : {size_t{10000}, size_t{100000}, size_t{1000000}}) {
        const double t0 = Now();
        const auto pStore = CTreeMaker(11).Make(nFiles);
        std::printf("(store of %zu files fed in %.2f s)\n", nFiles, Now() - t0);
        Measure("nested folders", *pStore, nRounds);
        std::printf("\n");
    }
    Measure("one folder of 100,000 files", *OneBigFolder(100000), nRounds);
    std::printf("\n");
    Measure("a branch 10,000 folders deep", *DeepBranch(10000), nRounds);
    return 0;
}
