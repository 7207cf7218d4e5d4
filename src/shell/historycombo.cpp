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
    for (DWORD index = 0;; ++index) {
        wchar_t name[260];
        DWORD cchName = 260;
        wchar_t data[131] = {}; // 260 bytes of text plus a terminator of our own
        DWORD cbData = 260;
        DWORD type = 0;
        // A name or string that does not fit ends the loading, as any failure does.
        if (::RegEnumValueW(key.Get(), index, name, &cchName, nullptr, &type,
                            reinterpret_cast<BYTE*>(data), &cbData) != ERROR_SUCCESS)
            break;
        if (type != REG_SZ || std::wcscmp(name, L"sel") == 0)
            continue;
        data[cbData / sizeof(wchar_t) < 130 ? cbData / sizeof(wchar_t) : 130] = L'\0';
        if (data[0] != L'\0')
            SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(data));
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

    const std::wstring typed = GetWindowText();
    if (!typed.empty() &&
        SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed.c_str())) == CB_ERR)
        settings.WriteString(L"00", typed);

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

void CHistoryComboBox::OnDestroy()
{
    SaveHistory();
    SetMsgHandled(FALSE); // the combo box's own destruction follows
}
