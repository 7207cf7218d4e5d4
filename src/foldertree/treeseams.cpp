/*
 * Keeps the tree's replaceable points in function-local statics built at first use, and sends each
 * query report to the collector active on the calling thread, or else to the observer hook.
 */
#include "foldertree/treeseams.h"

#include "base/relativeopen.h"

namespace treeseams {

CHook<QueryObserverFn>& QueryObserverHook()
{
    static CHook<QueryObserverFn> s_hook;
    return s_hook;
}

namespace {
thread_local CQueryCollector::Reports* t_pCollected = nullptr;
} // namespace

void ReportQuery(TreeQuery query, const std::wstring& path)
{
    if (t_pCollected)
        t_pCollected->emplace_back(query, path);
    else
        QueryObserverHook()(query, path);
}

// Collectors nest per thread: each saves the one it hides and its destructor restores it, so they
// must end in reverse order of creation.
CQueryCollector::CQueryCollector(Reports& reports) : m_pOuter(t_pCollected)
{
    t_pCollected = &reports;
}

CQueryCollector::~CQueryCollector()
{
    t_pCollected = m_pOuter;
}

void ReportQueries(const CQueryCollector::Reports& reports)
{
    for (const auto& [query, path] : reports)
        ReportQuery(query, path);
}

size_t& WayReadDepth()
{
    static size_t s_nLevels = 64;
    return s_nLevels;
}

DWORD& WayReadWait()
{
    static DWORD s_nMs = 300;
    return s_nMs;
}

CHook<RelativeOpenFn>& RelativeOpenHook()
{
    static CHook<RelativeOpenFn> s_hook(&relativeopen::OpenFolderBelow);
    return s_hook;
}

} // namespace treeseams
