#include "foldertree/treeseams.h"

#include "base/relativeopen.h"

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

CHook<RelativeOpenFn>& RelativeOpenHook()
{
    static CHook<RelativeOpenFn> s_hook(&relativeopen::OpenFolderBelow);
    return s_hook;
}

} // namespace treeseams
