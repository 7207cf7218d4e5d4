#include "shell/exportdialog.h"

#include <commdlg.h>

namespace {

BOOL ShowSaveDialog(HWND hOwner, const std::wstring& strSuggestedName, std::wstring& strPath)
{
    // Room for a long path; the dialog cuts nothing that fits.
    std::wstring buffer(32768, L'\0');
    buffer.replace(0, strSuggestedName.size(), strSuggestedName);
    static constexpr wchar_t kFilter[] = L"CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = L"Export list";
    ofn.lpstrDefExt = L"csv";
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetSaveFileNameW(&ofn))
        return FALSE;
    strPath = buffer.c_str();
    return !strPath.empty();
}

} // namespace

CHook<SaveListDialogFn>& SaveListDialogHook()
{
    static CHook<SaveListDialogFn> hook(ShowSaveDialog);
    return hook;
}

std::wstring SuggestedListName(const std::wstring& strFolder)
{
    std::wstring path = strFolder;
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    const size_t nSlash = path.find_last_of(L"\\/");
    std::wstring name = nSlash == std::wstring::npos ? path : path.substr(nSlash + 1);
    // A drive's root is named by its letter.
    if (name.size() == 2 && name[1] == L':')
        name.resize(1);
    for (wchar_t& ch : name)
        if (ch < L' ' || std::wstring(L"<>:\"/\\|?*").find(ch) != std::wstring::npos)
            ch = L'_';
    if (name.empty())
        name = L"Tallvane";
    return name + L".csv";
}
