// Expanding a folder of many sub-folders in the folder tree, against a bare
// enumeration (FindFirstFileW/FindNextFileW) of the same folder. See README.md.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foldertree/dirtreectrl.h"
#include "foldertree/folderlisting.h"
#include "foldertree/treeseams.h"
#include "framework/handles.h"
#include "support/benchclock.h"
#include "treebenchhost.h"

namespace {

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Makes d000000... below folder, then the marker, unless the marker is there.
bool EnsureFolder(const std::wstring& folder, int nSubFolders)
{
    const std::wstring marker = folder + L"\\complete.mark";
    if (Exists(marker))
        return true;
    std::printf("making %d sub-folders in %ls ...\n", nSubFolders, folder.c_str());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    wchar_t name[32];
    for (int i = 0; i < nSubFolders; ++i) {
        std::swprintf(name, 32, L"\\d%06d", i);
        if (!::CreateDirectoryW((folder + name).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    HANDLE h = ::CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(h);
    return true;
}

// (a) The bare enumeration: the sub-folders counted, nothing else.
int CountSubFolders(const std::wstring& folder)
{
    WIN32_FIND_DATAW fd{};
    CFindHandle hFind(::FindFirstFileW((folder + L"\\*.*").c_str(), &fd));
    if (!hFind)
        return -1;
    int n = 0;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::wcscmp(fd.cFileName, L".") &&
            std::wcscmp(fd.cFileName, L".."))
            ++n;
    } while (::FindNextFileW(hFind.Get(), &fd));
    return n;
}

using CHost = CTreeBenchHost;

struct Queries {
    int nLists = 0, nProbes = 0, nIcons = 0;
};

struct Figures {
    double bare = 1e9, list = 1e9, expand = 1e9, settled = 1e9, redraw = 1e9, select = 1e9, reselect = 1e9;
    Queries expandQueries;
    bool ok = true;
};

Figures Measure(const std::wstring& folder, int nSubFolders, int nRounds)
{
    Figures fig;
    const std::wstring name = folder.substr(folder.rfind(L'\\') + 1);
    const std::wstring parent = folder.substr(0, folder.rfind(L'\\') + 1);
    Queries queries;
    const auto observer = treeseams::QueryObserverHook().Install(
        [&](treeseams::TreeQuery q, const std::wstring&) {
            (q == treeseams::TreeQuery::ListBranch ? queries.nLists
             : q == treeseams::TreeQuery::ProbeSubFolders ? queries.nProbes : queries.nIcons)++;
        });
    CountSubFolders(folder); // warm the cache
    for (int round = 0; round < nRounds; ++round) {
        double t = Now();
        const int n = CountSubFolders(folder);
        fig.bare = std::min(fig.bare, Now() - t);
        // The tree's own listing and sort of the same folder.
        t = Now();
        const size_t nListed = ReadSubFolderNames(folder).size();
        fig.list = std::min(fig.list, Now() - t);
        if (n != nSubFolders || nListed != static_cast<size_t>(nSubFolders)) {
            std::printf("  %ls holds %d sub-folders, not %d\n", folder.c_str(), n, nSubFolders);
            fig.ok = false;
        }

        // (b) The "+" of the folder's item: expand and draw.
        {
            auto host = std::make_unique<CHost>();
            host->m_tree.SelectPath(parent);
            HTREEITEM hItem = host->FindChild(host->m_tree.GetSelectedItem(), name);
            if (!hItem) {
                std::printf("  %ls not in the tree\n", folder.c_str());
                fig.ok = false;
                break;
            }
            host->Draw();
            host->Settle();
            queries = Queries{};
            t = Now();
            host->m_tree.Expand(hItem, TVE_EXPAND);
            host->Draw();
            fig.expand = std::min(fig.expand, Now() - t);
            // The buttons and icons of the rows drawn settle from the message loop.
            host->Settle();
            fig.settled = std::min(fig.settled, Now() - t);
            // A drawing of the same rows with every value known: the tree's own cost.
            t = Now();
            host->Draw();
            fig.redraw = std::min(fig.redraw, Now() - t);
            fig.expandQueries = queries;
            if (host->CountChildren(hItem) != static_cast<size_t>(nSubFolders))
                fig.ok = false;
        }
        // (c) The path bar's road on a fresh tree: SelectPath walks from the
        // drive down, reading each folder on the way, then draws.
        {
            auto host = std::make_unique<CHost>();
            host->Draw();
            t = Now();
            host->m_tree.SelectPath(folder);
            host->Draw();
            fig.select = std::min(fig.select, Now() - t);
            // (d) The same again: every folder on the way, the big one too,
            // is dropped and read afresh.
            t = Now();
            host->m_tree.SelectPath(folder);
            host->Draw();
            fig.reselect = std::min(fig.reselect, Now() - t);
        }
    }
    return fig;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::CoInitialize(nullptr);
    const int nRounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
    std::wstring base = argc > 2 ? argv[2] : L"C:\\";
    if (base.back() != L'\\')
        base += L'\\';
    const struct {
        std::wstring folder;
        int n;
    } cases[] = {{base + L"tvbench2k", 2000}, {base + L"tvbench20k", 20000}};

    std::printf("%-22s %8s %9s %9s %9s %6s %9s %9s %9s %9s %9s %7s %6s\n", "folder", "children", "bare s",
                "list s", "expand s", "ratio", "us/child", "settled s", "redraw s", "select s", "again s", "probes", "icons");
    double perChild[2] = {0, 0};
    int i = 0;
    bool ok = true;
    for (const auto& c : cases) {
        if (!EnsureFolder(c.folder, c.n)) {
            std::printf("cannot make %ls\n", c.folder.c_str());
            return 2;
        }
        const Figures fig = Measure(c.folder, c.n, nRounds);
        ok = ok && fig.ok;
        perChild[i] = fig.expand / c.n * 1e6;
        std::printf("%-22ls %8d %9.4f %9.4f %9.4f %6.2f %9.2f %9.4f %9.4f %9.4f %9.4f %7d %6d\n", c.folder.c_str(),
                    c.n, fig.bare, fig.list, fig.expand, fig.expand / fig.bare, perChild[i], fig.settled, fig.redraw, fig.select,
                    fig.reselect,
                    fig.expandQueries.nProbes, fig.expandQueries.nIcons);
        ++i;
    }
    std::printf("per child, 20,000 against 2,000: %.2f (goal: at most 1)\n", perChild[1] / perChild[0]);
    ::CoUninitialize();
    return ok ? 0 : 1;
}
