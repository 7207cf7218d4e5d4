#include "shell/historycombo.h"

#include <algorithm>
#include <cwchar>
#include <unordered_map>
#include <utility>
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

namespace {

// A stored entry: the number its value is named by (-1 for a name that is no
// number, older than any numbered one), where it was found, and its text.
struct CStoredEntry {
    long long nNumber;
    size_t nFound;
    std::wstring text;
};

long long EntryNumber(const wchar_t* pszName)
{
    const size_t nLength = std::wcslen(pszName);
    // Past 18 digits a number is no entry this program wrote.
    if (nLength == 0 || nLength > 18)
        return -1;
    long long n = 0;
    for (size_t i = 0; i < nLength; ++i) {
        if (pszName[i] < L'0' || pszName[i] > L'9')
            return -1;
        n = n * 10 + (pszName[i] - L'0');
    }
    return n;
}

} // namespace

void CHistoryComboBox::LoadHistory()
{
    m_recent.clear();
    m_keys.clear();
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
    std::vector<CStoredEntry> stored;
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
            stored.push_back(CStoredEntry{EntryNumber(name), stored.size(), data.data()});
    }
    // The registry lists values in an order of its own (Wine's by name, so
    // "100" before "11"): the numbers say which entry is the more recent.
    std::sort(stored.begin(), stored.end(), [](const CStoredEntry& a, const CStoredEntry& b) {
        return a.nNumber != b.nNumber ? a.nNumber < b.nNumber : a.nFound < b.nFound;
    });
    // The most recent folders, each once; a folder stored twice keeps its
    // older spelling (as adding it again would) and its newer place.
    std::vector<std::pair<std::wstring, std::wstring>> kept; // key, text; most recent first
    std::unordered_map<std::wstring, size_t> keptAt;
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        std::wstring entryKey = HistoryKey(it->text);
        const auto found = keptAt.find(entryKey);
        if (found != keptAt.end())
            kept[found->second].second = std::move(it->text);
        else if (kept.size() < kMaxEntries) {
            keptAt.emplace(entryKey, kept.size());
            kept.emplace_back(std::move(entryKey), std::move(it->text));
        }
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it->second.c_str())) < 0)
            continue;
        m_keys.insert(std::move(it->first));
        m_recent.push_back(std::move(it->second));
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
    int nNumber = 0;
    for (const std::wstring& entry : m_recent) {
        wchar_t name[16];
        std::swprintf(name, 16, L"%.2d", ++nNumber);
        settings.WriteString(name, entry);
    }
}

std::wstring HistoryKey(const std::wstring& path)
{
    // A final backslash makes no other folder, unless what is left is a
    // drive ("C:" alone names the drive's current folder, not its root) or
    // ends in another backslash.
    std::wstring key = path;
    if (key.size() > 1 && key.back() == L'\\' && key[key.size() - 2] != L':' && key[key.size() - 2] != L'\\')
        key.pop_back();
    // Letter case makes no other folder either.
    if (!key.empty())
        ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, key.data(), static_cast<int>(key.size()),
                        key.data(), static_cast<int>(key.size()), nullptr, nullptr, 0);
    return key;
}

BOOL CHistoryComboBox::AddToHistory(const std::wstring& path)
{
    if (path.empty() || !m_hWnd)
        return FALSE;
    std::wstring key = HistoryKey(path);
    if (m_keys.count(key)) {
        // Opened again: the most recent, so the last to go.
        const auto it = std::find_if(m_recent.begin(), m_recent.end(),
                                     [&](const std::wstring& entry) { return HistoryKey(entry) == key; });
        if (it != m_recent.end()) {
            std::wstring entry = std::move(*it);
            m_recent.erase(it);
            m_recent.push_back(std::move(entry));
        }
        return FALSE;
    }
    if (SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str())) < 0)
        return FALSE;
    m_keys.insert(std::move(key));
    m_recent.push_back(path);
    if (m_recent.size() > kMaxEntries) {
        RemoveFromList(m_recent.front());
        m_keys.erase(HistoryKey(m_recent.front()));
        m_recent.pop_front();
    }
    return TRUE;
}

void CHistoryComboBox::RemoveFromList(const std::wstring& path)
{
    // The list is sorted by name, without letter case; the entry is found by
    // its exact text among at most kMaxEntries + 1.
    const LRESULT count = SendMessage(CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT len = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
        if (len == CB_ERR || static_cast<size_t>(len) != path.size())
            continue;
        std::wstring text(static_cast<size_t>(len) + 1, L'\0');
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(len));
        if (text == path) {
            SendMessage(CB_DELETESTRING, static_cast<WPARAM>(i));
            return;
        }
    }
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
