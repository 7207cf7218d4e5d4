// bench_scanjson make FILE | make-ncdu FILE | make-crafted FILE | make-plain FILE | read FILE [ROUNDS] | parse FILE
//   make: writes a scan file of 1,000,000 entries (1,000 folders of 999
//         files each, names and sizes like a real tree's) through the writer.
//   make-ncdu: writes 1,000,001 entries as ncdu exports a server's tree
//         (50,000 folders of 19 files, folders' own sizes, inode numbers on
//         hard links); bench/scanjson/run has ncdu itself write it again.
//   make-crafted: one folder of 1,048,576 files whose names (80 bytes) all
//         agree in the low 32 bits of FNV-1a, as a hostile file would hold
//         them against a table hashed so; make-plain: the same with
//         ordinary names of the same length, a file of the same size.
//   read: reads it into a store three times (or ROUNDS) and prints the best MB/s, and
//         the process's peak memory during the first read against what the
//         store then holds.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/reader.h>

#include "scanjson/jsoninput.h"
#include "scanjson/scanjsonreader.h"
#include "scanjson/storejson.h"
#include "scanjson/fnvcollisions.h"

namespace {

double Seconds()
{
    LARGE_INTEGER f, t;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

int Make(const std::wstring& path)
{
    CScanStore store(L"/srv/data");
    const uint32_t nRoot = store.AddFolder(CScanStore::kNone, L"", 0);
    for (int d = 0; d < 1000; ++d) {
        const std::wstring folder = L"project-" + std::to_wstring(d);
        const uint32_t n = store.AddFolder(nRoot, folder.c_str(), folder.size());
        for (int f = 0; f < 999; ++f) {
            const std::wstring name = L"source_file_" + std::to_wstring(f) + (f % 3 ? L".cpp" : L".h");
            const uint64_t nBytes =
                (uint64_t{static_cast<unsigned>(d)} * 7919u + static_cast<unsigned>(f) * 104729u) % 2000000u;
            store.AddFile(n, name.c_str(), name.size(), nBytes, (nBytes + 4095) / 4096 * 4096);
        }
        store.EndFolder(n);
    }
    store.EndFolder(nRoot);
    store.Finish();
    std::wstring error;
    if (!WriteStoreJson(store, CScanStore::kRoot, path, error)) {
        std::fwprintf(stderr, L"%ls\n", error.c_str());
        return 1;
    }
    return 0;
}

int MakeNcdu(const std::wstring& path)
{
    FILE* pFile = ::_wfopen(path.c_str(), L"wb");
    if (!pFile)
        return 1;
    std::fprintf(pFile, "[1,2,{\"progname\":\"ncdu\",\"progver\":\"1.18\",\"timestamp\":1797422400},\n"
                        "[{\"name\":\"/srv/data\",\"asize\":4096,\"dsize\":4096,\"dev\":2049}");
    // 250 projects of 19 files and 199 folders, each folder of 19 files
    // (50,000 folders, 950,000 files): names of 9 to 22 bytes, a hard link
    // now and then.
    static const char* const kKinds[] = {".c", ".h", ".cpp", ".o", ".txt", ".json", ".png", ".log"};
    unsigned nIno = 1000;
    for (int p = 0; p < 250; ++p) {
        std::fprintf(pFile, ",\n[{\"name\":\"project-%03d\",\"asize\":4096,\"dsize\":4096}", p);
        for (int f = 0; f < 19; ++f)
            std::fprintf(pFile, ",\n{\"name\":\"notes-%d.txt\",\"asize\":%d,\"dsize\":4096}", f, 100 + f);
        for (int d = 0; d < 199; ++d) {
            std::fprintf(pFile, ",\n[{\"name\":\"module_%d\",\"asize\":4096,\"dsize\":4096}", d);
            for (int f = 0; f < 19; ++f) {
                const unsigned nBytes = (static_cast<unsigned>(p) * 7919u + static_cast<unsigned>(d) * 104729u +
                                         static_cast<unsigned>(f) * 15485863u) % 2000000u;
                const unsigned nAlloc = (nBytes + 4095u) / 4096u * 4096u;
                ++nIno;
                if (f == 7)
                    std::fprintf(pFile,
                                 ",\n{\"name\":\"linked_%d%s\",\"asize\":%u,\"dsize\":%u,\"ino\":%u,"
                                 "\"hlnkc\":true,\"nlink\":2}",
                                 f, kKinds[f % 8], nBytes, nAlloc, nIno);
                else
                    std::fprintf(pFile, ",\n{\"name\":\"source_%d_%d%s\",\"asize\":%u,\"dsize\":%u}", d, f,
                                 kKinds[(d + f) % 8], nBytes, nAlloc);
            }
            std::fputc(']', pFile);
        }
        std::fputc(']', pFile);
    }
    std::fputs("]]\n", pFile);
    return std::fclose(pFile) == 0 ? 0 : 1;
}

// One folder of 2^20 files, of the names given or of ordinary ones.
int MakeOneFolder(const std::wstring& path, bool bCrafted)
{
    constexpr int kStages = 20;
    std::vector<std::string> names;
    if (bCrafted) {
        names = scanjsontest::FnvCollidingNames(kStages);
    } else {
        names.resize(size_t{1} << kStages);
        char sz[96];
        for (size_t i = 0; i < names.size(); ++i) {
            // 80 bytes, as the crafted names.
            std::snprintf(sz, sizeof(sz),
                          "holiday-photos-%07zu-from-the-camera-card-sorted-by-day-and-place-copy-02.jpeg", i);
            names[i] = sz;
        }
    }
    FILE* pFile = ::_wfopen(path.c_str(), L"wb");
    if (!pFile)
        return 1;
    std::fprintf(pFile, "[1,2,{\"progname\":\"ncdu\",\"progver\":\"1.18\"},\n[{\"name\":\"/srv/data\"}");
    for (size_t i = 0; i < names.size(); ++i)
        std::fprintf(pFile, ",\n{\"name\":\"%s\",\"asize\":%6zu,\"dsize\":%6zu}", names[i].c_str(), i % 1000000,
                     (i % 1000000 + 4095) / 4096 * 4096 % 1000000);
    std::fputs("]]\n", pFile);
    return std::fclose(pFile) == 0 ? 0 : 1;
}

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc;
}

int Read(const std::wstring& path, int nRounds)
{
    double best = 1e9;
    uint64_t nBytes = 0;
    size_t nEntries = 0;
    for (int round = 0; round < nRounds; ++round) {
        // The peak is the process's: only the first read, before anything
        // else was as large, shows its own.
        const PROCESS_MEMORY_COUNTERS before = Memory();
        std::atomic<uint64_t> nTotal{0};
        CReadProgress progress;
        progress.pBytesTotal = &nTotal;
        std::shared_ptr<CScanStore> pStore;
        CScanJsonInfo info;
        std::wstring error;
        const double t0 = Seconds();
        if (!ReadScanJson(path, pStore, info, progress, error)) {
            std::fwprintf(stderr, L"%ls\n", error.c_str());
            return 1;
        }
        best = std::min(best, Seconds() - t0);
        nBytes = nTotal.load();
        nEntries = pStore->FolderCount() + pStore->FileCount();
        if (round == 0) {
            const PROCESS_MEMORY_COUNTERS after = Memory();
            const double nHeld = static_cast<double>(pStore->MemoryBytes());
            const double nPeak = static_cast<double>(after.PeakWorkingSetSize - before.WorkingSetSize);
            std::printf("first read: peak working set %.1f MB over the start (%.1f MB after), the store holds %.1f MB "
                        "(%.1f bytes per entry): peak %.2fx held\n",
                        nPeak / 1e6, static_cast<double>(after.WorkingSetSize - before.WorkingSetSize) / 1e6,
                        nHeld / 1e6, nHeld / static_cast<double>(nEntries), nPeak / nHeld);
        }
    }
    std::printf("read %zu entries, %.1f MB in %.3f s: %.0f MB/s\n", nEntries, nBytes / 1e6, best,
                nBytes / 1e6 / best);
    return 0;
}

// The parse alone, through the reader's own input stream, into a handler
// that keeps nothing: what is left of a read's time for the store and the
// checks.
int Parse(const std::wstring& path)
{
    double best = 1e9;
    uint64_t nBytes = 0;
    const PROCESS_MEMORY_COUNTERS before = Memory();
    for (int round = 0; round < 3; ++round) {
        CFileHandle hFile(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        LARGE_INTEGER size{};
        if (!hFile || !::GetFileSizeEx(hFile.Get(), &size))
            return 1;
        nBytes = static_cast<uint64_t>(size.QuadPart);
        const double t0 = Seconds();
        CJsonInput input(std::move(hFile), nBytes, nullptr, nullptr);
        // Keeps nothing, but tells the stream of every value, as the reader's
        // handler does (the stream stops a run of 128 KB without one).
        struct CNullHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CNullHandler> {
            CJsonInput* pInput = nullptr;
            bool Default()
            {
                pInput->MarkValue();
                return true;
            }
        } handler;
        handler.pInput = &input;
        rapidjson::Reader reader;
        if (reader.Parse<rapidjson::kParseIterativeFlag>(input, handler).IsError())
            return 1;
        best = std::min(best, Seconds() - t0);
    }
    std::printf("parsed %.1f MB in %.3f s: %.0f MB/s, peak working set %.1f MB over the start\n", nBytes / 1e6,
                best, nBytes / 1e6 / best, static_cast<double>(Memory().PeakWorkingSetSize - before.WorkingSetSize) / 1e6);
    return 0;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argc == 3 && std::wcscmp(argv[1], L"make") == 0)
        return Make(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"make-ncdu") == 0)
        return MakeNcdu(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"make-crafted") == 0)
        return MakeOneFolder(argv[2], true);
    if (argc == 3 && std::wcscmp(argv[1], L"make-plain") == 0)
        return MakeOneFolder(argv[2], false);
    if ((argc == 3 || argc == 4) && std::wcscmp(argv[1], L"read") == 0)
        return Read(argv[2], argc == 4 ? std::max(1, _wtoi(argv[3])) : 3);
    if (argc == 3 && std::wcscmp(argv[1], L"parse") == 0)
        return Parse(argv[2]);
    std::fprintf(stderr, "usage: bench_scanjson make|make-ncdu|make-crafted|make-plain|parse FILE, read FILE [ROUNDS]\n");
    return 1;
}
