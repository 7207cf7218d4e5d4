#include "shell/historycombo.h"

#include <cwchar>
#include <vector>

#include "framework/handles.h"
#include "settings/regsettings.h"

BOOL CHistoryComboBox::Attach(HWND hCombo)
{
    if (!SubclassWindow(hCombo))
        return FALSE;
    RECT rc = GetWindowRect();
    HWND hParent = GetParent();
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, 150,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    LoadHistory();
    return TRUE;
}

std::wstring CHistoryComboBox::GetHistoryKey() const
{
    return L"MRU\\" + std::to_wstring(GetDlgCtrlID());
}

void CHistoryComboBox::LoadHistory()
{
    CRegSettings settings;
    settings.SetSubKey(GetHistoryKey(), TRUE);
    CRegKey key(settings.OpenKey(KEY_READ));
    if (!key)
        return;
    // Room for the longest path the system knows. A value that does not fit is
    // no path and is passed over; stopping there would lose every later entry
    // at the next save.
    constexpr DWORD kMaxChars = 32768;
    std::vector<wchar_t> data(kMaxChars + 1);
    for (DWORD index = 0;; ++index) {
        wchar_t name[260];
        DWORD cchName = 260;
        DWORD cbData = kMaxChars * sizeof(wchar_t);
        DWORD type = 0;
        const LONG result = ::RegEnumValueW(key.Get(), index, name, &cchName, nullptr, &type,
                                            reinterpret_cast<BYTE*>(data.data()), &cbData);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            break;
        if (type != REG_SZ || std::wcscmp(name, L"sel") == 0)
            continue;
        data[cbData / sizeof(wchar_t) < kMaxChars ? cbData / sizeof(wchar_t) : kMaxChars] = L'\0';
        if (data[0] != L'\0')
            AddToHistory(data.data());
    }
}

void CHistoryComboBox::SaveHistory()
{
    const std::wstring historyKey = GetHistoryKey();
    CRegSettings().DeleteSubKey(historyKey);
    CRegSettings settings;
    settings.SetSubKey(historyKey, TRUE);

    const LRESULT sel = SendMessage(CB_GETCURSEL);
    settings.WriteDword(L"sel", sel == CB_ERR ? 0 : static_cast<DWORD>(sel));

    // Only the entries: a folder joins the list when it was opened, so text
    // still standing in the edit field was never opened (or is the folder
    // shown, which was opened another way) and is no history.
    const LRESULT count = SendMessage(CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT len = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
        if (len == CB_ERR)
            continue;
        std::vector<wchar_t> text(static_cast<size_t>(len) + 1);
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        wchar_t name[16];
        std::swprintf(name, 16, L"%.2d", static_cast<int>(i + 1));
        settings.WriteString(name, text.data());
    }
}

namespace {

// The same folder written the other way round: with a final backslash when it
// has none, without when it has one. A drive root keeps its backslash ("C:"
// alone names the drive's current folder, not its root); empty when there is
// no other way.
std::wstring OtherSpelling(const std::wstring& path)
{
    if (path.empty() || path.back() == L':')
        return std::wstring();
    if (path.back() != L'\\')
        return path + L'\\';
    const std::wstring bare = path.substr(0, path.size() - 1);
    if (bare.empty() || bare.back() == L':' || bare.back() == L'\\')
        return std::wstring();
    return bare;
}

} // namespace

BOOL CHistoryComboBox::AddToHistory(const std::wstring& path)
{
    if (path.empty() || !m_hWnd)
        return FALSE;
    // The exact search ignores letter case, as paths do; a final backslash
    // makes no other folder either.
    const auto listed = [this](const std::wstring& text) {
        return !text.empty() && SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(text.c_str())) != CB_ERR;
    };
    if (listed(path) || listed(OtherSpelling(path)))
        return FALSE;
    return SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str())) >= 0;
}

void CHistoryComboBox::ShowText(const std::wstring& text)
{
    if (m_hWnd)
        SetWindowText(text);
}

void CHistoryComboBox::OnDestroy()
{
    SaveHistory();
    SetMsgHandled(FALSE); // the combo box's own destruction follows
}
