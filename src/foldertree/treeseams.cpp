#include "foldertree/treeseams.h"

#include <utility>

namespace treeseams {

namespace {

QueryObserver& InstalledObserver()
{
    static QueryObserver s_observer;
    return s_observer;
}

} // namespace

QueryObserver SetQueryObserver(QueryObserver observer)
{
    return std::exchange(InstalledObserver(), std::move(observer));
}

void ReportQuery(TreeQuery query, const std::wstring& path)
{
    const QueryObserver& observer = InstalledObserver();
    if (observer)
        observer(query, path);
}

} // namespace treeseams
