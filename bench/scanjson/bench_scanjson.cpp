// bench_scanjson make FILE | read FILE
//   make: writes a scan file of 1,000,000 entries (1,000 folders of 999
//         files each, names and sizes like a real tree's) through the writer.
//   read: reads it into a store three times and prints the best MB/s.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include <rapidjson/reader.h>

#include "scanjson/jsoninput.h"
#include "scanjson/scanjsonreader.h"
#include "scanjson/storejson.h"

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
            const uint64_t nBytes = (uint64_t{static_cast<unsigned>(d)} * 7919u + static_cast<unsigned>(f) * 104729u) % 2000000u;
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

int Read(const std::wstring& path)
{
    double best = 1e9;
    uint64_t nBytes = 0;
    size_t nEntries = 0;
    for (int round = 0; round < 3; ++round) {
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
    std::printf("parsed %.1f MB in %.3f s: %.0f MB/s\n", nBytes / 1e6, best, nBytes / 1e6 / best);
    return 0;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argc == 3 && std::wcscmp(argv[1], L"make") == 0)
        return Make(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"read") == 0)
        return Read(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"parse") == 0)
        return Parse(argv[2]);
    std::fprintf(stderr, "usage: bench_scanjson make|read|parse FILE\n");
    return 1;
}
