#include "foldertree/scanstarter.h"

#include <utility>

namespace {

// Reached through a function so that a starter installed while other static
// objects are being initialised (a registration beside the results view) finds
// it constructed.
ScanStarter& InstalledStarter()
{
    static ScanStarter s_starter;
    return s_starter;
}

} // namespace

ScanStarter SetScanStarter(ScanStarter starter)
{
    return std::exchange(InstalledStarter(), std::move(starter));
}

bool StartScanIn(CTallvaneView& view, const std::wstring& path)
{
    const ScanStarter& starter = InstalledStarter();
    if (!starter)
        return false;
    starter(view, path);
    return true;
}
