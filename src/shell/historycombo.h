// CHistoryComboBox: the path box of the path bar, whose list is the path
// history kept under MRU\<control id> in the settings. User-interface thread only.
#pragma once
#include <windows.h>

#include <string>

#include "framework/wnd.h"

class CHistoryComboBox : public CWnd {
public:
    // Binds to the dialog's combo box: the dropped list gets a height of 150
    // pixels, then the history is loaded.
    BOOL Attach(HWND hCombo);

    std::wstring GetHistoryKey() const;
    void LoadHistory();
    void SaveHistory();
    // Adds a path to the list unless an entry equals it but for letter case;
    // FALSE when it was there already (or is empty).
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
};
