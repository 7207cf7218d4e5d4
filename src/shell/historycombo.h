// CHistoryComboBox: the path box of the path bar, whose list is the path
// history kept under MRU\<control id> in the settings. User-interface thread only.
#pragma once
#include <windows.h>

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_set>

#include "framework/wnd.h"

class CHistoryComboBox : public CWnd {
public:
    // The most recently used paths kept; the oldest goes when another comes.
    static constexpr size_t kMaxEntries = 100;

    // Binds to the dialog's combo box: the dropped list gets a height of 150
    // pixels, then the history is loaded.
    BOOL Attach(HWND hCombo);

    std::wstring GetHistoryKey() const;
    // The kMaxEntries most recent entries of the stored history (the higher
    // a value's number, the more recent), however many it holds.
    void LoadHistory();
    // The entries, oldest first, as "01", "02" and so on.
    void SaveHistory();
    // Adds a path to the list unless an entry equals it but for letter case
    // or a final backslash; FALSE when it was there already (it is then the
    // most recent) or is empty. Past kMaxEntries the oldest entry goes.
    BOOL AddToHistory(const std::wstring& path);
    // Puts the program's own text into the edit field (the folder shown).
    // Neither this nor anything typed there is saved: the history holds only
    // the entries of the list, the paths that were opened.
    void ShowText(const std::wstring& text);

    BEGIN_MSG_MAP(CHistoryComboBox)
        ON_WM_DESTROY(OnDestroy)
    END_MSG_MAP_CHAIN(CWnd)

private:
    void OnDestroy();
    void RemoveFromList(const std::wstring& path);

    // The entries from oldest to most recent (the list itself is sorted by
    // name), and the same folders as HistoryKey gives them: a look-up that
    // costs the same however long the history.
    std::deque<std::wstring> m_recent;
    std::unordered_set<std::wstring> m_keys;
};

// What makes two history entries one folder: letter case folded, a final
// backslash dropped where the path names the same folder without it.
std::wstring HistoryKey(const std::wstring& path);
