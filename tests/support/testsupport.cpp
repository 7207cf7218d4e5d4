/*
 * Shared helpers for the tests: temporary folder trees made and removed on disk, message pumping,
 * counts of GDI, USER and kernel objects for leak checks, capture of message boxes, UTF-8
 * conversion, and readers for the clipboard, menus and window geometry. CaptureBox appends each
 * box to a list guarded by a mutex, and TakeCapturedBoxes hands that list out and empties it, so a
 * test sees only the boxes raised since its last take. CLeakCheck compares the counts in m_before
 * with those CurrentResources gives when it is destroyed.
 */
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "framework/handles.h"
#include "framework/winapp.h"

namespace testsupport {

namespace {
// Serialises CaptureBox's appends and TakeCapturedBoxes' swap on g_boxes.
std::mutex g_boxLock;
std::vector<CapturedBox> g_boxes;
} // namespace

TempDir::TempDir()
{
    wchar_t tmp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, tmp);
    // The counter is shared by every TempDir in the process and increments atomically. Together
    // with the process id, each attempt therefore tries a new name, and when CreateDirectoryW
    // fails, for example because the name is left from an earlier run, the loop takes the next
    // number.
    static LONG counter = 0;
    for (;;) {
        m_path = std::wstring(tmp) + L"tvtest-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                 std::to_wstring(::InterlockedIncrement(&counter));
        if (::CreateDirectoryW(m_path.c_str(), nullptr))
            break;
    }
}

TempDir::~TempDir()
{
    // Deletes the whole tree, including anything the test made under it.
    RemoveTree(m_path);
}

std::wstring TempDir::MakeDir(const std::wstring& relative) const
{
    std::wstring full = m_path;
    size_t start = 0;
    // Creates each level in turn, so "a\\b\\c" makes a, then a\b, then a\b\c. A failure on a level
    // that already exists is ignored.
    while (start < relative.size()) {
        size_t end = relative.find(L'\\', start);
        if (end == std::wstring::npos)
            end = relative.size();
        full += L"\\" + relative.substr(start, end - start);
        ::CreateDirectoryW(full.c_str(), nullptr);
        start = end + 1;
    }
    return full;
}

std::wstring TempDir::MakeFile(const std::wstring& relative, unsigned long long size) const
{
    // Parent folders are not created here; without them CreateFileW fails, nothing is written and
    // the path is still returned.
    const std::wstring full = m_path + L"\\" + relative;
    HANDLE h = ::CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        LARGE_INTEGER li;
        // Moving the pointer to size and ending the file there gives that length without writing
        // any data; 1 << 20 yields 1,048,576 bytes.
        li.QuadPart = static_cast<LONGLONG>(size);
        ::SetFilePointerEx(h, li, nullptr, FILE_BEGIN);
        ::SetEndOfFile(h);
        ::CloseHandle(h);
    }
    return full;
}

// Sorted so that comparisons do not depend on enumeration order. The result is empty when the
// folder cannot be listed.
std::vector<std::wstring> NamesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    CFindHandle hFind(::FindFirstFileW((folder + L"\\*").c_str(), &fd));
    if (!hFind)
        return names;
    do {
        const std::wstring name = fd.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (::FindNextFileW(hFind.Get(), &fd));
    std::sort(names.begin(), names.end());
    return names;
}

std::string ContentOf(const std::wstring& path)
{
    CFileHandle hFile(
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    // A marker text instead of an empty string, so a failed expectation shows that the file was
    // absent rather than empty.
    if (!hFile)
        return "<missing>";
    std::string text;
    char buf[4096];
    DWORD cb = 0;
    // Stops at a failed read or at a read of zero bytes, which is end of file.
    while (::ReadFile(hFile.Get(), buf, sizeof(buf), &cb, nullptr) && cb > 0)
        text.append(buf, cb);
    return text;
}

void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = ::FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            ::SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            // A directory that is a reparse point is removed as the link itself, without
            // descending into it, so nothing it points to outside the tree is deleted.
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                RemoveTree(child);
            else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                ::RemoveDirectoryW(child.c_str());
            else
                ::DeleteFileW(child.c_str());
        } while (::FindNextFileW(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryW(path.c_str());
}

// Handles only what is already queued and returns once the queue is empty; it never waits.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

namespace {

// Wine answers GetGuiResources and GetProcessHandleCount with 0, so the counts
// are taken by probing when the system gives none.
DWORD CountGdiObjects()
{
    DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (n)
        return n;
    // A GDI handle value whose high word is 0 matches whatever generation its
    // slot holds, so every live object answers exactly once.
    for (UINT_PTR i = 1; i < 0x10000; ++i)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(i)))
            ++n;
    return n;
}

DWORD CountKernelHandles()
{
    DWORD n = 0;
    // Probing is used only when the call fails or reports zero.
    if (::GetProcessHandleCount(::GetCurrentProcess(), &n) && n)
        return n;
    n = 0;
    // Kernel handle values are multiples of 4, so only those are probed; GetHandleInformation
    // succeeds only on an open handle.
    for (UINT_PTR h = 4; h < 0x10000; h += 4) {
        DWORD flags;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags))
            ++n;
    }
    return n;
}

// EnumChildWindows visits descendants at every depth, so each one adds one.
BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    // Only this process's top-level windows and their descendants are counted.
    if (pid == ::GetCurrentProcessId()) {
        ++*reinterpret_cast<DWORD*>(lParam);
        ::EnumChildWindows(hWnd, CountChild, lParam);
    }
    return TRUE;
}

DWORD CountUserObjects()
{
    DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    // In the fallback only windows are counted, not other USER objects.
    if (n)
        return n;
    ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&n));
    return n;
}

} // namespace

ResourceCounts CurrentResources()
{
    ResourceCounts c;
    c.gdi = CountGdiObjects();
    c.user = CountUserObjects();
    c.handles = CountKernelHandles();
    return c;
}

CLeakCheck::~CLeakCheck()
{
    const ResourceCounts after = CurrentResources();
    EXPECT_EQ(after.gdi, m_before.gdi) << "GDI objects left behind";
    // The kernel handle count is taken but not compared.
    EXPECT_EQ(after.user, m_before.user) << "windows or other USER objects left behind";
}

// Removes the program's settings key with everything below it, so the next run starts from
// defaults.
void DeleteAppRegistry()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vellacort");
}

std::vector<CapturedBox> TakeCapturedBoxes()
{
    std::lock_guard<std::mutex> lock(g_boxLock);
    std::vector<CapturedBox> out;
    // The swap hands out the list and leaves it empty in one step under the lock.
    out.swap(g_boxes);
    return out;
}

// Installed by the test main: a box never blocks a test; it is recorded instead.
int CaptureBox(HWND, const std::wstring& text, const std::wstring& caption, UINT type)
{
    std::lock_guard<std::mutex> lock(g_boxLock);
    g_boxes.push_back({text, caption, type});
    // IDOK is returned whatever buttons type asks for, so the caller carries on as if OK had been
    // pressed.
    return IDOK;
}

std::wstring Utf8ToWide(const std::string& s)
{
    if (s.empty())
        return {};
    // The first call, without a buffer, returns the length needed in wide characters, and the
    // second fills a string of exactly that size. Empty input returns early because a zero length
    // makes the call fail.
    int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string WideToUtf8(const std::wstring& w)
{
    if (w.empty())
        return {};
    // Same two-pass sizing, here in UTF-8 bytes.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                  nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                          nullptr);
    return s;
}

std::wstring ProgramBesideTest(const wchar_t* pszFromTestFolder)
{
    wchar_t self[MAX_PATH];
    const DWORD cch = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, cch);
    // Keeps the folder with its trailing backslash, so the argument is appended as a relative
    // path: "C:\\t\\run.exe" with "app.exe" gives "C:\\t\\app.exe".
    path.resize(path.find_last_of(L'\\') + 1);
    return path + pszFromTestFolder;
}

RECT RectInParent(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

SIZE TextExtentInFont(HWND hWnd, const std::wstring& text)
{
    HDC hDC = ::GetDC(hWnd);
    // Measures in the window's own font, selected into its DC and restored afterwards, so the size
    // matches what the control draws.
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(hDC, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hWnd, hDC);
    return size;
}

int FindMenuEntry(HMENU hMenu, const std::wstring& plainText)
{
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        wchar_t text[128] = {};
        ::GetMenuStringW(hMenu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        std::wstring plain;
        // Ampersands are dropped before comparing, so "&File" matches "File"; the result is the
        // position, or -1.
        for (const wchar_t* p = text; *p; ++p)
            if (*p != L'&')
                plain += *p;
        if (plain == plainText)
            return i;
    }
    return -1;
}

std::wstring ClipboardText()
{
    // Marker strings tell a clipboard that could not be opened apart from one holding no Unicode
    // text.
    if (!::OpenClipboard(nullptr))
        return L"<clipboard not open>";
    std::wstring text = L"<no text>";
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* psz = static_cast<const wchar_t*>(::GlobalLock(hData))) {
            text = psz;
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    return text;
}

} // namespace testsupport
