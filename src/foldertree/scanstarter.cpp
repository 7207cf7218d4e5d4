#include "foldertree/scanstarter.h"

#include <utility>

namespace {
ScanStarter g_starter;
}

ScanStarter SetScanStarter(ScanStarter starter)
{
    return std::exchange(g_starter, std::move(starter));
}

bool StartScanIn(CTallvaneView& view, const std::wstring& path)
{
    if (!g_starter)
        return false;
    g_starter(view, path);
    return true;
}
