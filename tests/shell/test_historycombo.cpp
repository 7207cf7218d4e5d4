// The path history: its registry layout, loading rules and damaged values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "res/resource.h"
#include "settings/regsettings.h"
#include "shell/historycombo.h"
#include "support/testsupport.h"

namespace {

const std::wstring kHistoryKey = std::wstring(CRegSettings::kRootKey) + L"\\MRU\\1000";

INT_PTR CALLBACK NullDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class HistoryComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::DeleteAppRegistry();
        m_hHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 100, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (m_hBar)
            ::DestroyWindow(m_hBar);
        ::DestroyWindow(m_hHost);
        testsupport::DeleteAppRegistry();
    }
    // The path bar's dialog with its combo box bound to a history combo.
    void OpenBar()
    {
        m_hBar = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PATHBAR), m_hHost,
                                      NullDlgProc, 0);
        ASSERT_NE(m_hBar, nullptr);
        ASSERT_TRUE(m_combo.Attach(::GetDlgItem(m_hBar, IDC_PATHCOMBO)));
    }
    void CloseBar()
    {
        ::DestroyWindow(m_hBar);
        m_hBar = nullptr;
    }
    std::vector<std::wstring> Entries()
    {
        std::vector<std::wstring> out;
        const LRESULT n = m_combo.SendMessage(CB_GETCOUNT);
        for (LRESULT i = 0; i < n; ++i) {
            const LRESULT len = m_combo.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
            std::wstring text(static_cast<size_t>(len < 0 ? 0 : len) + 1, L'\0');
            m_combo.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
            out.push_back(text.c_str());
        }
        return out;
    }
    static void SetString(const std::wstring& name, const std::wstring& value)
    {
        CRegKey key;
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kHistoryKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.Put(), nullptr);
        ::RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * 2));
    }
    static std::vector<std::wstring> StoredNames()
    {
        std::vector<std::wstring> names;
        CRegKey key;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kHistoryKey.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
            return names;
        for (DWORD i = 0;; ++i) {
            wchar_t name[64];
            DWORD cch = 64;
            if (::RegEnumValueW(key.Get(), i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.push_back(name);
        }
        return names;
    }
    static std::wstring StoredString(const wchar_t* name)
    {
        wchar_t buf[2048] = {};
        DWORD cb = sizeof(buf);
        CRegSettings s;
        s.SetSubKey(L"MRU\\1000", TRUE);
        return s.ReadValue(name, buf, &cb) == ERROR_SUCCESS ? buf : L"<none>";
    }

    HWND m_hHost = nullptr;
    HWND m_hBar = nullptr;
    CHistoryComboBox m_combo;
};

} // namespace

TEST_F(HistoryComboTest, LoadsEveryStringButSelInSortedOrder)
{
    SetString(L"sel", L"ignored by name");
    SetString(L"00", L"C:\\Typed");
    SetString(L"01", L"c:\\beta");
    SetString(L"02", L"C:\\Alpha");
    SetString(L"03", L"");
    OpenBar();
    EXPECT_EQ(m_combo.GetHistoryKey(), L"MRU\\1000");
    const std::vector<std::wstring> expected{L"C:\\Alpha", L"c:\\beta", L"C:\\Typed"};
    EXPECT_EQ(Entries(), expected);
}

TEST_F(HistoryComboTest, AFinalBackslashOrLetterCaseMakesNoSecondEntry)
{
    OpenBar();
    const struct {
        const wchar_t* path;
        bool bAdded;
    } cases[] = {
        {L"C:\\Data", true},
        {L"c:\\data\\", false},        // the same folder
        {L"D:\\Old\\", true},
        {L"D:\\old", false},
        {L"E:\\", true},
        {L"E:", true},                 // the drive's current folder, another place
        {L"\\\\srv\\share", true},
        {L"\\\\SRV\\share\\", false},
        {L"C:\\Data\\\\", true},     // two backslashes: not the same text either way
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_combo.AddToHistory(c.path) != FALSE, c.bAdded) << testsupport::WideToUtf8(c.path);
    EXPECT_EQ(Entries().size(), 6u);
}

TEST_F(HistoryComboTest, SavesTheEntriesAndTheSelectionButNeverTheEditField)
{
    OpenBar();
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(m_combo.AddToHistory(L"D:\\folder" + std::to_wstring(10 + i)));
    // Typed and never opened: no entry, so no history.
    ::SetWindowTextW(m_combo, L"E:\\typed");
    m_combo.SaveHistory();
    EXPECT_EQ(StoredString(L"00"), L"<none>");
    EXPECT_EQ(StoredString(L"01"), L"D:\\folder10");
    EXPECT_EQ(StoredString(L"12"), L"D:\\folder21");
    DWORD sel = 99;
    CRegSettings s;
    s.SetSubKey(L"MRU\\1000", TRUE);
    EXPECT_EQ(s.ReadDword(L"sel", &sel), ERROR_SUCCESS);
    EXPECT_EQ(sel, 0u) << "nothing selected";
    EXPECT_EQ(StoredNames().size(), 13u);

    // The key is rewritten: entries gone from the list go from the registry.
    CloseBar();
    testsupport::DeleteAppRegistry();
    OpenBar();
    m_combo.AddToHistory(L"C:\\Windows");
    ::SetWindowTextW(m_combo, L"c:\\");
    m_combo.SaveHistory();
    std::vector<std::wstring> names = StoredNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"01", L"sel"}));
}

// What the next start finds is the list as it was, whatever stood in the
// edit field: typed text, the folder the program showed, or nothing.
TEST_F(HistoryComboTest, DestroyingTheBarSavesTheListAndTheNextStartLoadsJustThat)
{
    SetString(L"01", L"C:\\first");
    const struct {
        const wchar_t* what;
        std::function<void(CHistoryComboBox&)> edit;
    } cases[] = {
        {L"typed, never opened", [](CHistoryComboBox& c) { ::SetWindowTextW(c, L"D:\\typed"); }},
        {L"typed over the folder shown", [](CHistoryComboBox& c) {
             c.ShowText(L"D:\\shown");
             ::SetWindowTextW(c, L"D:\\typed");
         }},
        {L"the folder shown", [](CHistoryComboBox& c) { c.ShowText(L"D:\\shown"); }},
        {L"empty", [](CHistoryComboBox& c) { ::SetWindowTextW(c, L""); }},
        {L"an entry opened this session", [](CHistoryComboBox& c) {
             c.AddToHistory(L"C:\\second");
             ::SetWindowTextW(c, L"C:\\second");
         }},
    };
    std::vector<std::wstring> expected{L"C:\\first"};
    for (const auto& c : cases) {
        OpenBar();
        ASSERT_EQ(Entries(), expected) << testsupport::WideToUtf8(c.what);
        c.edit(m_combo);
        if (Entries().size() > expected.size())
            expected = Entries();
        CloseBar();
        OpenBar();
        EXPECT_EQ(Entries(), expected) << testsupport::WideToUtf8(c.what);
        CloseBar();
    }
    EXPECT_EQ(expected, (std::vector<std::wstring>{L"C:\\first", L"C:\\second"}));
}

TEST_F(HistoryComboTest, DamagedHistoryLoadsWhatTheRulesAllow)
{
    // A value longer than any path is passed over, and the entries after it
    // still load: stopping there would lose them at the next save.
    const std::wstring longPath = L"C:\\" + std::wstring(200, L'p');
    SetString(L"01", L"C:\\first");
    SetString(L"02", std::wstring(40000, L'x'));
    SetString(L"03", L"C:\\after");
    SetString(L"04", longPath);
    SetString(L"05", L"c:\\FIRST"); // the same path as "01": one entry
    CRegKey key;
    ::RegOpenKeyExW(HKEY_CURRENT_USER, kHistoryKey.c_str(), 0, KEY_WRITE, key.Put());
    const DWORD number = 5;
    ::RegSetValueExW(key.Get(), L"00", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    OpenBar();
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"C:\\after", L"C:\\first", longPath}));
    CloseBar();
    OpenBar();
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"C:\\after", L"C:\\first", longPath}));
}

// However many entries are stored, and however long, the start loads the
// 100 most recent, by the numbers their values are named by (Wine lists
// "1000" before "101"); each is checked against the others at no cost that
// grows with the history (3,000 of 900 characters took minutes before).
TEST_F(HistoryComboTest, AnOverlongHistoryLoadsTheHundredMostRecent)
{
    const auto entry = [](int i) { return L"C:\\" + std::wstring(900, L'p') + std::to_wstring(10000 + i); };
    for (int i = 1; i <= 3000; ++i)
        SetString(std::to_wstring(i), entry(i));
    // An older copy of a recent folder, in other letters, and a name that is
    // no number: older than any entry.
    SetString(L"05", L"C:\\" + std::wstring(900, L'P') + L"12999");
    SetString(L"latest", L"C:\\not-a-number");
    OpenBar();
    std::vector<std::wstring> expected;
    for (int i = 2901; i <= 3000; ++i)
        expected.push_back(i == 2999 ? L"C:\\" + std::wstring(900, L'P') + L"12999" : entry(i));
    std::sort(expected.begin(), expected.end(),
              [](const std::wstring& a, const std::wstring& b) { return ::lstrcmpiW(a.c_str(), b.c_str()) < 0; });
    EXPECT_EQ(Entries().size(), CHistoryComboBox::kMaxEntries);
    std::vector<std::wstring> entries = Entries();
    std::sort(entries.begin(), entries.end(),
              [](const std::wstring& a, const std::wstring& b) { return ::lstrcmpiW(a.c_str(), b.c_str()) < 0; });
    EXPECT_TRUE(entries == expected) << "the 100 most recent";
    // Saved oldest first, and loaded back the same.
    CloseBar();
    EXPECT_EQ(StoredNames().size(), CHistoryComboBox::kMaxEntries + 1);
    EXPECT_EQ(StoredString(L"100").substr(903), L"13000");
    OpenBar();
    EXPECT_EQ(Entries().size(), CHistoryComboBox::kMaxEntries);
}

// Past 100 entries the least recently used goes; a folder opened again,
// in any spelling, is the most recent and stays.
TEST_F(HistoryComboTest, TheLeastRecentlyUsedEntryGoesFirst)
{
    OpenBar();
    const auto path = [](int i) { return L"D:\\f" + std::to_wstring(1000 + i); };
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(m_combo.AddToHistory(path(i)));
    // Used again: f1000 is now the most recent, f1001 the least.
    EXPECT_FALSE(m_combo.AddToHistory(L"d:\\F1000\\"));
    EXPECT_TRUE(m_combo.AddToHistory(L"D:\\new"));
    std::vector<std::wstring> entries = Entries();
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_NE(std::find(entries.begin(), entries.end(), path(0)), entries.end());
    EXPECT_EQ(std::find(entries.begin(), entries.end(), path(1)), entries.end());
    // The folder gone may come back; it then pushes out the next oldest.
    EXPECT_TRUE(m_combo.AddToHistory(path(1)));
    entries = Entries();
    EXPECT_EQ(entries.size(), 100u);
    EXPECT_EQ(std::find(entries.begin(), entries.end(), path(2)), entries.end());
    m_combo.SaveHistory();
    EXPECT_EQ(StoredString(L"98"), path(0));
    EXPECT_EQ(StoredString(L"99"), L"D:\\new");
    EXPECT_EQ(StoredString(L"100"), path(1));
}
