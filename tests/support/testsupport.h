// Helpers shared by the tests: temporary fixture folders, message pumping,
// resource counts and registry clean-up. All of them run under Wine.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under %TEMP%, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::wstring& Path() const { return m_path; }
    // Creates a sub-folder (and its parents); returns its full path.
    std::wstring MakeDir(const std::wstring& relative) const;
    // Creates a file of the given size (sparse writes are not needed for small ones).
    std::wstring MakeFile(const std::wstring& relative, unsigned long long size) const;

private:
    std::wstring m_path;
};

void RemoveTree(const std::wstring& path);
// The names in a folder ("." and ".." left out), sorted; none when it cannot be read.
std::vector<std::wstring> NamesIn(const std::wstring& folder);
// A file's bytes; "<missing>" when it cannot be opened.
std::string ContentOf(const std::wstring& path);

// Dispatches every queued message of this thread.
void PumpMessages();
// Pumps until pred() is true or the time runs out; returns pred().
template <class Pred>
bool PumpUntil(Pred pred, DWORD timeoutMs = 10000)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    while (!pred()) {
        if (::GetTickCount64() > end)
            return pred();
        PumpMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// GDI objects, windows (USER objects) and kernel handles of this process.
struct ResourceCounts {
    DWORD gdi = 0;
    DWORD user = 0;
    DWORD handles = 0;
};
ResourceCounts CurrentResources();

// Takes the GDI and USER counts when made and, when it goes, expects them
// back where they were. Declared as a fixture's first member, it checks at
// tear-down that the windows and drawing objects the test made have gone with
// the fixture's other members. (Kernel handles are left out: the system makes
// some on the first focus change of a thread and keeps them.)
class CLeakCheck {
public:
    CLeakCheck() : m_before(CurrentResources()) {}
    ~CLeakCheck();
    CLeakCheck(const CLeakCheck&) = delete;
    CLeakCheck& operator=(const CLeakCheck&) = delete;

private:
    ResourceCounts m_before;
};

// Deletes HKCU\Software\Vellacort with everything below it.
void DeleteAppRegistry();

// Message boxes shown through the framework's box while a test runs.
struct CapturedBox {
    std::wstring text;
    std::wstring caption;
    UINT type = 0;
};
std::vector<CapturedBox> TakeCapturedBoxes();

std::wstring Utf8ToWide(const std::string& s);
std::string WideToUtf8(const std::wstring& s);

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND hWnd);
// The extent of text on one line in the window's own font (WM_GETFONT).
SIZE TextExtentInFont(HWND hWnd, const std::wstring& text);

// A program of the build tree, given by its path relative to the folder of
// this test executable (the tests' CMake lists work it out).
std::wstring ProgramBesideTest(const wchar_t* pszFromTestFolder);

// The position of the menu's entry whose text, without its '&', is plainText;
// -1 when there is none.
int FindMenuEntry(HMENU hMenu, const std::wstring& plainText);

// The clipboard's Unicode text; "<no text>" when it holds none, "<clipboard
// not open>" when another window holds it.
std::wstring ClipboardText();

} // namespace testsupport
