#include "foldertree/treeseams.h"

namespace treeseams {

CHook<QueryObserverFn>& QueryObserverHook()
{
    static CHook<QueryObserverFn> s_hook;
    return s_hook;
}

void ReportQuery(TreeQuery query, const std::wstring& path)
{
    QueryObserverHook()(query, path);
}

} // namespace treeseams
