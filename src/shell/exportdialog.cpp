#include "shell/exportdialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <cwchar>
#include <iterator>

#include "framework/messagebox.h"

namespace {

constexpr wchar_t kListDialogTitle[] = L"Export list";
constexpr wchar_t kScanDialogTitle[] = L"Save scan";

// The name typed in the dialog's file name box (a combo box in the
// Explorer-style dialog, an edit control in some versions).
std::wstring TypedName(HWND hDlg)
{
    HWND hName = ::GetDlgItem(hDlg, cmb13);
    if (!hName)
        hName = ::GetDlgItem(hDlg, edt1);
    if (!hName)
        return {};
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hName)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hName, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Whether the path the dialog would make of the typed name passes MAX_PATH.
// The dialog builds that path in fixed buffers of MAX_PATH characters, and
// under Wine a longer one overruns them and ends the process, so the name is
// refused before the dialog sees it.
bool TypedPathTooLong(HWND hDlg)
{
    std::wstring name = TypedName(hDlg);
    if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"')
        name = name.substr(1, name.size() - 2);
    const bool bAbsolute = (name.size() >= 2 && name[1] == L':') || (!name.empty() && name[0] == L'\\');
    size_t nLength = name.size();
    if (!bAbsolute) {
        wchar_t folder[MAX_PATH * 2] = L"";
        ::SendMessageW(hDlg, CDM_GETFOLDERPATH, std::size(folder), reinterpret_cast<LPARAM>(folder));
        nLength += std::wcslen(folder) + 1;
    }
    // Room for the ".csv" or ".json" the dialog may add.
    return nLength + 5 >= MAX_PATH;
}

// dwTitle: the dialog's title, which the refusal's box carries too.
LRESULT CALLBACK LongNameGuardProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR uId,
                                   DWORD_PTR dwTitle)
{
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK && TypedPathTooLong(hDlg)) {
        MessageBoxHook()(hDlg,
                         L"The file name is too long. Choose a shorter name, or a folder with a shorter path.",
                         reinterpret_cast<const wchar_t*>(dwTitle), MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (uMsg == WM_NCDESTROY)
        ::RemoveWindowSubclass(hDlg, LongNameGuardProc, uId);
    return ::DefSubclassProc(hDlg, uMsg, wParam, lParam);
}

// The hook of the dialog's (empty) child template: once the dialog is built,
// its OK command passes the name guard first.
UINT_PTR CALLBACK SaveDialogHookProc(HWND hChild, UINT uMsg, WPARAM, LPARAM lParam)
{
    if (uMsg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        const OPENFILENAMEW* pOfn = reinterpret_cast<const OFNOTIFYW*>(lParam)->lpOFN;
        ::SetWindowSubclass(::GetParent(hChild), LongNameGuardProc, 1,
                            reinterpret_cast<DWORD_PTR>(pOfn->lpstrTitle));
    }
    return 0;
}

// pszTitle must outlive the dialog: the name guard keeps it.
BOOL ShowSaveDialogFor(HWND hOwner, const std::wstring& strSuggestedName, std::wstring& strPath,
                       const wchar_t* pszTitle, const wchar_t* pszFilter, const wchar_t* pszExtension)
{
    // Room for a long path; the dialog cuts nothing that fits.
    std::wstring buffer(32768, L'\0');
    buffer.replace(0, strSuggestedName.size(), strSuggestedName);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = pszFilter;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = pszTitle;
    ofn.lpstrDefExt = pszExtension;
    ofn.lpfnHook = SaveDialogHookProc;
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                OFN_ENABLEHOOK | OFN_ENABLESIZING;
    if (!::GetSaveFileNameW(&ofn))
        return FALSE;
    strPath = buffer.c_str();
    return !strPath.empty();
}

BOOL ShowSaveListDialog(HWND hOwner, const std::wstring& strSuggestedName, std::wstring& strPath)
{
    return ShowSaveDialogFor(hOwner, strSuggestedName, strPath, kListDialogTitle,
                             L"CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0", L"csv");
}

BOOL ShowSaveScanDialog(HWND hOwner, const std::wstring& strSuggestedName, std::wstring& strPath)
{
    return ShowSaveDialogFor(hOwner, strSuggestedName, strPath, kScanDialogTitle,
                             L"Scan files (*.json)\0*.json\0All files (*.*)\0*.*\0", L"json");
}

} // namespace

CHook<SaveListDialogFn>& SaveListDialogHook()
{
    static CHook<SaveListDialogFn> hook(ShowSaveListDialog);
    return hook;
}

CHook<SaveListDialogFn>& SaveScanDialogHook()
{
    static CHook<SaveListDialogFn> hook(ShowSaveScanDialog);
    return hook;
}

std::wstring SuggestedListName(const std::wstring& strFolder)
{
    return SuggestedFileName(strFolder, L".csv");
}

std::wstring SuggestedFileName(const std::wstring& strFolder, const std::wstring& extension)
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
    return name + extension;
}
