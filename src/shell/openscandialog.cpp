#include "shell/openscandialog.h"

#include <commdlg.h>

namespace {

BOOL ShowOpenScanDialog(HWND hOwner, std::wstring& strPath)
{
    // Room for a long path.
    std::wstring buffer(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = L"Scan files (*.json)\0*.json\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = L"Open scan";
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                OFN_ENABLESIZING;
    if (!::GetOpenFileNameW(&ofn))
        return FALSE;
    strPath = buffer.c_str();
    return !strPath.empty();
}

} // namespace

CHook<OpenScanDialogFn>& OpenScanDialogHook()
{
    static CHook<OpenScanDialogFn> hook(ShowOpenScanDialog);
    return hook;
}
