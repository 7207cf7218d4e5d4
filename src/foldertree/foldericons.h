// The system small-icon indexes that the folder tree shows. The shell is slow
// to answer (under Wine each call parses the whole path and looks for a
// desktop.ini in every parent), so it is asked only where a folder's icon can
// differ from a plain folder's: drive roots, folders with a desktop.ini or
// with the read-only or system attribute (which switch a desktop.ini on), and
// links. Every other folder shows the plain folder's icons, asked of the shell
// once. User-interface thread only.
#pragma once
#include <string>

class CFolderIcons {
public:
    // The system index of the path's small icon (bOpen: of its open-state
    // icon). FALSE when the shell has none for it.
    bool GetIndex(const std::wstring& path, bool bOpen, int& nIndex);
    // The same, with IsPlainFolder's answer for the path already at hand.
    bool GetIndex(const std::wstring& path, bool bOpen, bool bPlain, int& nIndex);
    // A folder's icons in general, learnt without looking at any folder on
    // disk: what a row shows while its own are not known yet.
    bool GetGenericIndex(bool bOpen, int& nIndex);
    // Forgets what was learnt of plain folders (another system list).
    void Reset();

    // The shell's own answer for the path.
    static bool AskShell(const std::wstring& path, bool bOpen, int& nIndex);
    // TRUE for a folder whose icons can only be the plain folder's.
    static bool IsPlainFolder(const std::wstring& path);

private:
    int m_nPlain[2] = {-1, -1};   // closed, open; -1 until first asked
    int m_nGeneric[2] = {-1, -1}; // the same for no folder in particular
};
