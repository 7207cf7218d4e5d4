// Selecting a folder deep inside a chain of folders in the folder tree: one
// kept inside a scan read from a file (the tree's branches come from the
// store, as in the program), and one on disk. See README.md.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foldertree/dirtreectrl.h"
#include "foldertree/dirtreeview.h"
#include "model/diskmodel.h"
#include "support/benchclock.h"
#include "treebenchhost.h"

namespace {

// A shown window with the tree filling it, as the program's left pane, its
// branches taken from the kept scans of a disk model, as the tree view takes them.
class CDeepHost : public CTreeBenchHost {
public:
    explicit CDeepHost(CDiskModel& model)
    {
        m_tree.SetKnownBranchSource([&model](const std::wstring& path, std::vector<CKnownSubFolder>& subFolders) {
            return KnownSubFoldersOf(model, path, subFolders);
        });
    }
};

// A chain "d\d\d..." nDepth folders below the root, one file in each.
std::shared_ptr<CScanStore> DeepStore(int nDepth)
{
    auto pStore = std::make_shared<CScanStore>(L"/r");
    std::vector<uint32_t> chain;
    chain.push_back(pStore->AddFolder(CScanStore::kNone, L"/r", 2));
    for (int i = 0; i < nDepth; ++i) {
        pStore->AddFile(chain.back(), L"f", 1, 100, 4096);
        chain.push_back(pStore->AddFolder(chain.back(), L"d", 1));
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        pStore->EndFolder(*it);
    pStore->Finish();
    return pStore;
}

std::wstring DeepPath(std::wstring root, int nDepth)
{
    root.reserve(root.size() + 2 * static_cast<size_t>(nDepth));
    for (int i = 0; i < nDepth; ++i)
        root += L"\\d";
    return root;
}

struct Figures {
    double select = 1e9, again = 1e9, step = 1e9;
    double held = 0; // the longest the interface thread was held at once
    bool ok = true;
};

// SelectPath, and for a deep path on disk the walk that follows when its
// folders have been read on a worker: the longest the interface thread was
// held at once (the call, or one turn of the message loop) goes to held.
bool Select(CDirTreeCtrl& tree, const std::wstring& path, double& held)
{
    double t = Now();
    const bool ok = tree.SelectPath(path) != FALSE;
    held = std::max(held, Now() - t);
    while (tree.IsReadingWay()) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        t = Now();
        ::DispatchMessageW(&msg);
        held = std::max(held, Now() - t);
    }
    return ok;
}

// fresh: SelectPath on a fresh tree; again: the same path once more (every
// folder on the way re-read); step: from the folder above it, as a
// double-click on its row in the list opens it.
Figures Measure(const std::wstring& root, const std::wstring& strDeep, const std::wstring& strAbove,
                CDiskModel* pModel, int nRounds)
{
    Figures fig;
    CDiskModel none;
    for (int round = 0; round < nRounds; ++round) {
        auto host = std::make_unique<CDeepHost>(pModel ? *pModel : none);
        CDirTreeCtrl& tree = host->m_tree;
        if (pModel)
            tree.AddScanRoot(L"/r", root);
        host->Draw();
        double t = Now();
        fig.ok = fig.ok && Select(tree, strDeep, fig.held);
        host->Draw();
        fig.select = std::min(fig.select, Now() - t);
        t = Now();
        fig.ok = fig.ok && Select(tree, strDeep, fig.held);
        host->Draw();
        fig.again = std::min(fig.again, Now() - t);
        fig.ok = fig.ok && Select(tree, strAbove, fig.held);
        t = Now();
        fig.ok = fig.ok && Select(tree, strDeep, fig.held);
        host->Draw();
        fig.step = std::min(fig.step, Now() - t);
        fig.ok = fig.ok && tree.GetItemPath(tree.GetSelectedItem()) == strDeep + L"\\";
    }
    return fig;
}

void Print(const wchar_t* pszWhat, int nDepth, const Figures& fig)
{
    std::printf("%-10ls %7d %10.4f %10.4f %10.4f %10.4f %s\n", pszWhat, nDepth, fig.select, fig.again, fig.step,
                fig.held, fig.ok ? "" : "FAILED");
}

// Expand-all (the numpad's *) of a scan root over a chain nDepth deep: the
// time until the whole branch shows, the longest the interface thread was
// held at once (the key, or one turn of the message loop), and the turns.
void MeasureExpandAll(int nDepth)
{
    CDiskModel model;
    const std::wstring root = model.KeepOpened(DeepStore(nDepth), FILETIME{}, CScanOrigin{L"deep.json", L"/r", L'/', L"/r"});
    auto host = std::make_unique<CDeepHost>(model);
    host->m_tree.AddScanRoot(L"/r", root);
    host->m_tree.SelectPath(root);
    const double tStart = Now();
    host->m_tree.SendMessage(WM_KEYDOWN, VK_MULTIPLY, 0);
    double longest = Now() - tStart;
    int nTurns = 0;
    while (host->m_tree.IsExpandingAll()) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        const double t = Now();
        ::DispatchMessageW(&msg);
        longest = std::max(longest, Now() - t);
        ++nTurns;
    }
    host->Draw();
    std::printf("%-10s %7d %10.3f %10.4f %10d\n", "expand all", nDepth, Now() - tStart, longest, nTurns);
}

// nDepth folders "d" below folder, made one by one (long paths through \\?\),
// unless folder.depth (a text file beside it) says that many are there
// already. Under Wine a path whose host path passes the host's limit (4,096
// bytes: about 2,000 levels of "d/") cannot be made through Wine at all:
// README.md says how to make such a chain from the Linux side.
bool EnsureDiskChain(const std::wstring& folder, int nDepth)
{
    const std::wstring mark = folder + L".depth";
    if (FILE* pMark = _wfopen(mark.c_str(), L"r")) {
        int nMade = 0;
        const bool bRead = std::fscanf(pMark, "%d", &nMade) == 1;
        std::fclose(pMark);
        if (bRead && nMade >= nDepth)
            return true;
    }
    std::wstring path = L"\\\\?\\" + folder;
    ::CreateDirectoryW(path.c_str(), nullptr);
    for (int i = 0; i < nDepth; ++i) {
        path += L"\\d";
        if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    if (FILE* pMark = _wfopen(mark.c_str(), L"w")) {
        std::fprintf(pMark, "%d\n", nDepth);
        std::fclose(pMark);
    }
    return true;
}

} // namespace

// Deeper chains are timed for expand-all only: the walk's round trips
// (select, select again, up and down) would delete and rebuild them thrice.
constexpr int kMaxSelectDepth = 20000;

int wmain(int argc, wchar_t** argv)
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::CoInitialize(nullptr);
    const int nRounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
    std::vector<int> depths;
    for (int i = 2; i < argc; ++i)
        depths.push_back(_wtoi(argv[i]));
    if (depths.empty())
        depths = {100, 1000, 10000};
    bool ok = true;
    std::printf("%-10s %7s %10s %10s %10s %10s\n", "where", "depth", "select s", "again s", "step s", "held s");
    for (const int nDepth : depths) {
        if (nDepth > kMaxSelectDepth)
            continue;
        CDiskModel model;
        const std::wstring root = model.KeepOpened(DeepStore(nDepth), FILETIME{}, CScanOrigin{L"deep.json", L"/r", L'/', L"/r"});
        const Figures fig = Measure(root, DeepPath(root, nDepth), DeepPath(root, nDepth - 1), &model, nRounds);
        Print(L"scan file", nDepth, fig);
        ok = ok && fig.ok;
    }
    std::printf("%-10s %7s %10s %10s %10s\n", "", "depth", "total s", "longest s", "turns");
    for (const int nDepth : depths)
        MeasureExpandAll(nDepth);
    // On disk a path stays within the 32,767 characters of the system.
    const std::wstring disk = L"C:\\tvbench-deep";
    for (const int nDepth : depths) {
        if (2 * nDepth + 32 > 32767)
            continue;
        if (!EnsureDiskChain(disk, nDepth)) {
            std::printf("cannot make %d folders below %ls\n", nDepth, disk.c_str());
            return 2;
        }
        const Figures fig = Measure(L"", DeepPath(disk, nDepth), DeepPath(disk, nDepth - 1), nullptr, nRounds);
        Print(L"disk", nDepth, fig);
        ok = ok && fig.ok;
    }
    ::CoUninitialize();
    return ok ? 0 : 1;
}
